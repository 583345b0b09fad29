/*
 * Tests the dialog that edits the named sheet sizes, from reading PageSize.ini to writing it back.
 * Most tests show it without a modal loop, on a file in a temporary folder, and then click and
 * type in it. Those about closing it leave it hidden, register an action with WhenModal and call
 * ShowModal, which returns once that action has ended the dialog. Edits stay in the dialog's list
 * until OK writes them. A message box needs its MessageAnswer in place before the step that opens
 * it.
 */
#include "palettes/sheetsizesdialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "dialogs/dialogids.h"
#include "foundation/langtext.h"
#include "palettes/pagesizeentry.h"
#include "palettes/paletteids.h"
#include "tests/palettes/messageanswer.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/msgdialog.h"
#include "widgets/spintext.h"

namespace {

// Mixes three units so that loading has to convert: Letter is in inches, and Proof, in
// centimetres, comes out as 210 x 297 mm. A4 and A5 are read-only, the other two writable.
constexpr char kSizesText[] = "[page sizes]\n"
                          "A4=210,297,1,1,5,5,5,5\n"
                          "A5=148,210,1,1\n"
                          "Letter=8.5,11,3,0,0.25,0.25,0.25,0.25\n"
                          "Proof=21,29.7,2,0,1,1,1,1\n";

class SheetSizesDialogTest : public WidgetFrameTest {
protected:
    // The language comes first, since the tests compare box texts with LangText. Remembered
    // answers are cleared so that a choice kept from an earlier test cannot decide a box here.
    SheetSizesDialogTest()
    {
        LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
        wxMsgDialog::ClearRemembered();
    }
    // The order matters: waiting actions refer to this fixture and the dialog's controls, so they
    // are dropped before the dialog is destroyed. The last step lets events still pending run
    // while the frame exists.
    ~SheetSizesDialogTest() override
    {
        CancelModalActions();
        m_dialog.reset();
        Settle();
    }

    // Ends with a slash because the file name is appended to it directly.
    wxString DataFolder() const { return wxString::FromUTF8(dir.Path().string()) + "/"; }
    void WriteFile(const std::string& text) { std::ofstream(dir.File("PageSize.ini")) << text; }
    std::vector<NamedPageSize> FileSizes()
    {
        std::vector<NamedPageSize> sizes;
        ReadPageSizes(DataFolder() + "PageSize.ini", kUnitMillimetre, sizes);
        return sizes;
    }

    // Builds the dialog and collects its controls. An empty folder stands for the test's own one,
    // and shown is false where the test calls ShowModal itself. Call it once in a test, as the
    // fields are added to the same vector.
    SheetSizesDialog& Open(const wxString& folder = wxString(), bool shown = true)
    {
        m_dialog = std::make_unique<SheetSizesDialog>(Frame(), PaletteId::kSheetSizesDialog, "Sheet sizes",
                                                      kUnitMillimetre, folder.empty() ? DataFolder() : folder);
        // The controls are told apart by their type. The fields keep the order of the dialog's
        // children, on which the numbers of the Field enum depend.
        for (wxWindow* child : m_dialog->GetChildren()) {
            if (auto* field = dynamic_cast<SpinText*>(child))
                fields.push_back(field);
            if (auto* found = dynamic_cast<wxListBox*>(child))
                list = found;
            if (auto* box = dynamic_cast<wxCheckBox*>(child))
                readOnly = box;
        }
        name = dynamic_cast<wxTextCtrl*>(m_dialog->FindWindowByName("text"));
        // EXPECT instead of ASSERT, because this function returns a value and ASSERT needs a void
        // one.
        EXPECT_EQ(fields.size(), 6u);
        EXPECT_TRUE(list && readOnly && name);
        if (shown) {
            m_dialog->Move(30, 30);
            m_dialog->Show();
            WaitUntilPlaced(m_dialog.get());
        }
        return *m_dialog;
    }

    // Fields by their place: width, height, left, right, top, bottom.
    wxTextCtrl* Field(int index) const
    {
        // The text control that takes the typing is a child of the SpinText, so it has to be dug
        // out of the field first.
        for (wxWindow* child : fields[static_cast<size_t>(index)]->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                return text;
        }
        return nullptr;
    }
    double Value(int index) const
    {
        double value = -1;
        fields[static_cast<size_t>(index)]->GetValue(value);
        return value;
    }
    void ClickRow(int row)
    {
        // The height of a row is the list's height divided by the rows that fit, and the click
        // goes to the middle of the row: with 200 pixels and 10 rows, row 3 is clicked at 20 * 3 +
        // 10 = 70. The maximum with 1 avoids a division by zero. The list must not be scrolled.
        const int rowHeight = list->GetClientSize().y / std::max(1, list->GetCountPerPage());
        ClickAt(list, wxPoint(20, rowHeight * row + rowHeight / 2));
    }
    void Click(int id) { ClickAt(m_dialog->FindWindow(id)); }
    void ClickReadOnly() { ClickAt(readOnly, wxPoint(8, readOnly->GetSize().y / 2)); }
    wxArrayString Names() const { return list->GetStrings(); }
    bool DeleteEnabled() const { return m_dialog->FindWindow(PaletteId::kDeleteSheetSize)->IsEnabled(); }

    TempDir dir;
    std::vector<SpinText*> fields;
    wxListBox* list = nullptr;
    wxCheckBox* readOnly = nullptr;
    wxTextCtrl* name = nullptr;

private:
    // Owns the dialog and through it the controls, so the plain pointers above are valid only as
    // long as this is set.
    std::unique_ptr<SheetSizesDialog> m_dialog;
};

// Indexes into the fixture's fields. Inside a test, Field(...) still means the fixture's method,
// since the class scope is searched first.
enum Field { kWidth, kHeight, kLeft, kRight, kTop, kBottom };

TEST_F(SheetSizesDialogTest, LoadsSortedInItsUnitAndShowsTheFirst)
{
    WriteFile(kSizesText);
    Open();
    ASSERT_EQ(Names().size(), 4u);
    EXPECT_EQ(Names()[0], "A4");
    EXPECT_EQ(Names()[3], "Proof");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(name->GetValue(), "A4");
    EXPECT_DOUBLE_EQ(Value(kWidth), 210);
    EXPECT_DOUBLE_EQ(Value(kTop), 5);
    EXPECT_TRUE(readOnly->GetValue());

    ClickRow(3);
    EXPECT_EQ(name->GetValue(), "Proof");
    // 21 cm are 210 mm, and the margin of 1 cm below becomes 10 mm.
    EXPECT_NEAR(Value(kWidth), 210, 1e-9);
    EXPECT_NEAR(Value(kLeft), 10, 1e-9);
    EXPECT_FALSE(readOnly->GetValue());
    ClickRow(2);
    EXPECT_NEAR(Value(kHeight), 279.4, 1e-9);
}

// An empty list: ADD gives 0 x 0 without a name, which can be sized before it is named.
TEST_F(SheetSizesDialogTest, ANewEntryIsSizedThenNamed)
{
    // No file was written, so this also shows that a missing one gives an empty list.
    Open();
    EXPECT_TRUE(Names().empty());
    Settle();
    EXPECT_FALSE(DeleteEnabled());
    Click(PaletteId::kAddSheetSize);
    ASSERT_EQ(Names().size(), 1u);
    EXPECT_EQ(Names()[0], "");
    EXPECT_DOUBLE_EQ(Value(kWidth), 0);
    TypeAndLeave(Field(kWidth), "210");
    TypeAndLeave(Field(kHeight), "297");
    EXPECT_DOUBLE_EQ(Value(kWidth), 210);
    // Typed once the entry has a width, since margins have to leave a part of the sheet free.
    TypeAndLeave(Field(kLeft), "3");
    TypeAndLeave(name, "My A4");
    EXPECT_EQ(Names()[0], "My A4");
    EXPECT_DOUBLE_EQ(Value(kWidth), 210);
    EXPECT_DOUBLE_EQ(Value(kHeight), 297);
    EXPECT_DOUBLE_EQ(Value(kLeft), 3);
}

TEST_F(SheetSizesDialogTest, MarginsMustLeaveSomethingOfTheSheet)
{
    WriteFile(kSizesText);
    Open();
    ClickRow(3); // Proof, 210 wide in millimetres, writable
    // The sheet is 210 wide, so 100 + 110 would leave nothing and is refused, while 100 + 109.99
    // leaves 0.01 and is taken.
    TypeAndLeave(Field(kLeft), "100");
    TypeAndLeave(Field(kRight), "110");
    // Refused without a word: the fields show the entry again.
    EXPECT_DOUBLE_EQ(Value(kRight), 10);
    EXPECT_DOUBLE_EQ(Value(kLeft), 100);
    TypeAndLeave(Field(kRight), "109.99");
    EXPECT_DOUBLE_EQ(Value(kRight), 109.99);
    // Going to another row and back fills the fields from the entry again, which shows that the
    // margins were stored and not just left standing in the fields.
    ClickRow(0);
    ClickRow(3);
    EXPECT_DOUBLE_EQ(Value(kLeft), 100);
    EXPECT_DOUBLE_EQ(Value(kRight), 109.99);
}

TEST_F(SheetSizesDialogTest, ReadOnlyEntriesAreNeitherChangedNorDeleted)
{
    WriteFile(kSizesText);
    Open();
    {
        MessageAnswer answer(wxID_OK);
        TypeAndLeave(Field(kWidth), "300");
        // The box may come up only after TypeAndLeave has returned, so the test waits for the
        // answer to be counted.
        EXPECT_TRUE(YieldUntil([&] { return answer.Count() == 1; }));
        EXPECT_EQ(answer.Text(), LangText("SHEETDET/NOCHANGE"));
    }
    EXPECT_DOUBLE_EQ(Value(kWidth), 210);
    {
        MessageAnswer answer(wxID_OK);
        Click(PaletteId::kDeleteSheetSize);
        EXPECT_EQ(answer.Text(), LangText("SHEETDET/NODELETE"));
    }
    EXPECT_EQ(Names().size(), 4u);

    // A copy is read-only too, until its box is cleared.
    Click(PaletteId::kAddSheetSize);
    EXPECT_EQ(Names().size(), 5u);
    EXPECT_TRUE(readOnly->GetValue());
    ClickReadOnly();
    TypeAndLeave(name, "A4 copy");
    TypeAndLeave(Field(kWidth), "200");
    EXPECT_EQ(list->GetStringSelection(), "A4 copy");
    EXPECT_DOUBLE_EQ(Value(kWidth), 200);
    // The margin was never typed, so it shows that ADD copied the selected A4.
    EXPECT_DOUBLE_EQ(Value(kTop), 5);
}

TEST_F(SheetSizesDialogTest, RenamingOntoAnotherName)
{
    WriteFile(kSizesText);
    Open();
    ClickRow(3); // Proof
    {
        // Cancelled: nothing changes.
        MessageAnswer answer(wxID_CANCEL);
        TypeAndLeave(name, "Letter");
        EXPECT_EQ(answer.Text(), LangText("SHEETDET/EXIST"));
    }
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(name->GetValue(), "Proof");
    {
        MessageAnswer answer(wxID_OK);
        TypeAndLeave(name, "Letter");
        EXPECT_EQ(answer.Count(), 1);
    }
    // The renamed entry took the place of the old Letter, so four entries become three.
    ASSERT_EQ(Names().size(), 3u);
    EXPECT_EQ(list->GetStringSelection(), "Letter");
    EXPECT_NEAR(Value(kWidth), 210, 1e-9); // the edited entry, not the replaced one
    {
        // A read-only entry's name is refused, and the read-only entry stays.
        MessageAnswer answer(wxID_OK);
        // The edited entry is called Letter by now. A5 is read-only, so this time the answer OK
        // does not replace anything.
        TypeAndLeave(name, "A5");
        EXPECT_EQ(answer.Text(), LangText("SHEETDET/READONLYNAME"));
    }
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_EQ(name->GetValue(), "Letter");
    {
        // A name the file would take as a path.
        MessageAnswer answer(wxID_OK);
        TypeAndLeave(name, "A4/2");
        EXPECT_EQ(answer.Text(), LangText("SHEETDET/BADNAME"));
    }
    EXPECT_EQ(list->GetStringSelection(), "Letter");
}

TEST_F(SheetSizesDialogTest, DeletingSelectsTheNext)
{
    WriteFile("[page sizes]\nA=1,1,1,0\nB=2,2,1,0\nC=3,3,1,0\n");
    Open();
    // C is the last row, so the selection falls back to B before it. Later A is deleted from the
    // first row, and B, which moves up into its place, is selected.
    ClickRow(2);
    Click(PaletteId::kDeleteSheetSize);
    EXPECT_EQ(list->GetStringSelection(), "B");
    EXPECT_EQ(name->GetValue(), "B");
    ClickRow(0);
    Click(PaletteId::kDeleteSheetSize);
    EXPECT_EQ(list->GetStringSelection(), "B");
    Click(PaletteId::kDeleteSheetSize);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    Settle();
    EXPECT_FALSE(DeleteEnabled());
}

// OK writes the list in its order in the dialog's unit; nothing else writes.
TEST_F(SheetSizesDialogTest, OkWritesCancelEscapeAndCloseDiscard)
{
    // A0 stands second in the file but is sorted to the front of the list, so it is the entry
    // selected and renamed below.
    WriteFile("[page sizes]\nLetter=8.5,11,3,0,0.25,0.25,0.25,0.25\nA0=841,1189,1,0\n");
    auto& dialog = Open(wxString(), false);
    for (const char* how : {"cancel", "escape", "close"}) {
        SCOPED_TRACE(how);
        WhenModal([this, how](wxDialog& shown) {
            TypeAndLeave(name, "Changed");
            if (wxString(how) == "cancel") {
                ClickButton(shown, DialogId::kCancel);
            } else if (wxString(how) == "close") {
                shown.Close();
            } else {
                PressEscape(shown);
            }
        });
        EXPECT_EQ(dialog.ShowModal(), DialogId::kCancel);
        ASSERT_EQ(FileSizes().size(), 2u);
        // The file still begins with Letter, its own order. Had it been written, the renamed entry
        // would stand first.
        EXPECT_EQ(FileSizes()[0].name, "Letter");
    }
    // No edit is needed here: it is the same dialog object, and the name typed in the earlier
    // rounds is still in its list.
    WhenModal([](wxDialog& shown) { ClickButton(shown, DialogId::kOk); });
    EXPECT_EQ(dialog.ShowModal(), DialogId::kOk);
    // In the list's order, in the dialog's unit.
    const auto sizes = FileSizes();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].name, "Changed");
    EXPECT_EQ(sizes[1].name, "Letter");
    std::ifstream in(dir.File("PageSize.ini"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 8.5 x 25.4 = 215.9, and the margins of 0.25 inch become 6.35 mm.
    EXPECT_NE(text.find("Letter=215.9,279.4,1,0,6.35,6.35,6.35,6.35"), std::string::npos) << text;
    // Whole numbers are written with a trailing point, so 841 stands in the file as 841. with
    // nothing after it.
    EXPECT_NE(text.find("Changed=841.,1189.,1,0,0.,0.,0.,0."), std::string::npos) << text;
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// A name the file cannot hold keeps the dialog open with that entry selected.
TEST_F(SheetSizesDialogTest, OkRefusesAnUnnamedEntry)
{
    WriteFile(kSizesText);
    auto& dialog = Open(wxString(), false);
    // The answer is made inside the action, just before OK, but has to live until the test is
    // over. The shared pointer lets both reach it and, unlike a captured unique_ptr, keeps the
    // lambda copyable.
    auto answer = std::make_shared<std::unique_ptr<MessageAnswer>>();
    WhenModal([this, answer](wxDialog& shown) {
        ClickRow(3);
        ClickButton(shown, PaletteId::kAddSheetSize);
        // Moves the selection to an entry with a name, so that the empty name found below shows
        // that OK went back to the entry it refused.
        ClickRow(3);
        *answer = std::make_unique<MessageAnswer>(wxID_OK);
        ClickButton(shown, DialogId::kOk);
        EXPECT_EQ((*answer)->Text(), LangText("SHEETDET/BADNAME"));
        EXPECT_TRUE(shown.IsModal());
        EXPECT_EQ(list->GetStringSelection(), "");
        EXPECT_EQ(name->GetValue(), "");
        ClickButton(shown, DialogId::kCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), DialogId::kCancel);
    EXPECT_EQ(FileSizes().size(), 4u);
}

TEST_F(SheetSizesDialogTest, AFailedWriteKeepsTheDialogOpen)
{
    // The folder does not exist, so the dialog opens with an empty list and the write on OK has to
    // fail.
    auto& dialog = Open(DataFolder() + "missing/", false);
    auto answer = std::make_shared<std::unique_ptr<MessageAnswer>>();
    WhenModal([this, answer](wxDialog& shown) {
        ClickButton(shown, PaletteId::kAddSheetSize);
        // The entry needs a valid name, or OK would stop at the name check and never reach the
        // write.
        TypeAndLeave(name, "A3");
        *answer = std::make_unique<MessageAnswer>(wxID_OK);
        ClickButton(shown, DialogId::kOk);
        EXPECT_EQ((*answer)->Text(), LangText("MSG/WRITEERROR"));
        // The dialog is still running after the failure, so what was entered is not lost.
        EXPECT_TRUE(shown.IsModal());
        ClickButton(shown, DialogId::kCancel);
    });
    EXPECT_EQ(dialog.ShowModal(), DialogId::kCancel);
}

TEST_F(SheetSizesDialogTest, Screenshot)
{
    WriteFile(kSizesText);
    auto& dialog = Open();
    dialog.Raise();
    Settle();
    const wxImage shot = ShootWindow(&dialog);
    EXPECT_TRUE(KeepShot(shot, "sheetsizesdialog.png"));
    // The selected row is drawn in the selection colour.
    const int selected = CountPixels(shot, &dialog, list,
                                     [](int red, int, int blue) { return blue > red + 80; }, 20);
    // A pixel counts as selected when its blue exceeds its red by more than 80. Asking for more
    // than 100 of them keeps a few stray pixels from passing for a selected row.
    EXPECT_GT(selected, 100);
    // Every field is wide enough for the largest sheet with its unit.
    const wxSize widest = Field(kWidth)->GetTextExtent("5080.000 mm");
    EXPECT_GE(Field(kWidth)->GetSize().x, widest.x);
}

} // namespace
