/*
 * Exercises a whole job: its defaults, what it passes on to a controller, how a copy stays apart
 * from its original, and the rules for changing modes. A recording controller counts the calls
 * that reach it, so a test can show that a detached copy adds none. The copy tests clone first,
 * then change the clone, and only then read the original. Many jobs here have no controller at
 * all, which makes them detached from the start.
 */
#include "model/impojob.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/usagekeys.h"
#include "tests/support/recordingcontroller.h"

namespace {

void AddPage(ImpoJob& job, int groupId, const wxString& path, int pageNumber, int key)
{
    SourcePage page = SourcePage::SourcePageForFile(path, pageNumber);
    page.Include(key);
    job.GetSources().InsertPage(page, groupId, -1);
}

TEST(ImpoJob, NewJobHasOneImpositionWithTwoColumns)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    const ImpoList& list = job.GetImpositions();
    ASSERT_EQ(list.GetCount(), 1);
    const Impo* impo = list.GetCurrentImpo();
    ASSERT_NE(impo, nullptr);
    EXPECT_EQ(impo->GetKey(), 0);
    EXPECT_EQ(impo->GetIndex(), 0);
    EXPECT_EQ(impo->GetRows(), 1);
    EXPECT_EQ(impo->GetColumns(), 2);
    EXPECT_FALSE(job.GetAutoFillCheck());
    EXPECT_EQ(job.GetJobMode(), JobMode::kQuick);
    EXPECT_TRUE(job.IsDetached());
    EXPECT_EQ(job.GetImpoName(0), impo->GetName());
    // The new job has one imposition, with key and index 0, so 7 finds nothing and gives an empty
    // name.
    EXPECT_EQ(job.GetImpoName(7), wxString());
}

TEST(ImpoJob, DetachedJobForwardsNothing)
{
    RecordingController controller;
    controller.parent = reinterpret_cast<wxWindow*>(&controller); // only compared
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    ASSERT_FALSE(job.IsDetached());
    job.RecordUndo("Edit");
    job.Changed(true, true);
    job.RefreshAllViews();
    EXPECT_EQ(controller.undoNames.size(), 1u);
    EXPECT_FALSE(controller.lastSaved);
    // ASSERT rather than EXPECT, because the next line indexes the first change and must not run
    // on an empty list.
    ASSERT_EQ(controller.changes.size(), 1u);
    EXPECT_EQ(controller.changes[0].flags, 0);
    EXPECT_TRUE(job.IsPreviewOn());
    EXPECT_EQ(job.GetParentWindow(), controller.parent);
    EXPECT_EQ(job.MakeDefaultName(true, true), "NONAME");

    const auto copy = job.Clone();
    EXPECT_FALSE(copy->IsDetached());
    // A clone of an attached job is attached too, so code that wants a silent copy has to detach
    // it itself.
    copy->SetDetached(true);
    copy->RecordUndo("Edit");
    copy->Changed(true, false);
    copy->RefreshAllViews();
    // These are still the counts left by the original job; the three calls on the detached copy
    // added nothing.
    EXPECT_EQ(controller.undoNames.size(), 1u);
    EXPECT_EQ(controller.changes.size(), 1u);
    EXPECT_EQ(controller.refreshCount, 1);
    EXPECT_FALSE(copy->IsPreviewOn());
    EXPECT_FALSE(copy->AreRulersShown());
    EXPECT_EQ(copy->GetParentWindow(), nullptr);
    EXPECT_EQ(copy->MakeDefaultName(true, true), wxString());
    EXPECT_FALSE(copy->ReadStripPage("/x.pdf"));
    // The detached state travels with a clone, so a copy of a copy does not start talking to the
    // controller again.
    EXPECT_TRUE(copy->Clone()->IsDetached());
    // The check thread still reaches the controller through its copy.
    EXPECT_EQ(copy->GetController(), &controller);
    controller.folders.Add("/in");
    wxArrayString folders;
    copy->CollectFolders(folders, 451);
    EXPECT_EQ(folders.size(), 1u);
}

TEST(ImpoJob, CloneWorksWithoutAController)
{
    ImpoJob job(kUnitInch, kUnitMillimetre, nullptr);
    const auto copy = job.Clone();
    EXPECT_TRUE(copy->IsDetached());
    EXPECT_EQ(copy->GetLengthUnit(), kUnitInch);
    EXPECT_EQ(copy->GetWidthUnit(), kUnitMillimetre);
    // The copied list and its impositions point back to a job, and those pointers must lead to the
    // copy. If they still led to the original, work on the copy would reach into the other job.
    EXPECT_EQ(copy->GetImpositions().GetJob(), copy.get());
    EXPECT_EQ(copy->GetImpositions().GetCurrentImpo()->GetJob(), copy.get());
}

// Every kind of field changed in the copy leaves the original as it was.
TEST(ImpoJob, CloneSharesNothing)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    job.GetSources().CreateGroup(0);
    AddPage(job, 0, "/src/a.pdf", 1, 0);
    job.GetSources().GetRegistry().AddWithStamp("/src/a.pdf", 1, 10, 20);
    ImpoList& list = job.GetImpositions();
    list.GetRegistry().AddWithStamp("/strip.pdf", 1, 1, 1);
    Impo& impo = *list.GetCurrentImpo();
    impo.GetMarks().SetOption(3755, true);
    impo.GetMarks().GetStrip().SetFileName("/strip.pdf");

    const auto copy = job.Clone();
    ImpoList& copyList = copy->GetImpositions();
    Impo& copied = *copyList.GetCurrentImpo();
    // If both names led to the same object, the comparisons at the end would say nothing about
    // copying, so the test stops here.
    ASSERT_NE(&copied, &impo);
    copied.SetName("Changed");
    // The grid grows from 1 by 2 to 3 by 3, which resizes the copy's gaps and positions before
    // single entries in them are changed.
    copied.SetGridSize(3, 3, false);
    copied.columnGaps[0].SetValue(9);
    copied.positions[0].SetPage(0, 5, true);
    copied.assignment.SetSheetCount(4);
    copied.GetMarks().SetOption(3755, false);
    copied.GetMarks().GetStrip().SetFileName("/other.pdf");
    copyList.SetRestrict(false);
    copyList.SetMaxBleed(1);
    copyList.GetRegistry().Clear();
    copyList.SetCurrentImpo(copyList.AddImpo(-1), false);
    copy->GetSources().GetGroup(0).GetPage(0).SetRotation(90);
    copy->GetSources().AddGroup();
    copy->GetSources().GetRegistry().Clear();
    // With the second argument true this also adds the common usage key to the copy's pages, which
    // is why the original's page is checked for that key below.
    copy->SetAutoFillCheck(true, true);
    copy->SetJobMode(3);
    copy->SetLengthUnit(kUnitInch);

    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurrentKey(), 0);
    EXPECT_NE(impo.GetName(), "Changed");
    EXPECT_EQ(impo.GetRows(), 1);
    EXPECT_EQ(impo.GetColumns(), 2);
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 0);
    // Compared with a freshly built position, so the test does not depend on which number stands
    // for an unset page.
    EXPECT_EQ(impo.positions[0].GetPageIndex(true), SheetPosition().GetPageIndex(true));
    EXPECT_EQ(impo.assignment.GetSheetCount(), 0);
    // Option 3755 is what HasTrimMarks reports. It was switched on before cloning and off in the
    // copy, so true here shows that the marks were copied.
    EXPECT_TRUE(impo.GetMarks().HasTrimMarks());
    EXPECT_EQ(impo.GetMarks().GetStrip().GetFileName(), "/strip.pdf");
    EXPECT_TRUE(list.GetRestrict());
    EXPECT_DOUBLE_EQ(list.GetMaxBleed(), 5.0);
    EXPECT_EQ(list.GetRegistry().GetCount(), 1);
    EXPECT_EQ(job.GetSources().GetGroupCount(), 1);
    EXPECT_EQ(job.GetSources().GetGroup(0).GetPage(0).GetRotation(), 0);
    EXPECT_FALSE(job.GetSources().GetGroup(0).GetPage(0).IsIncluded(kCommonUsageKey));
    EXPECT_EQ(job.GetSources().GetRegistry().GetCount(), 1);
    EXPECT_FALSE(job.GetAutoFillCheck());
    EXPECT_EQ(job.GetJobMode(), JobMode::kQuick);
    EXPECT_EQ(job.GetLengthUnit(), kUnitMillimetre);
    EXPECT_EQ(impo.GetJob(), &job);
}

TEST(ImpoJob, HandingBackItsOwnObjectsKeepsThem)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    PageSources* sources = &job.GetSources();
    // The new unique_ptr holds an address the job already owns. SetSources must notice this and
    // keep the object; an ordinary replacement would delete it and leave the job with a dangling
    // pointer. The list below is handed back the same way.
    job.SetSources(std::unique_ptr<PageSources>(sources));
    EXPECT_EQ(&job.GetSources(), sources);
    ImpoList* list = &job.GetImpositions();
    job.SetImpositions(std::unique_ptr<ImpoList>(list));
    EXPECT_EQ(job.GetImpositions().GetCount(), 1);
}

TEST(ImpoJob, AutoFillCheckAddsTheCommonKeyOnce)
{
    RecordingController controller;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    job.GetSources().CreateGroup(0);
    AddPage(job, 0, "/a.pdf", 1, 0);
    job.SetAutoFillCheck(true, false);
    EXPECT_TRUE(job.GetAutoFillCheck());
    // With the second argument false only the flag changes and the pages are left alone.
    EXPECT_FALSE(job.GetSources().IsKeyUsed(kCommonUsageKey));
    job.SetAutoFillCheck(true, true);
    job.SetAutoFillCheck(true, true);
    // Three calls have been made by now, but the controller has recorded two discards.
    EXPECT_EQ(controller.discardCount, 2);
    const auto& keys = job.GetSources().GetGroup(0).GetPage(0).GetUsageKeys();
    // The key was requested twice, so a count of 1 shows that including a key again does not store
    // it a second time.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kCommonUsageKey), 1);
    job.SetAutoFillCheck(false, true);
    EXPECT_FALSE(job.GetAutoFillCheck());
    // Switching the check off resets the flag but does not take the key back out of the pages.
    EXPECT_TRUE(job.GetSources().IsKeyUsed(kCommonUsageKey));
}

TEST(ImpoJob, QuickModeIsRefusedWhenTheJobDoesNotFit)
{
    struct Case {
        const char* what;
        void (*prepare)(ImpoJob&);
        bool allowed;
    };
    // Each row after the first breaks one condition of quick mode, so a failure names the
    // condition at fault. The lambdas capture nothing, which lets them convert to the plain
    // function pointer in Case.
    const Case cases[] = {
        {"plain", [](ImpoJob&) {}, true},
        {"two groups",
         [](ImpoJob& job) {
             job.GetSources().CreateGroup(0);
             job.GetSources().CreateGroup(1);
         },
         false},
        {"two impositions", [](ImpoJob& job) { job.GetImpositions().AddImpo(-1); }, false},
        {"auto-fill check", [](ImpoJob& job) { job.SetAutoFillCheck(true, false); }, false},
        {"bleed marks",
         [](ImpoJob& job) { job.GetImpositions().GetCurrentImpo()->GetMarks().SetOption(3757, true); }, false},
    };
    for (const Case& c : cases) {
        // A new job for each row keeps one row's changes from deciding the next row's result.
        ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
        c.prepare(job);
        EXPECT_EQ(job.CanSetJobMode(JobMode::kQuick), c.allowed) << c.what;
        // The conditions concern quick mode alone; modes 2, 3 and 4 accept every job in the table.
        for (int mode : {2, 3, 4})
            EXPECT_TRUE(job.CanSetJobMode(mode)) << c.what;
    }
}

TEST(ImpoJob, QuickModeKeepsOneImpositionAndSwitchesAutoFillOff)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    // A new job is already in quick mode, so it leaves that mode first and the switch below has
    // something to do.
    job.SetJobMode(2);
    ImpoList& list = job.GetImpositions();
    const int second = list.AddImpo(-1);
    list.SetCurrentImpo(second, false);
    list.GetCurrentImpo()->GetMarks().SetOption(3757, true);
    job.SetAutoFillCheck(true, true);
    job.SetJobMode(JobMode::kQuick);
    EXPECT_EQ(job.GetJobMode(), JobMode::kQuick);
    ASSERT_EQ(list.GetCount(), 1);
    // The current imposition is the one that survives, not the first: the list held two and the
    // second was current.
    EXPECT_EQ(list.GetCurrentKey(), second);
    EXPECT_FALSE(job.GetAutoFillCheck());
    EXPECT_FALSE(list.GetCurrentImpo()->GetMarks().HasBleedMarks());
    // Switching the mode lays the current imposition out again.
    EXPECT_TRUE(list.GetCurrentImpo()->IsLayoutValid());
}

TEST(ImpoJob, UnitsAreStoredOnly)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    const double before = job.GetImpositions().GetMaxBleed();
    job.SetLengthUnit(kUnitInch);
    job.SetWidthUnit(kUnitMillimetre);
    EXPECT_EQ(job.GetLengthUnit(), kUnitInch);
    // The number is kept as it is, without conversion: the 5.0 mark length below still reads 5.0
    // after the job goes from millimetres to inches.
    EXPECT_DOUBLE_EQ(job.GetImpositions().GetMaxBleed(), before);
    EXPECT_DOUBLE_EQ(job.GetImpositions().GetCurrentImpo()->GetMarks().GetCommonLength(), 5.0);
}

} // namespace
