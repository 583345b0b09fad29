/*
 * Checks how a job's list of impositions hands out keys, order numbers and names, and how it keeps
 * strip files in step with the disk. A new job already holds one imposition with key 0, which is
 * current, so the first key a test adds is 1. A key identifies an imposition, while its order
 * number, read with GetIndex, decides its place when stepping through the list. The strip tests
 * replace the host and the user's answer with callbacks that count or record calls. A strip file
 * must be both named in a strip and entered in the registry before the list can verify it.
 */
#include "model/impolist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "tests/model/recordinghostlink.h"
#include "model/impojob.h"
#include "tests/model/jobfilefixture.h"
#include "tests/support/recordingcontroller.h"
#include "tests/support/tempdir.h"

namespace {

// Builds the numbered default name through the same language text lookup for each expectation, so
// the tests do not depend on the wording of one language.
wxString Name(int number)
{
    return wxString::Format("%s%i", LangText("NEWIMPONAME"), number);
}

class ImpoListTest : public testing::Test {
protected:
    ImpoJob m_job{kUnitMillimetre, kUnitPoint, nullptr};
    // Must stay declared below m_job: members are initialised in declaration order, and this
    // reference is obtained from the job.
    ImpoList& m_list = m_job.GetImpositions();
};

// With key 0 taken from the start, the additions give 1 and 2. Removing 1 leaves a hole that the
// next addition fills instead of going on to 3.
TEST_F(ImpoListTest, SmallestFreeKeyIsReused)
{
    EXPECT_EQ(m_list.AddImpo(-1), 1);
    EXPECT_EQ(m_list.AddImpo(-1), 2);
    m_list.RemoveImpo(1);
    EXPECT_EQ(m_list.AddImpo(-1), 1);
    EXPECT_EQ(m_list.GetCount(), 3);
    EXPECT_EQ(m_list.FindImpo(1)->GetKey(), 1);
}

TEST_F(ImpoListTest, NewImpositionCopiesTheCurrentUnderItsOwnName)
{
    m_list.GetCurrentImpo()->GetMarks().SetOption(3755, true);
    // Order number 4 gives the addition 5, and its name counts from one, hence Name(6).
    m_list.GetCurrentImpo()->SetIndex(4);
    const int key = m_list.AddImpo(-1);
    const Impo* added = m_list.FindImpo(key);
    EXPECT_EQ(added->GetIndex(), 5);
    EXPECT_EQ(added->GetName(), Name(6));
    EXPECT_TRUE(added->GetMarks().HasTrimMarks());
    EXPECT_EQ(added->GetColumns(), 2);
    EXPECT_FALSE(added->IsLayoutValid());
    EXPECT_EQ(m_list.GetCurrentKey(), 0); // not made current

    // The name number skips taken names; the order number stays.
    m_list.FindImpo(key)->SetName(Name(8));
    // Names 7 and 8 are now both taken. The next addition has order number 6, whose usual name
    // would be Name(7), so the search moves on to Name(9) without moving the order number.
    m_list.GetCurrentImpo()->SetName(Name(7));
    const Impo* next = m_list.FindImpo(m_list.AddImpo(-1));
    EXPECT_EQ(next->GetIndex(), 6);
    EXPECT_EQ(next->GetName(), Name(9));
}

TEST_F(ImpoListTest, WithoutCurrentTheNewImpositionKeepsTheNameOrder)
{
    m_list.Clear();
    EXPECT_EQ(m_list.GetCurrentImpo(), nullptr);
    EXPECT_EQ(m_list.GetFirstImpo(), nullptr);
    EXPECT_EQ(m_list.GetCurrentKey(), ImpoList::kNoImpo);
    const int first = m_list.AddImpo(-1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(m_list.FindImpo(first)->GetIndex(), 0);
    // Order number 1 would go with Name(2), which this line occupies. With no current imposition
    // the order number moves along with the name, so the result is Name(3) and order number 2,
    // unlike the case with a current one.
    m_list.FindImpo(first)->SetName(Name(2));
    const Impo* second = m_list.FindImpo(m_list.AddImpo(-1));
    EXPECT_EQ(second->GetName(), Name(3));
    EXPECT_EQ(second->GetIndex(), 2);
}

// Removing an imposition makes the first one current even if another was current and survives: b
// is current, a is removed, and key 0 takes over. The last imposition cannot be removed, and
// selecting an unknown key such as 77 leaves the selection as it was.
TEST_F(ImpoListTest, RemovingMakesTheFirstCurrent)
{
    const int a = m_list.AddImpo(-1);
    const int b = m_list.AddImpo(-1);
    m_list.SetCurrentImpo(b, false);
    m_list.RemoveImpo(a);
    EXPECT_EQ(m_list.GetCurrentKey(), 0);
    m_list.RemoveImpo(0);
    m_list.RemoveImpo(b); // the only one left
    EXPECT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetCurrentKey(), b);
    m_list.SetCurrentImpo(77, false);
    EXPECT_EQ(m_list.GetCurrentKey(), b);
}

// Stepping goes by order number and not by array position or key, so the sequence of keys is 1, 0,
// 2. Both ends and an unknown key give null.
TEST_F(ImpoListTest, NavigationFollowsOrderNumbers)
{
    // Keys 0, 1, 2 in the array; order numbers 3, 0, 7.
    m_list.AddImpo(-1);
    m_list.AddImpo(-1);
    m_list.FindImpo(0)->SetIndex(3);
    m_list.FindImpo(1)->SetIndex(0);
    m_list.FindImpo(2)->SetIndex(7);
    EXPECT_EQ(m_list.GetFirstImpo()->GetKey(), 1);
    EXPECT_EQ(m_list.GetLastImpo()->GetKey(), 2);
    EXPECT_EQ(m_list.GetNextImpo(1)->GetKey(), 0);
    EXPECT_EQ(m_list.GetPreviousImpo(2)->GetKey(), 0);
    EXPECT_EQ(m_list.GetPreviousImpo(1), nullptr);
    EXPECT_EQ(m_list.GetNextImpo(2), nullptr);
    EXPECT_EQ(m_list.GetNextImpo(50), nullptr);
    EXPECT_EQ(m_list.FindByIndex(7)->GetKey(), 2);
    // GetImpoAt takes an array position, so with three impositions 3 is one past the end.
    EXPECT_EQ(m_list.GetImpoAt(3), nullptr);
}

// The list in one pass is the list the walk gives, equal and out-of-walk orders included.
TEST_F(ImpoListTest, InOrderIsTheWalkFromFirstToNext)
{
    for (int i = 0; i < 5; ++i)
        m_list.AddImpo(-1);
    // Keys 1 and 3 share order number 1. The walk starts at key 1 and then needs a higher number,
    // so key 3 is passed over. It goes on to key 5 (2), key 0 (4) and key 2 (9), and ends before
    // key 4 with 1000000.
    const int orders[] = {4, 1, 9, 1, 1000000, 2};
    for (int key = 0; key < 6; ++key)
        m_list.FindImpo(key)->SetIndex(orders[key]);
    std::vector<int> walked;
    for (const Impo* impo = m_list.GetFirstImpo(); impo; impo = m_list.GetNextImpo(impo->GetKey()))
        walked.push_back(impo->GetKey());
    std::vector<int> inOrder;
    for (const Impo* impo : m_list.GetInOrder())
        inOrder.push_back(impo->GetKey());
    EXPECT_EQ(inOrder, walked);
    EXPECT_EQ(inOrder, (std::vector<int>{1, 5, 0, 2}));
}

// Keys are found and handed out by the index: after removals and additions in any order the
// smallest free key comes next and every key finds its own imposition.
TEST_F(ImpoListTest, KeysStayFoundThroughAddsAndRemovals)
{
    for (int i = 0; i < 9; ++i)
        m_list.AddImpo(-1);
    // Keys 0 to 9 exist here. The holes are made out of order, yet they are refilled as 2, 5 and 7
    // before the new key 10 is given out.
    for (int key : {7, 2, 5})
        m_list.RemoveImpo(key);
    EXPECT_EQ(m_list.AddUnnamedImpo(20), 2);
    EXPECT_EQ(m_list.AddImpo(-1), 5);
    EXPECT_EQ(m_list.AddImpo(-1), 7);
    EXPECT_EQ(m_list.AddImpo(-1), 10);
    EXPECT_EQ(m_list.FindImpo(2)->GetIndex(), 20);
    for (int key = 0; key <= 10; ++key) {
        ASSERT_NE(m_list.FindImpo(key), nullptr) << key;
        EXPECT_EQ(m_list.FindImpo(key)->GetKey(), key);
    }
    EXPECT_EQ(m_list.FindImpo(11), nullptr);
    const ImpoList copy(m_list);
    EXPECT_EQ(copy.FindImpo(7)->GetKey(), 7);
    // Copying the list duplicates the impositions, so the same key leads to a different object in
    // each list.
    EXPECT_NE(copy.FindImpo(7), m_list.FindImpo(7));
}

// An imposition can follow its predecessor when one exists with the order number directly below
// and has creep switched on. Order numbers 0 and 1 satisfy this, but after the change to 2 nothing
// holds number 1.
TEST_F(ImpoListTest, FollowingThePreviousNeedsItsCreep)
{
    const int second = m_list.AddImpo(-1);
    EXPECT_FALSE(m_list.CanFollowPrevious(second));
    m_list.FindImpo(0)->creepOn = true;
    EXPECT_TRUE(m_list.CanFollowPrevious(second));
    EXPECT_FALSE(m_list.CanFollowPrevious(0)); // order number 0
    m_list.FindImpo(second)->SetIndex(2);      // a gap below it
    EXPECT_FALSE(m_list.CanFollowPrevious(second));
}

TEST_F(ImpoListTest, QuickModeWithoutCurrentKeepsTheFirst)
{
    m_list.AddImpo(-1);
    m_list.AddImpo(-1);
    // Moves key 0 behind the others, which have order numbers 1 and 2, so the first in order is no
    // longer the first in the array.
    m_list.FindImpo(0)->SetIndex(9);
    m_list.FindImpo(0)->SetKey(ImpoList::kMaxKey); // the current key now names none
    ASSERT_EQ(m_list.GetCurrentImpo(), nullptr);
    // Quick mode keeps a single imposition. As the current key finds nothing, the choice falls to
    // the lowest order number, and the survivor must also become current.
    m_list.ApplyJobMode(JobMode::kQuick);
    ASSERT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetCurrentImpo(), m_list.GetImpoAt(0));
    EXPECT_EQ(m_list.GetCurrentKey(), 1); // order number 1 comes first
}

TEST_F(ImpoListTest, ConvertingUnitsConvertsTheBleedLimit)
{
    m_list.ConvertUnits(kUnitMillimetre, kUnitCentimetre);
    // The limit starts at 5 mm, which is 0.5 cm. The conversion also leaves the layout marked as
    // needing a new calculation.
    EXPECT_DOUBLE_EQ(m_list.GetMaxBleed(), 0.5);
    EXPECT_FALSE(m_list.GetCurrentImpo()->IsLayoutValid());
}

// Strip files.

class StripFiles : public ImpoListTest {
protected:
    void SetUp() override
    {
        // Stands in for the host's page counting: a file that can be opened gets 2 pages, any
        // other gets -1. The request counter lets a test prove that the host was not asked.
        m_host.countSourcePages = [this](SourceFileRegistry& registry) {
            ++m_countRequests;
            for (int i = 0; i < registry.GetCount(); ++i) {
                const bool exists = std::ifstream(registry.GetPath(i).utf8_string()).good();
                registry.SetPageCountAt(exists ? 2 : -1, i);
            }
        };
        m_host.countStripPages = [this](MarkStrip&, SourceFileRegistry&) { ++m_stripCounts; };
        SetUserQueryHandler([this](const UserQuery& query) {
            m_asked.push_back(query);
            return m_answer;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed, or a later query would call into a dead object.
        SetUserQueryHandler(nullptr);
    }

    wxString MakeFile(const std::string& name, const std::string& content = "%PDF")
    {
        std::ofstream(m_dir.File(name)) << content;
        return m_dir.FileWx(name);
    }

    // Names the file in the strip and registers it. Both are needed, since a registry entry that
    // no strip uses is purged.
    void UseStrip(int key, const wxString& path)
    {
        m_list.FindImpo(key)->GetMarks().GetStrip().SetFileName(path);
        m_list.GetRegistry().Add(path, 1);
    }

    RecordingHostLink m_host;
    TempDir m_dir;
    int m_countRequests = 0;
    int m_stripCounts = 0;
    int m_answer = kAnswerCancel;
    std::vector<UserQuery> m_asked;
};

TEST_F(StripFiles, PurgeDropsDuplicatesAndUnusedFiles)
{
    const wxString used = MakeFile("used.pdf");
    m_list.GetRegistry().AddWithStamp(used, 1, 1, 1);
    m_list.GetRegistry().AddWithStamp(MakeFile("unused.pdf"), 1, 1, 1);
    // Spells the path of used.pdf differently, so the purge has to recognise that two entries mean
    // the same file. It keeps the entry whose path the strip uses.
    m_list.GetRegistry().AddWithStamp(m_dir.FileWx("./used.pdf"), 1, 1, 1);
    m_list.GetCurrentImpo()->GetMarks().GetStrip().SetFileName(used);
    m_list.PurgeStripFiles();
    ASSERT_EQ(m_list.GetRegistry().GetCount(), 1);
    EXPECT_EQ(m_list.GetRegistry().GetPath(0), used);
}

TEST_F(StripFiles, UnchangedFilesNeedNoHost)
{
    UseStrip(0, MakeFile("strip.pdf"));
    EXPECT_EQ(m_list.VerifyStripFiles(true, true, false), ImpoList::kNothingToDo);
    EXPECT_EQ(m_countRequests, 0);
    // The last argument forces the update although the file is unchanged, and the strip pages are
    // then counted once.
    EXPECT_EQ(m_list.VerifyStripFiles(true, true, true), ImpoList::kUpdated);
    EXPECT_EQ(m_stripCounts, 1);
}

TEST_F(StripFiles, ForcedCheckWithoutStripFilesUpdatesNothing)
{
    EXPECT_EQ(m_list.VerifyStripFiles(true, true, true), ImpoList::kNothingToDo);
    EXPECT_EQ(m_stripCounts, 0);
}

TEST_F(StripFiles, MissingFileFoundUnchangedIsRelinkedSilently)
{
    RecordingController controller;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    ImpoList& list = job.GetImpositions();
    const wxString old = MakeFile("bar.pdf", "12345");
    list.GetCurrentImpo()->GetMarks().GetStrip().SetFileName(old);
    list.GetRegistry().Add(old, 1);
    const TempDir moved;
    // A rename keeps size and modification time, so the file found in the new folder still matches
    // its registered stamp and no question is needed.
    std::filesystem::rename(m_dir.File("bar.pdf"), moved.File("bar.pdf"));
    controller.folders.Add(moved.Path().string());

    EXPECT_EQ(list.VerifyStripFiles(true, true, false), ImpoList::kUpdated);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(controller.lastMask, ImpoList::kStripFolderMask);
    // The strip and the registry must change together; if one kept the old path, the two would no
    // longer refer to the same file.
    EXPECT_EQ(list.GetCurrentImpo()->GetMarks().GetStrip().GetFileName(), moved.FileWx("bar.pdf"));
    EXPECT_EQ(list.GetRegistry().GetPath(0), moved.FileWx("bar.pdf"));
    EXPECT_TRUE(list.GetRegistry().AllUnchanged());
}

// Cancel is offered when interactive is set and Ignore when allowIgnore is set, while OK is there
// in each case. OK leads to the file choice. Declining that cancels an interactive run but counts
// as ignoring otherwise, whereas an unavailable choice cancels even a run that is not interactive.
TEST_F(StripFiles, MissingFileQuestionAnswers)
{
    struct Case {
        bool interactive;
        bool allowIgnore;
        int answer;
        HostLink::FileChoice choice;
        int expected;
        int buttons;
    };
    const Case cases[] = {
        {true, true, kAnswerCancel, HostLink::FileChoice::Chosen, ImpoList::kCancelled,
         kAnswerOk | kAnswerCancel | kAnswerIgnore},
        {false, true, kAnswerIgnore, HostLink::FileChoice::Chosen, ImpoList::kIgnored, kAnswerOk | kAnswerIgnore},
        {true, false, kAnswerOk, HostLink::FileChoice::Declined, ImpoList::kCancelled, kAnswerOk | kAnswerCancel},
        {false, false, kAnswerOk, HostLink::FileChoice::Declined, ImpoList::kIgnored, kAnswerOk},
        {false, false, kAnswerOk, HostLink::FileChoice::Unavailable, ImpoList::kCancelled, kAnswerOk},
        {false, false, kAnswerOk, HostLink::FileChoice::Chosen, ImpoList::kUpdated, kAnswerOk},
    };
    const wxString replacement = MakeFile("new.pdf");
    for (const Case& c : cases) {
        ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
        ImpoList& list = job.GetImpositions();
        list.GetCurrentImpo()->GetMarks().GetStrip().SetFileName("/gone/bar.pdf");
        list.GetRegistry().AddWithStamp("/gone/bar.pdf", 1, 5, 5);
        m_host.chooseFile = [&](const wxString& missing, wxString& chosen) {
            EXPECT_EQ(missing, "/gone/bar.pdf");
            // The path is filled in for each choice, so the declined and unavailable cases show
            // that the returned choice decides and not the path.
            chosen = replacement;
            return c.choice;
        };
        m_asked.clear();
        m_answer = c.answer;
        EXPECT_EQ(list.LocateMissingSources(c.interactive, c.allowIgnore), c.expected) << c.answer;
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_EQ(m_asked[0].buttons, c.buttons);
        EXPECT_EQ(m_asked[0].messageNumber, 6);
        EXPECT_FALSE(m_asked[0].showDontAskAgain);
        const bool relinked = c.expected == ImpoList::kUpdated;
        EXPECT_EQ(list.GetCurrentImpo()->GetMarks().GetStrip().GetFileName(),
                  relinked ? replacement : wxString("/gone/bar.pdf"));
    }
}

TEST_F(StripFiles, ReadStripPageGoesThroughTheHost)
{
    m_host.readStripPage = [](const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                              LengthUnit unit) {
        EXPECT_EQ(unit, kUnitMillimetre);
        strip.Set(path, Margins(), DRect(0, 0, 10, 10), FixedRect(), FixedRect(), 1, 0);
        registry.AddWithStamp(path, 3, 1, 1);
    };
    RecordingController controller;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    EXPECT_TRUE(job.ReadStripPage("/strip.pdf"));
    EXPECT_EQ(job.GetImpositions().GetCurrentImpo()->GetMarks().GetStrip().GetFileName(), "/strip.pdf");
    EXPECT_EQ(job.GetImpositions().GetRegistry().GetPageCountOf("/strip.pdf"), 3);
}

// Saving purges first, so a registry with nothing but an unused file writes no block. Loading
// replaces the registry, which is why /old.pdf is gone afterwards, and page count, size and time
// come back as stored.
TEST_F(StripFiles, BlockRoundTripAndAbsentBlock)
{
    const wxString path = m_dir.FileWx("j.trv");
    m_list.GetRegistry().AddWithStamp("/unused.pdf", 1, 1, 1);
    ASSERT_TRUE(WriteJobFile(path, kUnitMillimetre, [&](JobFile& writer) { m_list.SaveStripFiles(writer); }));
    {
        JobFile reader(path, false);
        EXPECT_FALSE(reader.FindKey(SourceFileRegistry::kStripFilesKey, false, true)); // purged empty: not written
        // Closes the file before the same path is written again below.
        reader.Close();
    }
    m_list.GetCurrentImpo()->GetMarks().GetStrip().SetFileName("/a.pdf");
    m_list.GetRegistry().AddWithStamp("/a.pdf", 4, 100, 200);
    ASSERT_TRUE(WriteJobFile(path, kUnitMillimetre, [&](JobFile& writer) { m_list.SaveStripFiles(writer); }));
    ImpoJob other(kUnitMillimetre, kUnitPoint, nullptr);
    other.GetImpositions().GetRegistry().AddWithStamp("/old.pdf", 1, 1, 1);
    JobFile reader(path, false);
    other.GetImpositions().LoadStripFiles(reader, true);
    reader.Close();
    const SourceFileRegistry& read = other.GetImpositions().GetRegistry();
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetPath(0), "/a.pdf");
    EXPECT_EQ(read.GetPageCount(0), 4);
    EXPECT_EQ(read.GetSize(0), 100);
    EXPECT_EQ(read.GetTime(0), 200);
}

} // namespace
