#include "foundation/ownedfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Only the names the program gives a file's temporaries go, and only while no writer of the
// file holds its lock: the write under way has its temporary there.
TEST(OwnedFilesTest, OnlyTheFilesTemporariesGoAndOnlyWhileNoWriterHoldsThem)
{
    TempDir dir;
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"Marks.trv~Ab12Cd", true},   {"Marks.trv~000000", true},   {"Marks.trv", false},
        {"Marks.trv~notes", false},   {"Marks.trv~Ab12Cd7", false}, {"Marks.trv~Ab-2Cd", false},
        {"Marks.trv.bak", false},     {"xMarks.trv~Ab12Cd", false}, {"PageSize.ini~Ab12Cd", false},
        {"Marks.trv~~Ab12C", false},
    };
    for (const auto& c : cases)
        std::ofstream(dir.File(c.name)) << c.name;
    const wxString path = dir.FileWx("Marks.trv");

    std::promise<void> held;
    std::promise<void> done;
    std::thread writer([&] {
        const OwnedFileLock lock(path);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    RemoveLeftTemporaries(path);
    done.set_value();
    writer.join();
    for (const auto& c : cases)
        EXPECT_TRUE(fs::exists(dir.File(c.name))) << c.name << " went while a writer held the file";

    RemoveLeftTemporaries(path);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name;
}

} // namespace
