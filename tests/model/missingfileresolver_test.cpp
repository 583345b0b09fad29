/*
 * Runs the search for a missing source file against scripted answers, a scripted file dialog and a
 * stubbed host, and checks what the resolver asks and changes. The fixture installs the stubs and
 * records one missing file. A test then sets the search folders, the answers and the dialog
 * result, calls Resolve, and compares the outcome with the logged questions, dialogs and relinks.
 * Two registries take part: one with the recorded data, the other with the host's page counts, and
 * both have the missing file at index 0.
 */
#include "model/missingfileresolver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/sourcefileregistry.h"
#include "tests/model/recordinghostlink.h"
#include "tests/support/tempdir.h"

namespace {

using Outcome = MissingFileResolver::Outcome;
using FileChoice = HostLink::FileChoice;

const wxString kMissing = "/gone/a.pdf";
// The two questions have different button sets, so a test can tell from the buttons which one was
// put.
constexpr int kAnotherFileButtons = kAnswerYes | kAnswerNo | kAnswerCancel;
constexpr int kNotFoundButtons = kAnswerOk | kAnswerIgnore;

// A missing file recorded with 2 pages and a stamp no file has; the host reads a file's
// content as its page count.
class MissingFileResolverTest : public testing::Test {
protected:
    MissingFileResolverTest()
    {
        m_host.countSourcePages = [](SourceFileRegistry& registry) {
            for (int i = 0; i < registry.GetCount(); ++i) {
                std::ifstream in(registry.GetPath(i).utf8_string());
                // A failed parse sets count to 0, so the result of the extraction decides, not the
                // value: "3" gives 3, while text that is no number, or a file that does not open,
                // gives -1.
                int count = -1;
                registry.SetPageCountAt(in >> count ? count : -1, i);
            }
        };
        // The scripted path is handed over whatever the choice is, so a resolver that used it
        // after Declined would show up as an unexpected relink.
        m_host.chooseFile = [this](const wxString& missing, wxString& chosen) {
            m_dialogFor.push_back(missing);
            chosen = m_chosen;
            return m_choice;
        };
        SetUserQueryHandler([this](const UserQuery& query) {
            // The query is logged before its turn is worked out, hence size() - 1: the first
            // question has turn 0 and gets m_answers[0].
            m_asked.push_back(query);
            // The scripted answers in turn, then CANCEL.
            const std::size_t turn = m_asked.size() - 1;
            return turn < m_answers.size() ? m_answers[turn] : static_cast<int>(kAnswerCancel);
        });
        Record(5, 5);
    }
    // The handler captures this fixture, so it must not stay installed once the fixture is gone.
    ~MissingFileResolverTest() override { SetUserQueryHandler(nullptr); }

    // The registry holds only the missing file, with the stamp; the host cannot open it.
    void Record(std::int64_t size, std::int64_t time)
    {
        // Starting from a new registry drops what an earlier case relinked, and keeps the missing
        // file at index 0, the index Resolve passes on.
        m_registry = SourceFileRegistry();
        m_registry.AddWithStamp(kMissing, 2, size, time);
        // The second registry is a copy with the page count set to -1, the value the host stub
        // gives for a file it cannot read.
        m_counts = m_registry;
        m_counts.SetPageCountAt(-1, 0);
    }

    wxString WriteFile(const TempDir& dir, const std::string& name, const std::string& content)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the content is on
        // disk before the path is returned.
        std::ofstream(dir.File(name), std::ios::trunc) << content;
        return dir.FileWx(name);
    }

    Outcome Resolve()
    {
        // The button sets are passed in here and come back in the logged queries, where the tests
        // compare them.
        const MissingFileResolver::Questions questions{nullptr, kAnotherFileButtons, kNotFoundButtons};
        MissingFileResolver resolver(m_registry, m_counts, questions,
                                     [this](const wxString& from, const wxString& to) {
                                         // The callback just logs the pair; the changes the tests
                                         // see in the two registries come from the resolver
                                         // itself.
                                         m_relinks.emplace_back(from, to);
                                     });
        return resolver.Resolve(0, m_folders);
    }

    RecordingHostLink m_host;
    TempDir m_dir;
    // Holds the recorded page count and stamp.
    SourceFileRegistry m_registry;
    // Holds the page counts from the host.
    SourceFileRegistry m_counts;
    wxArrayString m_folders;
    std::vector<int> m_answers;
    // Its size also selects the next scripted answer, so clearing it rewinds the script; a case
    // that replaces m_answers must clear this too.
    std::vector<UserQuery> m_asked;
    FileChoice m_choice = FileChoice::Declined;
    wxString m_chosen;
    std::vector<wxString> m_dialogFor;
    std::vector<std::pair<wxString, wxString>> m_relinks;
};

TEST_F(MissingFileResolverTest, AnotherFileFoundAnswers)
{
    // One row is one path through the questions. It gives the answers in order, what the dialog
    // would return, and how many questions and whether a dialog must result.
    struct Case {
        const char* name;
        std::vector<int> answers;
        FileChoice choice;
        Outcome expected;
        int questions;
        bool dialog;
        bool toFound; // relinked to the file found, else to the one chosen when relinked
    };
    // In the last row OK is not a button of the first question, so the second one follows; OK
    // there opens the dialog, and the file chosen in it becomes the target. "no, declined" and
    // "no, no dialog" differ just in what the host reports, yet give different outcomes.
    const Case cases[] = {
        {"yes", {kAnswerYes}, FileChoice::Chosen, Outcome::Relinked, 1, false, true},
        {"no, chosen", {kAnswerNo}, FileChoice::Chosen, Outcome::Relinked, 1, true, false},
        {"no, declined", {kAnswerNo}, FileChoice::Declined, Outcome::Declined, 1, true, false},
        {"no, no dialog", {kAnswerNo}, FileChoice::Unavailable, Outcome::Cancelled, 1, true, false},
        {"cancel", {kAnswerCancel}, FileChoice::Chosen, Outcome::Cancelled, 1, false, false},
        {"ignore", {kAnswerIgnore}, FileChoice::Chosen, Outcome::Ignored, 1, false, false},
        // Any other answer puts the question about a file not found.
        {"other, then ignore", {kAnswerOk, kAnswerIgnore}, FileChoice::Chosen, Outcome::Ignored, 2, false, false},
        {"other, then chosen", {kAnswerOk, kAnswerOk}, FileChoice::Chosen, Outcome::Relinked, 2, true, false},
    };
    const TempDir elsewhere;
    // It has the name of the missing file but is 1 byte long against the recorded size of 5, so it
    // counts as another file and the user must be asked.
    const wxString found = WriteFile(elsewhere, "a.pdf", "3");
    // Its page count of 4 differs from the 3 of the file found, so the counts checked below also
    // tell which file was taken.
    const wxString chosen = WriteFile(m_dir, "chosen.pdf", "4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A relinked row changes both registries, so they are set up afresh for the next one.
        Record(5, 5);
        m_folders = wxArrayString();
        m_folders.Add(elsewhere.Path().string());
        m_answers = c.answers;
        m_asked.clear();
        m_dialogFor.clear();
        m_relinks.clear();
        m_choice = c.choice;
        m_chosen = chosen;

        EXPECT_EQ(Resolve(), c.expected);
        ASSERT_EQ(m_asked.size(), static_cast<std::size_t>(c.questions));
        EXPECT_EQ(m_asked[0].messageNumber, 6);
        EXPECT_FALSE(m_asked[0].showDontAskAgain);
        EXPECT_EQ(m_asked[0].buttons, kAnotherFileButtons);
        EXPECT_EQ(m_asked[0].title, LangText("MSG/FILENOTFOUNDTITLE"));
        EXPECT_EQ(m_asked[0].message, LangText("MSG/ANOTHERFILEFOUND1") + kMissing + LangText("MSG/ANOTHERFILEFOUND2")
                                          + found + LangText("MSG/ANOTHERFILEFOUND3"));
        if (c.questions > 1) {
            EXPECT_EQ(m_asked[1].buttons, kNotFoundButtons);
            EXPECT_EQ(m_asked[1].message, LangText("MSG/FILENOTFOUND1") + kMissing + LangText("MSG/FILENOTFOUND2"));
        }
        // The dialog must open at most once, and be told the missing path rather than the one
        // found.
        EXPECT_EQ(m_dialogFor, c.dialog ? std::vector<wxString>{kMissing} : std::vector<wxString>{});

        // Without a relink both registries must stay as Record left them, with the path kept and
        // the host's count still -1.
        if (c.expected != Outcome::Relinked) {
            EXPECT_TRUE(m_relinks.empty());
            EXPECT_EQ(m_registry.GetPath(0), kMissing);
            EXPECT_EQ(m_counts.GetPageCount(0), -1);
            continue;
        }
        const wxString target = c.toFound ? found : chosen;
        EXPECT_EQ(m_relinks, (std::vector<std::pair<wxString, wxString>>{{kMissing, target}}));
        EXPECT_EQ(m_counts.GetPath(0), target);
        // This registry takes the new file's count from the host, 3 or 4, while the recorded one
        // below keeps its 2.
        EXPECT_EQ(m_counts.GetPageCount(0), c.toFound ? 3 : 4);
        // After a question only the path changes: the old count and stamp make the next checks look.
        EXPECT_EQ(m_registry.GetPath(0), target);
        EXPECT_EQ(m_registry.GetPageCount(0), 2);
        EXPECT_EQ(m_registry.GetSize(0), 5);
    }
}

TEST_F(MissingFileResolverTest, FileWithTheRecordedStampIsTakenWithoutAQuestion)
{
    const TempDir elsewhere;
    const wxString found = WriteFile(elsewhere, "a.pdf", "3");
    std::int64_t size = 0;
    std::int64_t time = 0;
    // The stamp is read from the file just written and then recorded for the missing one, so the
    // two match. The file must therefore exist before Record runs.
    ASSERT_TRUE(SourceFileRegistry::GetFileStamp(found, size, time));
    Record(size, time);
    m_folders.Add(elsewhere.Path().string());

    EXPECT_EQ(Resolve(), Outcome::Relinked);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(m_relinks, (std::vector<std::pair<wxString, wxString>>{{kMissing, found}}));
    EXPECT_EQ(m_registry.GetPath(0), found);
    // Here the recorded registry takes the new count too, 3 instead of 2. With the same stamp the
    // file counts as unchanged, unlike after a question.
    EXPECT_EQ(m_registry.GetPageCount(0), 3);
    EXPECT_TRUE(m_registry.AllUnchanged());
    EXPECT_EQ(m_counts.GetPageCountOf(found), 3);
}

TEST_F(MissingFileResolverTest, ReplacementTheHostCannotOpenEndsInAnErrorBox)
{
    struct Case {
        const char* name;
        bool inFolder;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"found in a folder", true, {}},
        {"chosen in the dialog", false, {kAnswerOk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir elsewhere;
        // The host stub cannot parse a number from this text and reports -1, which stands for a
        // file that does not open.
        const wxString broken = WriteFile(elsewhere, "a.pdf", "not a page count");
        m_folders = wxArrayString();
        // Without a folder to search nothing is found, so the resolver comes to the not-found
        // question; OK to that opens the dialog.
        if (c.inFolder)
            m_folders.Add(elsewhere.Path().string());
        m_answers = c.answers;
        m_asked.clear();
        m_choice = FileChoice::Chosen;
        m_chosen = broken;

        EXPECT_EQ(Resolve(), Outcome::Cancelled);
        ASSERT_FALSE(m_asked.empty());
        // Just the last query is checked, because the second case puts a question before the error
        // box.
        const UserQuery& error = m_asked.back();
        EXPECT_EQ(error.messageNumber, 6);
        // OK as the single button sets the error box apart from both questions.
        EXPECT_EQ(error.buttons, kAnswerOk);
        EXPECT_EQ(error.title, LangText("MSG/ERROR"));
        EXPECT_EQ(error.message, LangText("MSG/FILENOTOPEN"));
        EXPECT_TRUE(m_relinks.empty());
        // This also lets the loop go on without a new Record: a failed case leaves the registry
        // usable for the next.
        EXPECT_EQ(m_registry.GetPath(0), kMissing);
    }
}

} // namespace
