/*
 * Exercises a registry that keeps a path, page count, size and time for each source file and tells
 * whether the files on disk still match. The tests of stamps and searches use real files in a
 * temporary directory, so size and time come from the file system, while a RecordingHostLink
 * decides which documents count as marked in the host. The folder tests look for a moved file by
 * the last name of its recorded path. The block tests write registries into a job file and read
 * them back, damaged and incomplete blocks included.
 */
#include "model/sourcefileregistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "foundation/jobfile.h"
#include "tests/model/recordinghostlink.h"
#include "tests/model/jobfilefixture.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

class SourceFileRegistryFiles : public testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the content is on disk before
    // the path is returned. An existing file of that name is overwritten; a folder in the name
    // must exist already.
    wxString MakeFile(const std::string& name, const std::string& content = "%PDF-1.4")
    {
        std::ofstream(m_dir.File(name)) << content;
        return m_dir.FileWx(name);
    }

    void MarkInHost(const wxString& path)
    {
        m_marked.insert(path);
        m_host.documentMarked = [this](const wxString& p) { return m_marked.count(p) > 0; };
    }

    RecordingHostLink m_host;
    TempDir m_dir;
    std::set<wxString> m_marked;
    SourceFileRegistry m_registry;
};

TEST_F(SourceFileRegistryFiles, AddStampsRealFiles)
{
    const wxString path = MakeFile("x.pdf", "12345");
    m_registry.Add(path, 4);
    ASSERT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPageCount(0), 4);
    EXPECT_EQ(m_registry.GetSize(0), 5);
    EXPECT_NE(m_registry.GetTime(0), 0);
    EXPECT_TRUE(m_registry.AllUnchanged());

    // The same file under another spelling: the entry is updated to 5 pages but keeps the path as
    // first recorded.
    m_registry.Add(m_dir.FileWx("./x.pdf"), 5);
    ASSERT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPageCount(0), 5);
    EXPECT_EQ(m_registry.GetPath(0), path);
}

TEST_F(SourceFileRegistryFiles, PathsDifferingInCaseAreTwoFiles)
{
    const wxString lower = MakeFile("a.pdf", "1");
    const wxString upper = MakeFile("A.pdf", "22");
    m_registry.Add(lower, 1);
    m_registry.Add(upper, 2);
    ASSERT_EQ(m_registry.GetCount(), 2);
    EXPECT_EQ(m_registry.GetPageCountOf(lower), 1);
    EXPECT_EQ(m_registry.GetPageCountOf(upper), 2);
    EXPECT_EQ(m_registry.GetSize(m_registry.FindPath(upper)), 2);
    m_registry.ClearStamp(upper);
    EXPECT_EQ(m_registry.GetSize(m_registry.FindPath(lower)), 1);
}

TEST_F(SourceFileRegistryFiles, MissingFilesGetNoEntry)
{
    const wxString missing = m_dir.FileWx("missing.pdf");
    m_registry.Add(missing, 3);
    m_registry.Add(wxString(), 3);
    EXPECT_EQ(m_registry.GetCount(), 0);
    // AddWithStamp takes size 100 and time 200 as given, so even a file that does not exist gets
    // an entry.
    m_registry.AddWithStamp(missing, 3, 100, 200);
    ASSERT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetTime(0), 200);
    // A file that cannot be read keeps its entry as it was.
    m_registry.Add(missing, 9);
    EXPECT_EQ(m_registry.GetPageCount(0), 3);
    // The count goes from 3 to 8, yet the stamp stays at 100 because there is no file to read a
    // new one from.
    m_registry.SetPageCountAndStampAt(8, 0);
    EXPECT_EQ(m_registry.GetSize(0), 100);
    EXPECT_EQ(m_registry.GetPageCount(0), 8);
    EXPECT_FALSE(m_registry.AllUnchanged());
}

TEST_F(SourceFileRegistryFiles, ChangedFilesAreDetected)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
    };
    // Appending grows the file from 4 to 8 bytes. The second change leaves the size at 4 and moves
    // the time alone, so the time must be compared as well.
    const Case cases[] = {
        {"size", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "more"; }},
        {"time",
         [](const fs::path& p) { fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceFileRegistry registry;
        registry.Add(MakeFile("c.pdf", "same"), 1);
        ASSERT_TRUE(registry.AllUnchanged());
        c.change(m_dir.File("c.pdf"));
        EXPECT_FALSE(registry.AllUnchanged());
        registry.SetPageCountAndStampAt(1, 0);
        EXPECT_TRUE(registry.AllUnchanged());
        registry.ClearStampAt(0);
        EXPECT_FALSE(registry.AllUnchanged());
    }
    fs::remove(m_dir.File("c.pdf"));
    SourceFileRegistry gone;
    gone.AddWithStamp(m_dir.FileWx("c.pdf"), 1, 4, 4);
    EXPECT_FALSE(gone.AllUnchanged());
    EXPECT_TRUE(SourceFileRegistry().AllUnchanged());
}

TEST_F(SourceFileRegistryFiles, HostMarkedFilesNeverKeepAStamp)
{
    const wxString path = MakeFile("open.pdf");
    m_registry.Add(path, 2);
    ASSERT_TRUE(m_registry.AllUnchanged());
    MarkInHost(path);
    EXPECT_FALSE(m_registry.AllUnchanged());
    EXPECT_EQ(m_registry.GetSize(0), 0);
    EXPECT_EQ(m_registry.GetTime(0), 0);

    m_registry.Add(path, 3);
    // The mark is lifted before reading, which shows that the zero stamp is what the entry holds
    // and not merely what is reported while marked.
    m_host.documentMarked = nullptr;
    EXPECT_EQ(m_registry.GetSize(0), 0);
    EXPECT_EQ(m_registry.GetPageCount(0), 3);
}

TEST_F(SourceFileRegistryFiles, MergeComparesPathsExactly)
{
    const wxString path = MakeFile("m.pdf", "123");
    SourceFileRegistry other;
    other.AddWithStamp(path, 6, 7, 8);
    other.AddWithStamp(m_dir.FileWx("./m.pdf"), 1, 1, 1); // the same file: updates the entry
    ASSERT_EQ(other.GetCount(), 1);
    m_registry.Add(path, 2);
    // Both registries hold the path in the same spelling, so the merge overwrites in place: 2
    // pages become 1.
    m_registry.MergeFrom(other);
    ASSERT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPageCount(0), 1);
    EXPECT_EQ(m_registry.GetSize(0), 1);

    SourceFileRegistry spelledOtherwise;
    spelledOtherwise.AddWithStamp(m_dir.FileWx("./m.pdf"), 5, 5, 5);
    // Merging compares the text of the paths, so ./m.pdf becomes a second entry for the same file.
    // Index 1 is past the end of the source and adds nothing, hence 2 entries in all.
    m_registry.MergeEntry(spelledOtherwise, 0);
    m_registry.MergeEntry(spelledOtherwise, 1);
    EXPECT_EQ(m_registry.GetCount(), 2);
}

TEST_F(SourceFileRegistryFiles, SetEntryRestampsTheNewFile)
{
    m_registry.AddWithStamp(m_dir.FileWx("old.pdf"), 1, 9, 9);
    const wxString found = MakeFile("new.pdf", "abcdef");
    m_registry.SetEntryAt(found, 4, 0);
    EXPECT_EQ(m_registry.GetPath(0), found);
    EXPECT_EQ(m_registry.GetSize(0), 6);
    EXPECT_TRUE(m_registry.AllUnchanged());
    // Changing only the path keeps the stamp: the size stays 6, from abcdef, though other.pdf does
    // not exist.
    m_registry.SetPathAt(m_dir.FileWx("other.pdf"), 0);
    EXPECT_EQ(m_registry.GetSize(0), 6);
    // Index 3 is past the single entry: setting and removing there do nothing, and reading past
    // the end gives an empty path and 0 pages.
    m_registry.SetEntryAt(found, 4, 3);
    m_registry.RemoveAt(3);
    EXPECT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPath(1), wxString());
    EXPECT_EQ(m_registry.GetPageCount(1), 0);
}

class SourceFileRegistryFolders : public SourceFileRegistryFiles {
protected:
    void SetUp() override
    {
        fs::create_directory(m_dir.File("in"));
        fs::create_directory(m_dir.File("out"));
        fs::create_directory(m_dir.File("orig"));
        m_registry.Add(MakeFile("orig/a.pdf", "original"), 1);
        m_folders.push_back(m_dir.FileWx("in"));
        // The search has to pass over this empty folder, and the slash that ends the next one must
        // not be doubled in the path found.
        m_folders.push_back(wxString());
        m_folders.push_back(m_dir.FileWx("out") + "/");
    }

    wxArrayString m_folders;
};

TEST_F(SourceFileRegistryFolders, AnotherFileOfTheNameIsNotExact)
{
    MakeFile("out/a.pdf", "different");
    bool exact = true;
    wxString found;
    ASSERT_TRUE(m_registry.FindInFolders(0, m_folders, exact, found));
    EXPECT_FALSE(exact);
    EXPECT_EQ(found, m_dir.FileWx("out") + "/a.pdf");
}

TEST_F(SourceFileRegistryFolders, TheSameFileWinsOverAnEarlierFolder)
{
    MakeFile("in/a.pdf", "different");
    fs::copy_file(m_dir.File("orig/a.pdf"), m_dir.File("out/a.pdf"), fs::copy_options::none);
    // copy_file need not carry over the write time, so it is set to the original's; size and time
    // then both agree.
    fs::last_write_time(m_dir.File("out/a.pdf"), fs::last_write_time(m_dir.File("orig/a.pdf")));
    bool exact = false;
    wxString found;
    ASSERT_TRUE(m_registry.FindInFolders(0, m_folders, exact, found));
    EXPECT_TRUE(exact);
    EXPECT_EQ(found, m_dir.FileWx("out") + "/a.pdf");

    // With the recorded file marked in the host, the copy is still found but no longer counts as
    // exact.
    MarkInHost(m_registry.GetPath(0));
    ASSERT_TRUE(m_registry.FindInFolders(0, m_folders, exact, found));
    EXPECT_FALSE(exact);
}

TEST_F(SourceFileRegistryFolders, OnlyTheRecordedNameIsUsed)
{
    MakeFile("in/a.pdf");
    fs::create_directory(m_dir.File("in/sub"));
    MakeFile("in/sub/b.pdf");
    // Slash and backslash both separate names. sub/b.pdf fails although in/sub/b.pdf exists,
    // because b.pdf is looked for directly in the given folders.
    struct Case {
        const char* recorded;
        bool found;
    };
    // Whatever folders the job file recorded, only the last name of the path is looked for.
    const Case cases[] = {
        {"C:\\jobs\\a.pdf", true}, {"/elsewhere/a.pdf", true}, {"sub/b.pdf", false},
        {"/x/..", false},          {"C:\\jobs\\..", false},     {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        SourceFileRegistry registry;
        // The recorded size of 1 cannot match the 8 bytes of in/a.pdf, so exact has to come out
        // false even where the file is found.
        registry.AddWithStamp("placeholder", 1, 1, 1);
        registry.SetPathAt(c.recorded, 0);
        bool exact = true;
        wxString found;
        EXPECT_EQ(registry.FindInFolders(0, m_folders, exact, found), c.found);
        if (c.found) {
            EXPECT_EQ(found, m_dir.FileWx("in") + "/a.pdf");
        }
        EXPECT_FALSE(exact);
    }
    bool exact = true;
    wxString found;
    EXPECT_FALSE(m_registry.FindInFolders(1, m_folders, exact, found));
    EXPECT_FALSE(m_registry.FindInFolders(0, wxArrayString(), exact, found));
}

class SourceFileRegistryBlock : public testing::Test {
protected:
    wxString Path() const { return m_dir.FileWx("registry.trv"); }
    TempDir m_dir;
};

TEST_F(SourceFileRegistryBlock, RoundTrip)
{
    SourceFileRegistry written;
    // This time needs more than 32 bits, and the next entry has a non-ASCII name and -1 pages, so
    // a loss of width, encoding or sign would show.
    written.AddWithStamp("/p/one.pdf", 3, 1000, 132223104000000000LL);
    written.AddWithStamp(wxString::FromUTF8("/p/dvě.pdf"), -1, 0, 0);
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& w) {
        written.Save(w, SourceFileRegistry::kSourceFilesKey);
        SourceFileRegistry().Save(w, SourceFileRegistry::kStripFilesKey);
    }));
    JobFile reader(Path(), false);
    SourceFileRegistry read;
    ASSERT_TRUE(read.Load(reader, SourceFileRegistry::kSourceFilesKey));
    ASSERT_EQ(read.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.GetPath(i), written.GetPath(i));
        EXPECT_EQ(read.GetPageCount(i), written.GetPageCount(i));
        EXPECT_EQ(read.GetSize(i), written.GetSize(i));
        EXPECT_EQ(read.GetTime(i), written.GetTime(i));
    }
    // An empty block still loads successfully, unlike one that is absent from the file.
    SourceFileRegistry strips;
    EXPECT_TRUE(strips.Load(reader, SourceFileRegistry::kStripFilesKey));
    EXPECT_EQ(strips.GetCount(), 0);
    EXPECT_TRUE(reader.Close());
}

TEST_F(SourceFileRegistryBlock, EmptyRegistryIsGroupCountAndEnd)
{
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre,
                             [](JobFile& w) { SourceFileRegistry().Save(w, SourceFileRegistry::kSourceFilesKey); }));
    JobFile reader(Path(), false);
    ASSERT_TRUE(reader.FindKey(SourceFileRegistry::kSourceFilesKey, false, false));
    EXPECT_EQ(reader.GetInt(-1, 87, true), 0);
    EXPECT_FALSE(reader.FindKey(88, true, true));
    reader.LeaveGroup();
    EXPECT_FALSE(reader.FindKey(87, true, true)); // nothing else was written after the group
}

TEST_F(SourceFileRegistryBlock, MissingValuesRepeatThePreviousEntry)
{
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [](JobFile& w) {
        w.WriteInt(0, SourceFileRegistry::kSourceFilesKey).WriteInt(2000000000, 87);
        w.WriteString("/p/a.pdf", 88).WriteInt(2, 89).WriteInt64(5, 202).WriteInt64(6, 203);
        // The second entry has no page count and no time. Its count repeats the 2 of the first
        // entry, but the stamp is not repeated: size and time both read 0, although a size of 7
        // was written.
        w.WriteString("/p/b.pdf", 88).WriteInt64(7, 202);
        w.EndGroup();
    }));
    JobFile reader(Path(), false);
    SourceFileRegistry read;
    // The damaged count ends with the entries that are there.
    ASSERT_TRUE(read.Load(reader, SourceFileRegistry::kSourceFilesKey));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetPageCount(1), 2);
    EXPECT_EQ(read.GetSize(1), 0);
    EXPECT_EQ(read.GetTime(1), 0);
    EXPECT_FALSE(read.Load(reader, SourceFileRegistry::kStripFilesKey, true));
}

} // namespace
