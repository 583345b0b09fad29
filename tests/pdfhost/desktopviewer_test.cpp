#include "platform/pdfhost/desktopviewer.h"

#include <condition_variable>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"
#include "tests/support/testtimescale.h"

namespace {

namespace fs = std::filesystem;

// The failures the viewer reported, from the threads that wait for it.
struct Failures {
    std::mutex mutex;
    std::condition_variable told;
    std::vector<wxString> paths;
};
Failures g_failures;

void RecordFailure(const wxString& path)
{
    const std::lock_guard<std::mutex> lock(g_failures.mutex);
    g_failures.paths.push_back(path);
    g_failures.told.notify_all();
}

class DesktopViewerTest : public testing::Test {
protected:
    DesktopViewerTest()
    {
        const std::lock_guard<std::mutex> lock(g_failures.mutex);
        g_failures.paths.clear();
    }

    // A stand-in for the desktop's viewer: writes each argument it was given, NUL-ended, into
    // the record (through a temporary, so a record seen is whole), then exits with the status.
    fs::path FakeViewer(int status)
    {
        const fs::path program = dir.File("viewer");
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                               << dir.File("record.part").string() << "'\nmv '" << dir.File("record.part").string()
                               << "' '" << Record().string() << "'\nexit " << status << "\n";
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }

    fs::path Record() const { return dir.File("record"); }

    // The arguments the fake viewer was started with, once it has written them.
    std::vector<std::string> RecordedArguments()
    {
        const auto deadline = std::chrono::steady_clock::now() + ScaledTime(std::chrono::seconds(60));
        while (!fs::exists(Record()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> arguments;
        for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

    // Waits for the report of a failure; the limit only catches one that never comes.
    std::vector<wxString> ReportedFailures()
    {
        std::unique_lock<std::mutex> lock(g_failures.mutex);
        g_failures.told.wait_for(lock, ScaledTime(std::chrono::seconds(60)), [] { return !g_failures.paths.empty(); });
        return g_failures.paths;
    }

    TempDir dir;
};

// The file's path reaches the viewer as one argument, as it is: no shell splits or expands it,
// and a name that begins with "-" cannot pass for an option.
TEST_F(DesktopViewerTest, ThePathIsTheOneArgumentAsItIs)
{
    const char* names[] = {"Plain.pdf", "two words.pdf", "quote's \"and\" $(echo x) `x` $HOME *.pdf",
                           "-option-like.pdf", "semi;colon|pipe&.pdf", "new\nline.pdf", "\xc4\x8d\xc5\x99.pdf"};
    const DesktopViewer viewer(FakeViewer(0).string());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        fs::remove(Record());
        const wxString path = dir.FileWx(name);
        ASSERT_TRUE(viewer.Show(path, &RecordFailure));
        EXPECT_EQ(RecordedArguments(), std::vector<std::string>{path.utf8_string()});
    }
}

// A relative path is made absolute: the viewer may run in another folder, and a name such as
// "-x.pdf" would be taken for an option.
TEST_F(DesktopViewerTest, ARelativePathReachesTheViewerAbsolute)
{
    const DesktopViewer viewer(FakeViewer(0).string());
    ASSERT_TRUE(viewer.Show("-x.pdf", &RecordFailure));
    const std::vector<std::string> arguments = RecordedArguments();
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_EQ(arguments[0], (fs::current_path() / "-x.pdf").string());
}

TEST_F(DesktopViewerTest, AViewerThatCannotBeStartedAnswersFalse)
{
    const DesktopViewer viewer(dir.File("no-such-viewer").string());
    EXPECT_FALSE(viewer.Show(dir.FileWx("Imposed.pdf"), &RecordFailure));
}

// xdg-open ends with status 3 or 4 when no program can show PDF files.
TEST_F(DesktopViewerTest, AViewerThatFailsIsReportedWithThePath)
{
    const DesktopViewer viewer(FakeViewer(3).string());
    const wxString path = dir.FileWx("Imposed.pdf");
    ASSERT_TRUE(viewer.Show(path, &RecordFailure));
    EXPECT_EQ(ReportedFailures(), std::vector<wxString>{path});
}

} // namespace
