/*
 * Works the sheet size palette as a user would and compares three holders of the same state: the
 * panel's fields, the current imposition and PageSize.ini in the fixture's data folder. A test
 * that needs known entries writes the file before it opens the palette, because the list is filled
 * from it at that point. An edit then goes from the field to the imposition with an undo step, and
 * a refresh brings the imposition's state back to the fields. That refresh runs on pending events,
 * so the helpers let these run before a test reads anything. The last test looks at the button
 * pictures alone.
 */
#include "palettes/sheetpalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "host/bridgebusygate.h"
#include "palettes/pagesizeentry.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "mainwindow/mainframe.h"
#include "palettes/sheetsizeimages.h"
#include "palettes/sheetsizepanel.h"
#include "palettes/sheetsizesdialog.h"
#include "tests/palettes/messageanswer.h"
#include "tests/palettes/palettefixture.h"
#include "tests/support/modaldriver.h"
#include "tests/support/scopedlocale.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/busygate.h"
#include "widgets/imagelookup.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/presetbar.h"
#include "widgets/spintext.h"
#include "widgets/zarovnani.h"

namespace {

class SheetPaletteTest : public PaletteFixture {
protected:
    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before a palette opened next reads it. Opening for output also drops what the
    // file held before.
    void WriteSizes(const std::string& text)
    {
        std::ofstream(m_dir.File("data/PageSize.ini")) << text;
    }
    // Reads the file back through the program's own reader and asks for millimetres. The vector
    // follows the order of the file, which the saving test relies on when it looks at the first
    // and last name.
    std::vector<NamedPageSize> FileSizes()
    {
        std::vector<NamedPageSize> sizes;
        ReadPageSizes(DataFolder() + "PageSize.ini", kUnitMillimetre, sizes);
        return sizes;
    }
    // Sets the three pointers the other helpers use, so it has to run before them and after
    // WriteSizes. It returns nothing because ASSERT_NE can only stand in a void function.
    void OpenPalette()
    {
        m_palette = Open(BuildSheetPalette);
        m_panel = ById<wxSheetSizePanel>(ControlId::kSheetSizePanel);
        ASSERT_NE(m_panel, nullptr);
        m_bar = m_panel->GetPresetBar();
    }
    // Looked up at each call instead of being kept, so a test reads the imposition that is current
    // at that moment, also after an undo.
    Impo& Current() { return *Controller().GetCurrentImpo(); }
    std::pair<double, double> SheetOfImpo()
    {
        double width = 0;
        double height = 0;
        Current().GetSheetSize(width, height);
        return {width, height};
    }
    // The start values of -1 are no possible sheet size, so a getter that sets nothing cannot pass
    // for a size of zero.
    std::pair<double, double> Shown()
    {
        double width = -1;
        double height = -1;
        m_panel->GetSheetSize(width, height);
        return {width, height};
    }
    // The user picks an entry from the combo's list.
    void Choose(const wxString& name)
    {
        wxComboBox* combo = m_bar->GetCombo();
        // The second argument makes the search tell upper from lower case.
        const int index = combo->FindString(name, true);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        combo->SetSelection(index);
        // Setting the selection from code sends no event, so the one a user's choice would send is
        // built by hand, with the index as its number, and given to the combo's handler.
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(chosen);
        Settle();
    }
    // Only fills in the name. The file is not touched until the save button is clicked.
    void TypeName(const wxString& name)
    {
        m_bar->GetCombo()->SetValue(name);
        Settle();
    }
    // The search is kept inside the palette, so a control with the same id in another window is
    // not clicked by mistake.
    void ClickButton(int id) { Click(wxWindow::FindWindowById(id, m_palette)); }

    // Null until OpenPalette has run. The toolkit owns these windows, so the tests never delete
    // them.
    wxPaletteFrame* m_palette = nullptr;
    wxSheetSizePanel* m_panel = nullptr;
    wxPresetBar* m_bar = nullptr;
};

// After the name come width, height, unit, read-only flag and four margins; units 1 and 3 are
// millimetres and inches. Wide is A4 lying on its side and ends after the flag, so it has no
// margins. Plain and Margins share one size and differ in the margins alone, which the matching
// test needs.
constexpr char kSizes[] = "[page sizes]\n"
                          "A4=210,297,1,1,5,5,5,5\n"
                          "Wide=297,210,1,0\n"
                          "Plain=320,450,1,0,0,0,0,0\n"
                          "Margins=320,450,1,0,10,10,10,10\n"
                          "Inches=8.5,11,3,0\n";

TEST_F(SheetPaletteTest, ControlsCarryTheirIdsAndShowTheImposition)
{
    WriteSizes(kSizes);
    OpenPalette();
    EXPECT_EQ(m_palette->GetId(), PaletteId::kSheetSizePalette);
    EXPECT_EQ(m_palette->GetName(), "frame");
    EXPECT_EQ(m_palette->GetKey(), "pagesize");
    EXPECT_EQ(m_palette->GetCaption(), LangText("SHEET/TITLE"));
    EXPECT_NE(ById<wxCheckBox>(ControlId::kManualSheetSize), nullptr);
    EXPECT_NE(ById<wxZarovnani>(ControlId::kSheetAlign), nullptr);
    EXPECT_NE(ById<SpinText>(ControlId::kSheetWidth), nullptr);
    EXPECT_NE(ById<SpinText>(ControlId::kSheetHeight), nullptr);
    EXPECT_NE(ById<wxBitmapButton>(wxSheetSizePanel::kEditButton), nullptr);
    // One for each line of kSizes, so the short Wide line counts as a full entry.
    EXPECT_EQ(m_bar->GetCount(), 5);
    // The refresh after building shows the imposition's sheet and minimum size.
    EXPECT_EQ(Shown(), SheetOfImpo());
    // The label is a heading, a line break and the size. Only its two ends are checked; the
    // figures between them are left open.
    EXPECT_TRUE(m_panel->GetMinSizeText()->GetLabel().StartsWith(LangText("SHEET/MINSIZE") + "\n"));
    EXPECT_TRUE(m_panel->GetMinSizeText()->GetLabel().EndsWith(" mm"));
}

TEST_F(SheetPaletteTest, AClickOnTheAlignmentMovesTheLayoutOnTheSheetAsOneUndoStep)
{
    // The chooser belongs to the full mode.
    Controller().SetJobMode(JobMode::kFull, false);
    Settle();
    OpenPalette();
    auto* chooser = ById<wxZarovnani>(ControlId::kSheetAlign);
    // Makes sure that the chooser found by its id is the one in this palette, since the clicks
    // below would otherwise test another window.
    ASSERT_EQ(wxGetTopLevelParent(chooser), m_palette);
    ASSERT_TRUE(chooser->IsShownOnScreen());
    const int steps = UndoCount();
    // Button 3 is the top right corner, 7 the bottom left.
    const struct {
        // The values follow from the button's place in a grid of three by three: the column is
        // (button - 1) % 3 and the row (button - 1) / 3. Button 7 gives 6 % 3 = 0 and 6 / 3 = 2,
        // so left and bottom.
        int button;
        int horizontal;
        int vertical;
    } cases[] = {{3, 2, 0}, {7, 0, 2}, {5, 1, 1}};
    int step = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click(chooser->GetButton(c.button));
        EXPECT_EQ(Current().sheetAlignH, c.horizontal);
        EXPECT_EQ(Current().sheetAlignV, c.vertical);
        EXPECT_EQ(chooser->GetSelection(), c.button) << "the refresh shows the choice";
        // Counted from before the first click, so a click that records nothing fails here, and so
        // does one that records twice.
        EXPECT_EQ(UndoCount(), steps + ++step);
        EXPECT_EQ(LastUndoName(), LangText("UNDO/SHEETALIGN"));
    }
}

TEST_F(SheetPaletteTest, TypedSizeGoesToTheImpositionAsOneUndoStep)
{
    OpenPalette();
    const int steps = UndoCount();
    Type(m_panel->GetWidthField(), "400");
    Type(m_panel->GetHeightField(), "300");
    EXPECT_EQ(SheetOfImpo(), std::make_pair(400.0, 300.0));
    // Typing a size also ends the automatic sheet size, with no click on the manual box.
    EXPECT_FALSE(Current().IsAutoSheetSize());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SHEETSIZE"));
    // Two fields were left, so there are two steps: one for each field, not one for each key
    // pressed.
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_FALSE(m_panel->IsPortrait());

    // Choosing portrait exchanges width and height before the imposition takes them.
    ClickButton(ControlId::kSheetPortrait);
    EXPECT_TRUE(m_panel->IsPortrait());
    EXPECT_EQ(SheetOfImpo(), std::make_pair(300.0, 400.0));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SHEETSIZE"));
    // A typed size sets the orientation it has.
    Type(m_panel->GetWidthField(), "500");
    // Only the width changes: 300 x 400 becomes 500 x 400. The width is now the longer side, so
    // the portrait set by the button gives way to landscape.
    EXPECT_EQ(SheetOfImpo(), std::make_pair(500.0, 400.0));
    EXPECT_FALSE(m_panel->IsPortrait());

    // Undo brings the panel back through the refresh.
    Controller().Undo();
    Settle();
    // One undo takes back the typed 500 and nothing before it, so the size from the portrait click
    // returns together with its orientation.
    EXPECT_EQ(Shown(), std::make_pair(300.0, 400.0));
    EXPECT_TRUE(m_panel->IsPortrait());
}

// A sheet longer than a page can be, from an older job file, is shown as the job holds it:
// shown cut to the limit, the field said a size the job did not have.
TEST_F(SheetPaletteTest, AHugeSheetIsShownAsTheJobHoldsIt)
{
    OpenPalette();
    // Set directly in the imposition, because typing 6000 would be refused by the field. Nothing
    // tells the panel about such a change, so the refresh after it is needed.
    Current().sheetRect = DRect(0, 0, 6000, 5000);
    Refresh();
    const auto [width, height] = Shown();
    EXPECT_EQ(width, 6000);
    EXPECT_EQ(height, 5000);
}

TEST_F(SheetPaletteTest, ChoosingShowsTheEntryAsStoredMatchingKeepsTheOrientation)
{
    WriteSizes(kSizes);
    OpenPalette();
    // Portrait is pressed first so that the choice of Wide has an orientation to override.
    ClickButton(ControlId::kSheetPortrait);
    Choose("Wide");
    EXPECT_EQ(Shown(), std::make_pair(297.0, 210.0));
    EXPECT_FALSE(m_panel->IsPortrait());
    EXPECT_EQ(SheetOfImpo(), std::make_pair(297.0, 210.0));

    // Typed in portrait, the same entry is found by its size either way and stays portrait.
    Type(m_panel->GetWidthField(), "210");
    Type(m_panel->GetHeightField(), "297");
    m_panel->FindMatchingEntry(true);
    // 210 x 297 is A4 as stored and also Wide turned round. Whichever of them is found, the panel
    // has to keep the size as it was typed.
    EXPECT_EQ(Shown(), std::make_pair(210.0, 297.0));
    EXPECT_TRUE(m_panel->IsPortrait());
}

TEST_F(SheetPaletteTest, MatchingPrefersTheEntryWithTheSameMargins)
{
    WriteSizes(kSizes);
    OpenPalette();
    // Plain and Margins are both 320 x 450, so the size alone cannot decide. Margins of 10 lead to
    // the one entry, the default margins further down to the other.
    m_panel->SetMargins(Margins(10, 10, 10, 10));
    Type(m_panel->GetWidthField(), "320");
    Type(m_panel->GetHeightField(), "450");
    const int found = m_panel->FindMatchingEntry(false);
    EXPECT_EQ(m_bar->GetString(found), "Margins");
    m_panel->SetMargins(Margins());
    EXPECT_EQ(m_bar->GetString(m_panel->FindMatchingEntry(false)), "Plain");
    // No entry of that size: the count of entries.
    Type(m_panel->GetWidthField(), "111");
    // The result is then one past the last index, so a caller has to compare it with the count
    // before using it as an index.
    EXPECT_EQ(m_panel->FindMatchingEntry(false), m_bar->GetCount());
}

TEST_F(SheetPaletteTest, SavingStoresNewEntriesWithoutMarginsAndOverwritesWithThePanels)
{
    WriteSizes(kSizes);
    OpenPalette();
    // Margins that no entry in the file has, so that they would be noticed if the new entry took
    // them over.
    m_panel->SetMargins(Margins(3, 3, 3, 3));
    Type(m_panel->GetWidthField(), "100");
    Type(m_panel->GetHeightField(), "150");
    TypeName("Card");
    ClickButton(wxPresetBar::kSaveId);
    std::vector<NamedPageSize> sizes = FileSizes();
    // The five entries of kSizes and Card.
    ASSERT_EQ(sizes.size(), 6u);
    auto card = std::find_if(sizes.begin(), sizes.end(), [](const auto& s) { return s.name == "Card"; });
    ASSERT_NE(card, sizes.end());
    EXPECT_EQ(card->entry.width, 100);
    EXPECT_TRUE(card->entry.margins.IsEqual(Margins()));
    EXPECT_FALSE(card->entry.readOnly);
    // Selected, and marked as differing: the panel's margins are not the new entry's.
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "Card*");
    // The file is rewritten in the bar's sorted order.
    EXPECT_EQ(sizes.front().name, "A4");
    // In sorted order the names run A4, Card, Inches, Margins, Plain, Wide, while kSizes has Wide
    // in second place.
    EXPECT_EQ(sizes.back().name, "Wide");

    Choose("Plain");
    m_panel->SetMargins(Margins(7, 7, 7, 7));
    Type(m_panel->GetWidthField(), "330");
    // The plain name is typed before saving, since a shown name can carry the star that marks a
    // difference, as with Card above.
    TypeName("Plain");
    ClickButton(wxPresetBar::kSaveId);
    // The new vector replaces the old one, which ends the use of the iterator card; plain is
    // therefore searched for afresh.
    sizes = FileSizes();
    auto plain = std::find_if(sizes.begin(), sizes.end(), [](const auto& s) { return s.name == "Plain"; });
    ASSERT_NE(plain, sizes.end());
    EXPECT_EQ(plain->entry.width, 330);
    // An existing entry takes the panel's margins as well as its size, unlike a new one, which
    // starts without margins.
    EXPECT_TRUE(plain->entry.margins.IsEqual(Margins(7, 7, 7, 7)));
}

TEST_F(SheetPaletteTest, ANameTheFileCannotHoldIsRefused)
{
    WriteSizes(kSizes);
    OpenPalette();
    Type(m_panel->GetWidthField(), "100");
    TypeName("a/b");
    // Has to exist before the click, because the message box opens while the click is being
    // handled and needs its answer there.
    MessageAnswer answer(kAnswerOk);
    ClickButton(wxPresetBar::kSaveId);
    Settle();
    EXPECT_EQ(answer.Text(), LangText("SHEETDET/BADNAME"));
    // The count is unchanged, so the refused save added no entry to the file.
    EXPECT_EQ(FileSizes().size(), 5u);
}

TEST_F(SheetPaletteTest, AFailedWriteIsReported)
{
    WriteSizes(kSizes);
    OpenPalette();
    // A folder where the file should be: the temporary file cannot replace it.
    std::filesystem::remove(m_dir.File("data/PageSize.ini"));
    // The file has to go first, since a folder cannot be made under a name that a file holds. Both
    // steps come after the palette was opened, so its list was still read from a proper file.
    std::filesystem::create_directory(m_dir.File("data/PageSize.ini"));
    Type(m_panel->GetWidthField(), "100");
    TypeName("Card");
    MessageAnswer answer(kAnswerOk);
    ClickButton(wxPresetBar::kSaveId);
    Settle();
    EXPECT_EQ(answer.Text(), LangText("MSG/WRITEERROR"));
}

TEST_F(SheetPaletteTest, AThreeFieldEntryReadsAsWritableMillimetres)
{
    // The line ends after the unit. The missing flag has to read as writable and the missing
    // margins as none.
    WriteSizes("[page sizes]\nShort=100,200,1\n");
    OpenPalette();
    ASSERT_EQ(m_bar->GetCount(), 1);
    const auto* entry = dynamic_cast<PageSizeEntry*>(m_bar->GetClientData(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->readOnly);
    EXPECT_EQ(entry->unit, kUnitMillimetre);
    EXPECT_EQ(entry->width, 100);
    EXPECT_TRUE(entry->margins.IsEqual(Margins()));
}

TEST_F(SheetPaletteTest, RewriteUsesPointsUnderACommaLocale)
{
    WriteSizes(kSizes);
    OpenPalette();
    // Comes after OpenPalette, so the file is read before the switch, while typing and saving
    // happen under the comma locale.
    ScopedNumericLocale comma(kCommaLocale);
    if (!comma.IsActive())
        GTEST_SKIP() << "no comma locale on this machine";
    Type(m_panel->GetWidthField(), "100.5");
    TypeName("Half");
    ClickButton(wxPresetBar::kSaveId);
    std::ifstream file(m_dir.File("data/PageSize.ini"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Commas separate the fields, so a decimal comma would break the entry: 100,5 would read back
    // as a width of 100 and a height of 5.
    EXPECT_NE(text.find("Half=100.5,"), std::string::npos) << text;
    // Entries are held and written in the job's unit.
    EXPECT_NE(text.find("Inches=215.9,279.4,1,0,"), std::string::npos) << text;
}

TEST_F(SheetPaletteTest, ManualSwitchRecordsItsStep)
{
    OpenPalette();
    auto* manual = ById<wxCheckBox>(ControlId::kManualSheetSize);
    ASSERT_TRUE(Current().IsAutoSheetSize());
    // Aims near the left edge, where the box itself is drawn, since the middle of the control can
    // lie on its label.
    Click(manual, wxPoint(8, manual->GetSize().y / 2));
    EXPECT_FALSE(Current().IsAutoSheetSize());
    // The box says manual and the imposition says automatic, so the two values are opposites.
    EXPECT_TRUE(manual->GetValue());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/AUTOSHEET"));

}

// The field shows what the job holds: a side longer than a PDF page can have (14400 pt) is
// refused with a box, the field and the job keep the sheet they had, and nothing is recorded;
// the longest side itself is taken.
TEST_F(SheetPaletteTest, ASheetSideNoPdfCanHoldIsRefusedAndSaid)
{
    OpenPalette();
    auto* manual = ById<wxCheckBox>(ControlId::kManualSheetSize);
    Click(manual, wxPoint(8, manual->GetSize().y / 2));
    ASSERT_FALSE(Current().IsAutoSheetSize());
    auto* width = ById<SpinText>(ControlId::kSheetWidth);
    auto* height = ById<SpinText>(ControlId::kSheetHeight);
    Type(width, "420");
    Type(height, "297");
    ASSERT_EQ(SheetOfImpo(), (std::pair<double, double>{420, 297}));
    // Taken after the two accepted sizes, so in the loop any further step would come from a
    // refused one.
    const int steps = UndoCount();
    for (SpinText* field : {width, height}) {
        // 14400 pt are 200 inches, and 200 x 25.4 = 5080 mm. So 5080.01 lies just past the limit,
        // and 5080 is the last size accepted.
        for (const char* typed : {"6000", "5080.01", "99999999"}) {
            SCOPED_TRACE(typed);
            EXPECT_EQ(TypeAndReadBox(field, typed), LangText("MSG/SHEETABOVE"));
            EXPECT_EQ(SheetOfImpo(), (std::pair<double, double>{420, 297}));
            EXPECT_EQ(Shown(), SheetOfImpo());
            EXPECT_EQ(UndoCount(), steps);
        }
    }
    // An empty text means that no box came up.
    EXPECT_EQ(TypeAndReadBox(width, "5080"), wxString());
    EXPECT_EQ(SheetOfImpo(), (std::pair<double, double>{5080, 297}));
    EXPECT_EQ(Shown(), SheetOfImpo());
}

TEST_F(SheetPaletteTest, UnitChangeConvertsTheEntries)
{
    WriteSizes(kSizes);
    OpenPalette();
    Controller().SetLengthUnits(kUnitCentimetre);
    Settle();
    EXPECT_EQ(m_panel->GetUnit(), kUnitCentimetre);
    // Fetched after the change and found by name, so the test holds whether the bar converts its
    // entries in place or makes new ones.
    const auto* entry = dynamic_cast<PageSizeEntry*>(m_bar->GetClientData(m_bar->GetCombo()->FindString("A4")));
    ASSERT_NE(entry, nullptr);
    // 210 mm are 21 cm. The conversion is done in floating point, hence the small tolerance.
    EXPECT_NEAR(entry->width, 21, 1e-9);
    EXPECT_EQ(entry->unit, kUnitCentimetre);
}

// The edit button shows the dialog; OK reloads the list.
TEST_F(SheetPaletteTest, TheEditDialogReloadsTheListAfterOk)
{
    WriteSizes(kSizes);
    OpenPalette();
    bool shown = false;
    // Registered before the button is pressed, because the press does not return while the dialog
    // is open. The free ClickButton is written with :: since the fixture's own method of that name
    // hides it.
    WhenModal([&](wxDialog& dialog) {
        shown = dynamic_cast<SheetSizesDialog*>(&dialog) != nullptr;
        KeepShot(ShootWindow(&dialog), "sheetsizesdialog-from-palette.png");
        ::ClickButton(dialog, DialogId::kOk);
    });
    // The bar's list in memory differs from the file until the reload.
    m_bar->Delete(0);
    const int abandoned = AbandonedModalCount();
    // Pressed outside the toolkit's yield, in which a modal loop would not see its driver.
    wxWindow* edit = wxWindow::FindWindowById(wxSheetSizePanel::kEditButton, m_palette);
    wxCommandEvent press(wxEVT_BUTTON, edit->GetId());
    press.SetEventObject(edit);
    // The handler runs inside this call, so the dialog has been opened and closed again once it
    // returns.
    edit->GetEventHandler()->ProcessEvent(press);
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(AbandonedModalCount(), abandoned);
    // One entry was deleted from the bar above, so five entries with A4 in front can only come
    // from reading the file again.
    ASSERT_EQ(m_bar->GetCount(), 5);
    EXPECT_EQ(m_bar->GetString(0), "A4");
}

// A message box of a window that holds the busy state shows inside it instead of answering
// Cancel unseen.
TEST_F(SheetPaletteTest, MessagesShowInsideAHeldBusyState)
{
    BridgeBusyGate gate;
    // The gate is a local object, so the one installed before is kept and put back at the end;
    // otherwise a pointer to a dead object would stay installed.
    BusyGate* previous = BusyGate::Get();
    BusyGate::Install(&gate);
    {
        // The inner block ends both holds before the gate is tried again below.
        BusyGateHold hold;
        ASSERT_TRUE(hold.IsHeld());
        // A second hold inside the first has to succeed too, so actions that hold the gate can
        // call each other.
        BusyGateHold second;
        EXPECT_TRUE(second.IsHeld());
        MessageAnswer answer(kAnswerOk);
        wxMsgDialog box(m_frame, 3, false, kAnswerOk | kAnswerCancel, "text", "title");
        EXPECT_EQ(box.ShowModal(), kAnswerOk);
        // The count shows that the box really came up and was answered, which the return value
        // alone would not prove.
        EXPECT_EQ(answer.Count(), 1);
    }
    // Released: a later action enters as before.
    EXPECT_TRUE(gate.Enter());
    gate.Leave();
    BusyGate::Install(previous);
}

TEST_F(SheetPaletteTest, Screenshot)
{
    WriteSizes(kSizes);
    OpenPalette();
    // A4 is 210 x 297, so choosing it leaves the portrait button pressed for the colour check
    // below.
    Choose("A4");
    m_palette->Raise();
    WaitUntilPlaced(m_palette);
    const wxImage shot = ShootWindow(m_palette);
    KeepShot(shot, "sheetpalette.png");
    // The pressed portrait button is drawn on its darker ground.
    const wxRect button = ById<wxBitmapButton>(ControlId::kSheetPortrait)->GetScreenRect();
    const wxPoint at = m_palette->ScreenToClient(button.GetPosition()) + wxPoint(1, 1);
    // Fatal on purpose, since reading a pixel outside the image has no valid result.
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(at));
    EXPECT_EQ(PixelAt(shot, at.x, at.y), wxColour(170, 190, 220));
}

TEST(SheetSizeImagesTest, EachPictureHasTheButtonSizeAndItsGround)
{
    // Has to run before the lookups, which find the pictures by the names registered here.
    AddSheetSizeImages();
    for (const char* name : {"IDB_PORTRAIT", "IDB_LANDSCAPE", "IDB_EDITPAGE"}) {
        SCOPED_TRACE(name);
        const wxImage plain = LookupImage(name);
        // The picture for the pressed state goes by the same name with a D added.
        const wxImage pressed = LookupImage(wxString(name) + "D");
        ASSERT_EQ(plain.GetSize(), wxSize(kSheetSizeButtonSide, kSheetSizeButtonSide));
        ASSERT_EQ(pressed.GetSize(), plain.GetSize());
        // The normal picture is transparent at its corner, so the button's own ground shows
        // through. The pressed one brings its ground along, in the colour that the screenshot test
        // finds on screen.
        EXPECT_EQ(plain.GetAlpha(0, 0), 0);
        EXPECT_EQ(PixelAt(pressed, 0, 0), wxColour(170, 190, 220));
        // The sheet's paper is in the middle of every picture.
        EXPECT_EQ(PixelAt(plain, 9, 9), *wxWHITE);
    }
    // These two pixels tell the shapes apart: the upright sheet has a dark pixel at x = 4, and the
    // one lying on its side leaves (3, 3) empty.
    EXPECT_EQ(PixelAt(LookupImage("IDB_PORTRAIT"), 4, 9), wxColour(60, 60, 60));
    EXPECT_EQ(LookupImage("IDB_LANDSCAPE").GetAlpha(3, 3), 0);
}

} // namespace
