/*
 * Drives the preferences dialog with clicks, typed text and modal runs, and checks the controller
 * and the job behind it. Two ways of applying a choice are kept apart: the language and the number
 * of undo steps wait for OK, while units, start action, check boxes and the reset button act at
 * once. The tests open the dialog through the fixture's helper, which shows it over the main
 * window without blocking, and start a modal loop only where closing it matters.
 */
#include "dialogs/prefdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/tooltip.h>

#include "dialogs/dialogids.h"
#include "foundation/langtext.h"
#include "model/impolist.h"
#include "tests/dialogs/mainwindowfixture.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowshot.h"
#include "widgets/label.h"
#include "widgets/msgdialog.h"
#include "widgets/spintext.h"

namespace {

class PrefDialogTest : public MainWindowFixture {
protected:
    void WriteLanguageFile(const std::string& name, const std::string& text)
    {
        std::ofstream(programDir.File(name)) << text;
    }

    // English with its header, German without, and files that are not offered.
    void WriteLanguageFiles()
    {
        // Two entries should come of these: "EN - English" with the name from the header, and
        // plain "DE" from the file name alone. Trovane.lng has no language code and Other.lng does
        // not begin with Trovane, so neither is listed.
        WriteLanguageFile("TrovaneEN.lng", "* comment\n[lang=English]  \nOK=OK\n");
        WriteLanguageFile("TrovaneDE.lng", "OK=OK\n");
        WriteLanguageFile("Trovane.lng", "[lang=None]\n");
        WriteLanguageFile("Other.lng", "[lang=Other]\n");
        // Listed by the folder but cannot be opened.
        std::filesystem::create_symlink(programDir.File("missing"), programDir.File("TrovaneCZ.lng"));
    }

    std::unique_ptr<wxPrefDialog> Open()
    {
        // Shown without a modal loop, so the test goes on while the dialog is up; it lives as long
        // as the returned pointer.
        auto dialog = std::make_unique<wxPrefDialog>(&Main(), wxID_ANY, Controller(), LangText("PREF/TITLE"));
        ShowAt(*dialog);
        return dialog;
    }

    // The radio box reports a click on an item as the toolkit does.
    static void ChooseItem(wxRadioBox* box, int item)
    {
        // SetSelection() sends no event by itself, so one is built with the item number and
        // processed on the spot: the dialog's handler has run when this method returns.
        box->SetSelection(item);
        wxCommandEvent chosen(wxEVT_RADIOBOX, box->GetId());
        chosen.SetEventObject(box);
        chosen.SetInt(item);
        box->GetEventHandler()->ProcessEvent(chosen);
    }
};

TEST_F(PrefDialogTest, LanguageListFromTheProgramFolder)
{
    WriteLanguageFiles();
    Controller().SetLanguage("DE");
    // Starts at -1, so that a call that sets no selection is caught before the value is used as an
    // index.
    int selected = -1;
    const wxArrayString entries = wxPrefDialog::ListLanguages(ProgramFolder(), "DE", selected);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries.Index("EN - English"), wxNOT_FOUND);
    EXPECT_NE(entries.Index("DE"), wxNOT_FOUND);
    // The unreadable file shifts nothing: the selection is the German entry.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(entries[static_cast<size_t>(selected)], "DE");

    auto dialog = Open();
    auto* choice = ById<wxChoice>(*dialog, DialogId::kLanguage);
    EXPECT_EQ(choice->GetStringSelection(), "DE");

    // A code without an entry shows the first one.
    Controller().SetLanguage("FR");
    auto other = Open();
    EXPECT_EQ(ById<wxChoice>(*other, DialogId::kLanguage)->GetSelection(), 0);
}

TEST_F(PrefDialogTest, TheLanguageAndTheUndoStepsWaitForOk)
{
    WriteLanguageFiles();
    const int levels = Controller().GetUndoLevels();
    auto dialog = Open();
    auto* choice = ById<wxChoice>(*dialog, DialogId::kLanguage);
    choice->SetStringSelection("DE");
    wxTextCtrl* undoText = nullptr;
    // The one numeric field of the dialog.
    for (wxWindow* box : dialog->GetChildren()) {
        // The field sits one level down, inside a child of the dialog, so the children's children
        // are searched.
        for (wxWindow* child : box->GetChildren()) {
            if (auto* field = dynamic_cast<SpinText*>(child))
                undoText = TextOf(field);
        }
    }
    ASSERT_NE(undoText, nullptr);
    // Leaving the field corrects the text: 0 is raised to the minimum of 1, and 25.7 below is
    // rounded to 26.
    TypeAndLeave(undoText, "0");
    EXPECT_EQ(undoText->GetValue(), "1");
    TypeAndLeave(undoText, "25.7");
    EXPECT_EQ(undoText->GetValue(), "26");

    // Closed without OK, by the close box or Escape: neither is stored.
    dialog->Hide();
    // ShowModal() returns only when the dialog ends, so whatever ends it has to be arranged
    // beforehand.
    WhenModal([](wxDialog& shown) { shown.Close(); });
    EXPECT_EQ(dialog->ShowModal(), DialogId::kCancel);
    WhenModal([](wxDialog& shown) { PressEscape(shown); });
    EXPECT_EQ(dialog->ShowModal(), DialogId::kCancel);
    EXPECT_EQ(Controller().GetLanguage(), "EN");
    EXPECT_EQ(Controller().GetUndoLevels(), levels);

    // The same dialog runs a third time, its fields untouched since the edits, so OK now stores DE
    // and 26.
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    EXPECT_EQ(dialog->ShowModal(), DialogId::kOk);
    EXPECT_EQ(Controller().GetLanguage(), "DE");
    EXPECT_EQ(Controller().GetUndoLevels(), 26);
    EXPECT_EQ(AbandonedModalCount(), 0);
}

TEST_F(PrefDialogTest, UnitsConvertTheJobAtOnce)
{
    ASSERT_EQ(Job().GetLengthUnit(), kUnitMillimetre);
    const double bleed = Job().GetImpositions().GetMaxBleed();
    auto dialog = Open();
    auto* lengths = ById<wxRadioBox>(*dialog, DialogId::kLengthUnits);
    EXPECT_EQ(lengths->GetString(1), "cm");
    ChooseItem(lengths, 1);
    EXPECT_EQ(Controller().GetLengthUnits(), kUnitCentimetre);
    // A centimetre is ten millimetres, so a bleed of 5 mm has to read 0.5 cm: the number changes,
    // the length does not.
    EXPECT_NEAR(Job().GetImpositions().GetMaxBleed(), bleed / 10, 1e-9);
    EXPECT_FALSE(Controller().IsSaved()) << "the job is modified";
    // Not waiting for OK: the dialog closed any other way keeps it.
    dialog->Close();
    EXPECT_EQ(Controller().GetLengthUnits(), kUnitCentimetre);

    auto widths = Open();
    ChooseItem(ById<wxRadioBox>(*widths, DialogId::kWidthUnits), 3);
    EXPECT_EQ(Controller().GetWidthUnits(), kUnitPoint);
}

TEST_F(PrefDialogTest, UnitCodesWithoutAnItemShowTheFirstAndChangeNothing)
{
    // Units without an item of their own fall back to 0, the millimetre item; kUnitInch does so
    // although kUnitInchQuote has item 2.
    const struct {
        LengthUnit unit;
        int item;
    } cases[] = {{kUnitMillimetre, 0}, {kUnitCentimetre, 1}, {kUnitInchQuote, 2}, {kUnitInch, 0},
                 {kUnitPoint, 3},      {kUnitPointB, 0},     {kUnitFactor, 0},    {kUnitPercent, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(wxPrefDialog::UnitToItem(c.unit), c.item);
    }
    EXPECT_EQ(wxPrefDialog::ItemToUnit(2), kUnitInchQuote);
    // An item past the end of the box gives millimetres.
    EXPECT_EQ(wxPrefDialog::ItemToUnit(7), kUnitMillimetre);

    Job().SetLengthUnit(kUnitInch);
    auto dialog = Open();
    EXPECT_EQ(ById<wxRadioBox>(*dialog, DialogId::kLengthUnits)->GetSelection(), 0);
    // Item 0 is shown only because this unit has none; opening the dialog must not write that item
    // back into the job.
    EXPECT_EQ(Controller().GetLengthUnits(), kUnitInch);
}

TEST_F(PrefDialogTest, StartActionAndClosingChoicesApplyAtOnce)
{
    auto dialog = Open();
    ChooseItem(ById<wxRadioBox>(*dialog, DialogId::kStartAction), 3);
    EXPECT_EQ(Controller().GetStartAction(), 3);
    ChooseItem(ById<wxRadioBox>(*dialog, DialogId::kStartAction), 0);
    EXPECT_EQ(Controller().GetStartAction(), 0);

    auto* askSave = ById<wxCheckBox>(*dialog, DialogId::kAskSave);
    // The starting value is read rather than assumed, and the click has to reverse it whichever it
    // was.
    const bool asked = Controller().GetAskSaveOnClose();
    EXPECT_EQ(askSave->GetValue(), asked);
    ClickAt(askSave, wxPoint(8, askSave->GetSize().y / 2));
    EXPECT_EQ(Controller().GetAskSaveOnClose(), !asked);
    auto* closeAfter = ById<wxCheckBox>(*dialog, DialogId::kCloseAfterGenerate);
    const bool closes = Controller().GetCloseAfterGenerate();
    ClickAt(closeAfter, wxPoint(8, closeAfter->GetSize().y / 2));
    EXPECT_EQ(Controller().GetCloseAfterGenerate(), !closes);
}

TEST_F(PrefDialogTest, TheLabelSwitchesToolTips)
{
    Controller().SetToolTips(true);
    auto dialog = Open();
    auto* box = ById<wxCheckBox>(*dialog, DialogId::kToolTips);
    auto* label = ById<wxLabel>(*dialog, DialogId::kToolTipsLabel);
    EXPECT_TRUE(box->GetValue());
    // The label acts as part of the check box: from on, two clicks switch it off and on again, and
    // the setting follows each time.
    ClickAt(label);
    EXPECT_FALSE(box->GetValue());
    EXPECT_FALSE(Controller().GetToolTips());
    ClickAt(label);
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(Controller().GetToolTips());
    ClickAt(box, wxPoint(8, box->GetSize().y / 2));
    EXPECT_FALSE(Controller().GetToolTips());
    Controller().SetToolTips(true);
}

TEST_F(PrefDialogTest, ResetForgetsTheRememberedAnswers)
{
    {
        auto dialog = Open();
        EXPECT_FALSE(ById<wxButton>(*dialog, DialogId::kResetAnswers)->IsEnabled());
    }
    // Stored only after the first dialog is gone, because the button's state is checked in a newly
    // opened one.
    wxMsgDialog::SetRememberedAnswer(12, 1);
    auto dialog = Open();
    auto* reset = ById<wxButton>(*dialog, DialogId::kResetAnswers);
    ASSERT_TRUE(reset->IsEnabled());
    ClickAt(reset);
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0);
    EXPECT_FALSE(reset->IsEnabled());
}

TEST_F(PrefDialogTest, Screenshot)
{
    WriteLanguageFiles();
    // One remembered answer is enough to have the reset button enabled in the picture.
    wxMsgDialog::SetRememberedAnswer(12, 1);
    auto dialog = Open();
    Settle();
    const wxImage shot = ShootWindow(dialog.get());
    EXPECT_TRUE(KeepShot(shot, "prefdialog.png"));
    // The OK button stands right of the column, inside the dialog.
    auto* ok = ById<wxButton>(*dialog, DialogId::kOk);
    const wxRect okRect = ok->GetRect();
    EXPECT_LE(okRect.GetRight(), dialog->GetClientSize().x);
    EXPECT_GT(okRect.x, ById<wxRadioBox>(*dialog, DialogId::kLengthUnits)->GetRect().GetRight());
    // The length units' label is drawn: dark pixels in the box's top line.
    const int dark = CountPixels(shot, dialog.get(), ById<wxRadioBox>(*dialog, DialogId::kLengthUnits),
                                 [](int red, int, int) { return red < 100; }, 20);
    // Only the red channel is tested, below 100 of 255, which is enough to tell dark text from a
    // light ground.
    EXPECT_GT(dark, 20);
}

} // namespace
