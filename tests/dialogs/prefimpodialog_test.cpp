/*
 * Checks the dialog for the bleed limit of the job's impositions: a check box that turns the limit
 * on and a field for the largest bleed. Changes go straight into the job as undo steps, so the
 * tests compare job, undo count and controls after an action and expect closing to make no
 * difference. The last tests go through the functions that open this dialog and the preferences
 * dialog, and check that both respect the busy gate and refresh the palettes.
 */
#include "dialogs/prefimpodialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "dialogs/dialogids.h"
#include "dialogs/prefdialog.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "model/impolist.h"
#include "tests/dialogs/mainwindowfixture.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowshot.h"
#include "widgets/busygate.h"
#include "widgets/paletteframe.h"
#include "widgets/spintext.h"

namespace {

class PrefImpoDialogTest : public MainWindowFixture {
protected:
    std::unique_ptr<wxPrefImpoDialog> Open()
    {
        auto dialog = std::make_unique<wxPrefImpoDialog>(&Main(), wxID_ANY, Controller());
        ShowAt(*dialog);
        // Both pointers belong to the dialog just opened: they are null before Open() and valid
        // only while the returned dialog lives.
        restrict = ById<wxCheckBox>(*dialog, ControlId::kRestrict);
        bleed = ById<SpinText>(*dialog, ControlId::kMaxBleed);
        return dialog;
    }

    ImpoList& Impositions() { return Job().GetImpositions(); }

    wxCheckBox* restrict = nullptr;
    SpinText* bleed = nullptr;
};

TEST_F(PrefImpoDialogTest, ANewJobShowsTheLimitOn)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->GetTitle(), LangText("PREFIMPO/TITLE"));
    EXPECT_TRUE(Impositions().GetRestrict());
    EXPECT_DOUBLE_EQ(Impositions().GetMaxBleed(), 5.0);
    EXPECT_TRUE(restrict->GetValue());
    EXPECT_TRUE(bleed->IsEnabled());
}

TEST_F(PrefImpoDialogTest, UncheckingTheLimitGreysTheFieldWithOneUndoStep)
{
    auto dialog = Open();
    const int steps = Controller().GetUndoCount();
    ClickAt(restrict, wxPoint(8, restrict->GetSize().y / 2));
    EXPECT_FALSE(restrict->GetValue());
    EXPECT_FALSE(Impositions().GetRestrict());
    EXPECT_FALSE(bleed->IsEnabled());
    // The click turns the limit off and greys the field, yet counts as one step, so a single undo
    // takes both back.
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SETTING"));
    EXPECT_FALSE(Controller().IsSaved());

    // Undone like any option, and the dialog follows.
    Controller().Undo();
    // Gives the open dialog time to take over the restored values before its controls are read.
    Settle();
    EXPECT_TRUE(Impositions().GetRestrict());
    EXPECT_TRUE(restrict->GetValue());
    EXPECT_TRUE(bleed->IsEnabled());
}

TEST_F(PrefImpoDialogTest, TypedBleeds)
{
    auto dialog = Open();
    wxTextCtrl* text = TextOf(bleed);
    ASSERT_NE(text, nullptr);
    const int steps = Controller().GetUndoCount();
    TypeAndLeave(text, "2");
    EXPECT_DOUBLE_EQ(Impositions().GetMaxBleed(), 2.0);
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SETTING"));
    // The field's minimum.
    TypeAndLeave(text, "-3");
    // The typed -3 is held at 0. Only the first character of the text is checked, which leaves the
    // number of decimals open.
    EXPECT_DOUBLE_EQ(Impositions().GetMaxBleed(), 0.0);
    EXPECT_TRUE(text->GetValue().StartsWith("0"));
}

// Every change is applied at once: OK only closes, and closing any other way keeps them.
TEST_F(PrefImpoDialogTest, ClosingKeepsTheChanges)
{
    auto dialog = Open();
    ClickAt(restrict, wxPoint(8, restrict->GetSize().y / 2));
    // Open() has already shown the dialog; it is hidden so that ShowModal() can show it again as a
    // modal one.
    dialog->Hide();
    WhenModal([](wxDialog& shown) { shown.Close(); });
    dialog->ShowModal();
    EXPECT_FALSE(Impositions().GetRestrict());
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    EXPECT_EQ(dialog->ShowModal(), DialogId::kOk);
    EXPECT_FALSE(Impositions().GetRestrict());
    EXPECT_EQ(AbandonedModalCount(), 0);
}

TEST_F(PrefImpoDialogTest, Screenshot)
{
    auto dialog = Open();
    Settle();
    const wxImage shot = ShootWindow(dialog.get());
    EXPECT_TRUE(KeepShot(shot, "prefimpodialog.png"));
    // The check box's tick is drawn in the theme's selection colour, not grey.
    const int coloured = CountPixels(shot, dialog.get(), restrict,
                                     [](int red, int, int blue) { return std::abs(red - blue) > 60; });
    // Grey has nearly equal red and blue, so a difference above 60 marks a coloured pixel.
    EXPECT_GT(coloured, 10);
}

} // namespace

namespace {

// Another modal action is running.
class ClosedGate : public BusyGate {
public:
    bool Enter() override { return false; }
    // A refused Enter() must not be paired with a Leave(), so a call here fails the test.
    void Leave() override { ADD_FAILURE() << "left without entering"; }
};

// The main window's entries show their dialog only when no other modal action runs.
TEST_F(PrefImpoDialogTest, OpenersWaitForTheBusyState)
{
    ClosedGate closed;
    BusyGate::Install(&closed);
    // Both calls return false at the gate, before any modal loop, so no callback is arranged to
    // close a dialog.
    EXPECT_FALSE(ShowPrefImpoDialog(&Main(), Controller()));
    EXPECT_FALSE(ShowPrefDialog(&Main(), Controller()));
    BusyGate::Install(nullptr);

    // With the gate taken out the same calls succeed; each needs its own callback, arranged first,
    // to end its modal loop.
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    EXPECT_TRUE(ShowPrefImpoDialog(&Main(), Controller()));
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    EXPECT_TRUE(ShowPrefDialog(&Main(), Controller()));
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// A palette that counts the refreshes of its content.
class CountingPalette : public wxPaletteFrame {
public:
    CountingPalette(wxWindow* parent, PaletteController& controller)
        : wxPaletteFrame(parent, wxID_ANY, "count", "count", wxString(), 0, DockFloating, &controller, 0, false, 0,
                         false, 1)
    {
    }
    void RefreshContent() override { ++refreshes; }
    int refreshes = 0;
};

// What the dialogs changed shows in the palettes once they are closed.
TEST_F(PrefImpoDialogTest, OpenersRefreshThePalettesAfterwards)
{
    auto* palette = new CountingPalette(&Main(), Controller());
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    ASSERT_TRUE(ShowPrefImpoDialog(&Main(), Controller()));
    // Kept as the new baseline, so that the second dialog has to add refreshes of its own; exact
    // counts are left open.
    const int afterImpo = palette->refreshes;
    EXPECT_GT(afterImpo, 0);
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    ASSERT_TRUE(ShowPrefDialog(&Main(), Controller()));
    EXPECT_GT(palette->refreshes, afterImpo);
    palette->Destroy();
}

} // namespace
