/*
 * Drives PageSources over small temporary files and checks how source pages follow files that
 * grow, shrink, move or vanish. A test writes files whose text is their page count, puts their
 * pages into a group, registers them, usually alters the files on disk and then verifies.
 * HostStandIn answers questions from a scripted list and records them, so what was asked can be
 * compared with what became of the pages. In the results checked here 1 goes with updated sources,
 * 2 with a problem left as it was, and 4 with a cancelled check; they combine as bits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/userquery.h"
#include "tests/model/filepagehost.h"
#include "model/pagesources.h"
#include "tests/support/tempdir.h"

namespace {

// Plays the host and the user: a file's content is its page count.
class HostStandIn : public FilePageHost {
public:
    HostStandIn()
    {
        checkPages = [this](PageSources&, SourceFileRegistry&, LengthUnit) { return boxesUnchanged; };
        SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query);
            // With no answer left the question counts as cancelled, which also keeps front() from
            // being called on an empty vector.
            if (answers.empty())
                return static_cast<int>(kAnswerCancel);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~HostStandIn()
    {
        // The handler captures this object, so it has to be removed before the object is gone.
        SetUserQueryHandler(nullptr);
    }
    // A copy would carry callbacks that still point at the original, and its destructor would
    // remove the handler the original relies on.
    HostStandIn(const HostStandIn&) = delete;
    HostStandIn& operator=(const HostStandIn&) = delete;

    bool boxesUnchanged = true;
    std::vector<int> answers;
    std::vector<UserQuery> asked;
};

class SourceVerification : public testing::Test {
protected:
    SourceVerification() { m_sources.CreateGroup(0); }

    wxString WriteFile(const std::string& name, int pages)
    {
        // The temporary stream closes at the end of this statement, so the number is written when
        // the path is returned.
        std::ofstream(m_dir.File(name), std::ios::trunc) << pages;
        return m_dir.FileWx(name);
    }

    // Pages of the file at the end of group 0, each with the keys.
    void AddPages(const wxString& path, std::vector<int> numbers, std::vector<int> keys = {0})
    {
        for (int number : numbers) {
            SourcePage page = SourcePage::SourcePageForFile(path, number);
            for (int key : keys)
                page.Include(key);
            m_sources.InsertPage(page, 0, -1);
        }
    }

    // In the tests below jobMode 2 puts questions to the user, while 1 applies the changes without
    // asking.
    int Verify(bool allowCancel, bool allowSkip, bool force = false, int jobMode = 2)
    {
        return m_sources.VerifySources(kUnitMillimetre, allowCancel, allowSkip, m_folders, force, jobMode);
    }

    std::vector<int> PageNumbers() const
    {
        std::vector<int> numbers;
        const PageGroup& group = m_sources.GetGroup(0);
        for (int i = 0; i < group.GetCount(); ++i)
            numbers.push_back(group.GetPage(i).GetPageNumber());
        return numbers;
    }

    // Destruction runs in reverse order: m_sources goes while the query handler of m_host is still
    // installed, and the directory outlives both.
    TempDir m_dir;
    HostStandIn m_host;
    PageSources m_sources{nullptr};
    wxArrayString m_folders;
};

TEST_F(SourceVerification, UnchangedFilesAskNothing)
{
    const wxString path = WriteFile("a.pdf", 2);
    AddPages(path, {1, 2});
    m_sources.GetRegistry().Add(path, 2);
    EXPECT_EQ(Verify(true, false), 0);
    EXPECT_EQ(m_host.refreshCount, 0);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    // Forced, the boxes are checked and the stamps read again without a question.
    EXPECT_EQ(Verify(true, false, true), 0);
    EXPECT_EQ(m_host.refreshCount, 1);
    EXPECT_TRUE(m_host.asked.empty());
}

// Growth from 4 to 6 pages puts 5 and 6 right behind page 4, at indexes 3 and 4, ahead of the
// other file's second entry. They carry the same usage keys, 3 and 7.
TEST_F(SourceVerification, GrownFileGetsItsNewPagesAfterTheLastKnownOne)
{
    const wxString other = WriteFile("other.pdf", 1);
    const wxString path = WriteFile("grown.pdf", 4);
    AddPages(other, {1});
    AddPages(path, {3, 4}, {3, 7});
    AddPages(other, {1});
    m_sources.GetRegistry().Add(other, 1);
    m_sources.GetRegistry().Add(path, 4);
    // Both texts are one character long, so the size does not give the change away; the check
    // below is forced.
    WriteFile("grown.pdf", 6);
    m_host.answers = {kAnswerYes};

    EXPECT_EQ(Verify(true, false, true), 1);
    ASSERT_EQ(m_host.asked.size(), 1u);
    EXPECT_EQ(m_host.asked[0].messageNumber, 7);
    EXPECT_EQ(m_host.asked[0].buttons, kAnswerYes | kAnswerNo | kAnswerCancel);
    EXPECT_EQ(PageNumbers(), (std::vector<int>{1, 3, 4, 5, 6, 1}));
    for (int i : {3, 4})
        EXPECT_EQ(m_sources.GetGroup(0).GetPage(i).GetUsageKeys(), (std::vector<int>{3, 7}));
    EXPECT_EQ(m_sources.GetRegistry().GetPageCountOf(path), 6);
}

// New pages go behind the last page the registry knew, here 4. The group holds just 1 and 2, so
// there is no place to insert at and the list stays as it was.
TEST_F(SourceVerification, GrownFileWhoseLastPageIsUnusedInsertsNothing)
{
    const wxString path = WriteFile("grown.pdf", 4);
    AddPages(path, {1, 2});
    m_sources.GetRegistry().Add(path, 4);
    WriteFile("grown.pdf", 6);
    Verify(true, false, true);
    EXPECT_EQ(m_host.openCount, 0);
    EXPECT_EQ(PageNumbers(), (std::vector<int>{1, 2}));
}

// With 4 pages left in the file, page 4 is still within it and stays, while 5 and 6 go.
TEST_F(SourceVerification, ShrunkFileLosesThePagesBeyondItsEnd)
{
    const wxString path = WriteFile("shrunk.pdf", 6);
    AddPages(path, {4, 5, 6});
    m_sources.GetRegistry().Add(path, 6);
    WriteFile("shrunk.pdf", 4);
    m_host.answers = {kAnswerYes};
    EXPECT_EQ(Verify(true, true, true), 1);
    EXPECT_EQ(m_host.asked.at(0).buttons, kAnswerYes | kAnswerCancel | kAnswerNo);
    EXPECT_EQ(PageNumbers(), (std::vector<int>{4}));
    EXPECT_EQ(m_sources.GetRegistry().GetPageCount(0), 4);
}

// Both pages lie beyond the new end at 4, so the group is left empty but still exists.
TEST_F(SourceVerification, QuickModeAsksNothing)
{
    const wxString path = WriteFile("shrunk.pdf", 6);
    AddPages(path, {5, 6});
    m_sources.GetRegistry().Add(path, 6);
    WriteFile("shrunk.pdf", 4);
    m_host.boxesUnchanged = false;
    EXPECT_EQ(Verify(true, true, true, 1), 1);
    EXPECT_TRUE(m_host.asked.empty());
    EXPECT_TRUE(PageNumbers().empty());
    EXPECT_EQ(m_host.refreshCount, 1);
}

// A rename keeps content and modification time, so the file found in the search folder is taken as
// the registered one without a question. Pages and registry both get the new path.
TEST_F(SourceVerification, MissingFileInAFolderIsRelinked)
{
    const wxString path = WriteFile("moved.pdf", 2);
    AddPages(path, {1, 2});
    m_sources.GetRegistry().Add(path, 2);
    const TempDir elsewhere;
    std::filesystem::rename(m_dir.File("moved.pdf"), elsewhere.File("moved.pdf"));
    m_folders.Add(elsewhere.Path().string());
    EXPECT_EQ(Verify(true, false), 1);
    EXPECT_TRUE(m_host.asked.empty());
    EXPECT_EQ(m_sources.GetGroup(0).GetPage(1).GetFileName(), elsewhere.FileWx("moved.pdf"));
    EXPECT_EQ(m_sources.GetRegistry().GetPath(0), elsewhere.FileWx("moved.pdf"));
}

// The file found under the same name has 15 bytes instead of 1, so the user is asked. No turns it
// down and leads on to the file dialog; declining that adds 4 to the 2.
TEST_F(SourceVerification, AnotherFileFoundThenTheDialogIsCancelled)
{
    const wxString path = WriteFile("moved.pdf", 2);
    AddPages(path, {1});
    m_sources.GetRegistry().Add(path, 2);
    const TempDir elsewhere;
    std::ofstream(elsewhere.File("moved.pdf")) << "2 and different";
    std::filesystem::remove(m_dir.File("moved.pdf"));
    m_folders.Add(elsewhere.Path().string());
    m_host.chooseFile = [](const wxString&, wxString&) { return HostLink::FileChoice::Declined; };
    m_host.answers = {kAnswerNo};
    EXPECT_EQ(Verify(true, true), 2 | 4);
    ASSERT_EQ(m_host.asked.size(), 1u);
    EXPECT_EQ(m_host.asked[0].buttons, kAnswerYes | kAnswerCancel | kAnswerNo);
    EXPECT_FALSE(m_sources.AreSourcesValid());
    EXPECT_EQ(m_sources.GetGroup(0).GetPage(0).GetFileName(), path);
}

TEST_F(SourceVerification, MissingFileChosenInTheDialog)
{
    AddPages("/gone/a.pdf", {1});
    // No file exists at this path, so the stamp is given by hand.
    m_sources.GetRegistry().AddWithStamp("/gone/a.pdf", 1, 5, 5);
    const wxString chosen = WriteFile("chosen.pdf", 1);
    m_host.chooseFile = [&](const wxString& missing, wxString& out) {
        EXPECT_EQ(missing, "/gone/a.pdf");
        out = chosen;
        return HostLink::FileChoice::Chosen;
    };
    m_host.answers = {kAnswerOk};
    EXPECT_EQ(Verify(true, false), 1);
    EXPECT_EQ(m_host.asked.at(0).buttons, kAnswerOk | kAnswerCancel);
    EXPECT_EQ(m_sources.GetGroup(0).GetPage(0).GetFileName(), chosen);
    EXPECT_TRUE(m_sources.AreSourcesValid());
}

TEST_F(SourceVerification, IgnoreAndCancelEndTheWalkAtOnce)
{
    struct Case {
        int answer;
        int expected;
        bool valid;
    };
    for (const Case& c : {Case{kAnswerIgnore, 2, true}, Case{kAnswerCancel, 4, false}}) {
        PageSources sources(nullptr);
        sources.CreateGroup(0);
        const wxString shrunk = WriteFile("later.pdf", 1);
        for (const wxString& path : {wxString("/gone/a.pdf"), wxString("/gone/b.pdf"), shrunk}) {
            sources.InsertPage(SourcePage::SourcePageForFile(path, 3), 0, -1);
            sources.GetRegistry().AddWithStamp(path, 3, 5, 5);
        }
        m_host.asked.clear();
        // Three answers are ready, so a walk that went on would not run out; a single recorded
        // question shows that it stopped at the first missing file.
        m_host.answers = {c.answer, c.answer, c.answer};
        EXPECT_EQ(sources.VerifySources(kUnitMillimetre, true, true, m_folders, false, 2), c.expected);
        EXPECT_EQ(m_host.asked.size(), 1u) << c.answer; // neither b.pdf nor the shrunk file is asked about
        EXPECT_EQ(sources.GetGroup(0).GetCount(), 3);
        EXPECT_EQ(sources.AreSourcesValid(), c.valid);
    }
}

// Refusing the box change sets the stored size to 0, which cannot match the one-byte file. The
// registry therefore sees it as changed, and the second check asks again although it is not
// forced.
TEST_F(SourceVerification, KeepingChangedBoxesClearsTheStamps)
{
    const wxString path = WriteFile("a.pdf", 1);
    AddPages(path, {1});
    m_sources.GetRegistry().Add(path, 1);
    m_host.boxesUnchanged = false;
    m_host.answers = {kAnswerNo};
    EXPECT_EQ(Verify(true, true, true), 2);
    EXPECT_EQ(m_host.asked.at(0).messageNumber, 5);
    EXPECT_EQ(m_sources.GetRegistry().GetSize(0), 0);
    EXPECT_FALSE(m_sources.GetRegistry().AllUnchanged());
    m_host.answers = {kAnswerCancel};
    EXPECT_EQ(Verify(true, true), 4);
    EXPECT_FALSE(m_sources.AreSourcesValid());
}

// The mark is on index 2, page 3. The two new pages take indexes 2 and 3, so the marked page moves
// to 4 and keeps its mark.
TEST_F(SourceVerification, LoadPdfInsertsBeforeTheMarkedPage)
{
    AddPages("/x.pdf", {1, 2, 3});
    m_sources.GetGroup(0).MarkOnly(2);
    const wxString path = WriteFile("new.pdf", 2);
    std::vector<int> keys{0};
    m_sources.LoadPdf(path, 0, &keys, kUnitMillimetre);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(PageNumbers(), (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_EQ(m_sources.GetGroup(0).GetPage(2).GetFileName(), path);
    EXPECT_TRUE(m_sources.GetGroup(0).IsMarked(4));
}

// A redundant /./ in a path does not prevent a match, but a difference in case does. Removal under
// the wrong case therefore leaves both pages in place.
TEST_F(SourceVerification, FilePagesAreFoundByExactPath)
{
    AddPages("/Docs/a.pdf", {1, 2});
    int group = -1;
    int index = -1;
    EXPECT_FALSE(m_sources.FindFilePage(group, index, "/docs/a.pdf", 2));
    EXPECT_TRUE(m_sources.FindFilePage(group, index, "/Docs/./a.pdf", 2));
    EXPECT_EQ(group, 0);
    EXPECT_EQ(index, 1);
    m_sources.RemovePagesBeyond("/docs/a.pdf", 1);
    EXPECT_EQ(m_sources.GetGroup(0).GetCount(), 2);
    m_sources.RemovePagesBeyond("/Docs/a.pdf", 1);
    EXPECT_EQ(PageNumbers(), (std::vector<int>{1}));
}

} // namespace
