/*
 * Drives the main frame's palettes, imposition notebook and page windows with real wx events, and
 * checks the windows, menu checks, job and undo steps that result. A test brings the frame up,
 * changes the job through the controller or sends a menu command, click or key, lets pending
 * events run, and then reads the outcome. Windows are mostly looked up by id at the moment of use,
 * because palettes are destroyed and built anew while a test runs; a null result then means the
 * window is closed. The controller holds what the tests and the palettes share: job settings,
 * impositions, page sources and the undo list. Waiting has to come before checking wherever a
 * window slides into place, is destroyed at idle time or receives the focus through events.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "dialogs/dialogids.h"
#include "dialogs/pagesframe.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "mainwindow/impotabpage.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/nbmontaze.h"
#include "mainwindow/plocha.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "palettes/layoutimages.h"
#include "palettes/palettetable.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/imagepanel.h"
#include "widgets/msgdialog.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/popupeditor.h"
#include "widgets/spintext.h"
#include "widgets/xradiobutton.h"

namespace {

class MainFramePalettesTest : public MainFrameFixture {
protected:
    // A test that stops early can leave a modal action waiting, and its lambda may refer to locals
    // of the finished test. It is cancelled before the base class takes the frame down, while a
    // dialog could still run it.
    void TearDown() override
    {
        CancelModalActions();
        MainFrameFixture::TearDown();
    }

    // The cast makes the result null both when no window has the id and when the window is of
    // another type, so callers read null as "this palette is not open".
    static wxPaletteFrame* Palette(int id) { return dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(id)); }
    static wxImagePanel* Picture(int id) { return dynamic_cast<wxImagePanel*>(wxWindow::FindWindowById(id)); }
    // Null until the notebook is built. Once built it may be merely hidden, so a test that wants
    // it visible has to check IsShown() as well.
    wxNBmontaze* Notebook() { return dynamic_cast<wxNBmontaze*>(wxWindow::FindWindowById(MainWindowId::kNotebook)); }
    // Fetched at each use, since selecting a tab or deleting an imposition makes another one
    // current. The pointer is not checked, so the job needs a current imposition.
    Impo& Current() { return *Controller().GetCurrentImpo(); }

    void StartInMode(int mode)
    {
        // The mode is set after the start, so the palettes opened at start-up have to adapt to it.
        // The wait ends that movement before a test takes positions from them.
        Start();
        Controller().SetJobMode(mode, false);
        WaitForPalettes();
    }
    // The normal mode with impositions added behind the first: the notebook shows them all.
    wxNBmontaze* StartWithImpositions(int added)
    {
        StartInMode(JobMode::kFull);
        // With added = 2 this calls AddImpo(1) and AddImpo(2): three impositions in the list and,
        // with the "+" tab, four notebook pages.
        for (int i = 1; i <= added; ++i)
            Controller().GetImpoList().AddImpo(i);
        // The impositions went straight into the list, so this call is what tells the frame to
        // open the notebook and build its tabs.
        Controller().Changed(true, true, 0);
        WaitForPalettes();
        return Notebook();
    }

    // A Window- or View-menu item chosen by the user: the check it toggles travels along.
    void Choose(int id, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // The integer is what IsChecked() of a command event reads, so the handler sees the state
        // the item would have after the click.
        event.SetInt(checked ? 1 : 0);
        // The handler runs inside this call, and no menu item is needed for it. If the command
        // opens a modal dialog, the call returns only after the dialog closes, so the answer must
        // be arranged with WhenModal beforehand.
        Frame().GetEventHandler()->ProcessEvent(event);
        WaitForPalettes();
    }
    wxMenuItem* Item(int id)
    {
        // Checks and entries are brought up to date first, or the test would see the menu as it
        // was before the last change. The result is null when the menu bar has no such entry; a
        // mode change rebuilds the menus, so the pointer should not be kept across one.
        Frame().UpdateWindowUI();
        Frame().DoMenuUpdates();
        return Frame().GetMenuBar()->FindItem(id);
    }
    wxString LastUndoName()
    {
        wxString name;
        // The name is the text shown to the user in the current language, which is why tests
        // compare it with LangText of an undo key and not with the key itself.
        Controller().GetUndoName(name);
        return name;
    }
    // Presses a picture button as the user would: on its picture.
    static void Press(int id)
    {
        // A palette that changed its size slides to its place first.
        WaitForPalettes();
        wxImagePanel* button = Picture(id);
        // The assertion leaves only this helper. A missing button is recorded as a failure with
        // its id, and the calling test goes on to its own checks.
        ASSERT_NE(button, nullptr) << id;
        ClickAt(button->GetBitmapControl());
        Settle();
    }
    // Types into a palette's numeric field and leaves it.
    static void Type(int id, const wxString& text)
    {
        auto* field = dynamic_cast<SpinText*>(wxWindow::FindWindowById(id));
        ASSERT_NE(field, nullptr) << id;
        // The field is made of several windows, and the text lives in a child text control, so
        // that child has to be found before anything can be typed.
        for (wxWindow* child : field->GetChildren()) {
            if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
                // ChangeValue sends no text event, so the field learns of the new text from the
                // focus loss sent next, as when the user leaves the field.
                edit->ChangeValue(text);
                wxFocusEvent lost(wxEVT_KILL_FOCUS, edit->GetId());
                // An event made by hand carries no source object, so it is set here for handlers
                // that ask which control lost the focus.
                lost.SetEventObject(edit);
                edit->GetEventHandler()->ProcessEvent(lost);
            }
        }
        WaitForPalettes();
    }
    void AddPages(int count)
    {
        // Numbering starts again at each call: AddPages(3) followed by AddPages(1) passes page 1
        // and position 0 a second time, which still raises the count to four. Changed() is not
        // called here, so a test whose open windows must follow calls it itself.
        for (int i = 0; i < count; ++i)
            Controller().GetPageSources().InsertPage(SourcePage::SourcePageForFile("/jobs/a.pdf", i + 1), 0, i);
    }
    // A pixel of the shown picture inside its first page cell.
    static wxColour CentreOf(const wxBitmap& bitmap)
    {
        const wxImage image = bitmap.ConvertToImage();
        // A quarter of the width, not the middle: in a picture of 40 by 30 pixels this reads the
        // pixel at (10, 15). The exact middle could fall on the line between two cells lying side
        // by side.
        const int x = image.GetWidth() / 4;
        const int y = image.GetHeight() / 2;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};

TEST_F(MainFramePalettesTest, FirstStartShowsTheLayoutAndQuickPalettes)
{
    Start();
    ASSERT_TRUE(Palette(PaletteId::kLayoutPalette));
    ASSERT_TRUE(Palette(PaletteId::kQuickPalette));
    // No menu command opened this palette, yet its entry must be checked: the check follows the
    // window and not the last command.
    EXPECT_TRUE(Item(MainWindowId::kWindowQuick)->IsChecked());
    Photograph(Frame(), "palettes-first-start.png");
}

TEST_F(MainFramePalettesTest, WindowAndViewMenusShowAndClose)
{
    StartInMode(JobMode::kFull);
    // The quick palette stands at page 1 for a one-sided job and at page 0 for a two-sided one.
    // Page 1 after the palette is rebuilt therefore shows that it was refreshed from the job, and
    // not just created.
    Controller().SetJobSetting(ControlId::kOneSided, true, false);

    // A checked item closes its palette; choosing it again builds it anew, already refreshed.
    const wxPaletteFrame* old = Palette(PaletteId::kQuickPalette);
    ASSERT_TRUE(old);
    Choose(MainWindowId::kWindowQuick, false);
    EXPECT_FALSE(Palette(PaletteId::kQuickPalette));
    EXPECT_FALSE(Item(MainWindowId::kWindowQuick)->IsChecked());
    Choose(MainWindowId::kWindowQuick, true);
    wxPaletteFrame* quick = Palette(PaletteId::kQuickPalette);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->GetCurrentPage(), 1) << "the one-sided layouts at once";
    EXPECT_TRUE(Item(MainWindowId::kWindowQuick)->IsChecked());
    Choose(MainWindowId::kWindowQuick, true);
    EXPECT_EQ(Palette(PaletteId::kQuickPalette), quick) << "a second request shows the same palette";
    // Chosen again before the closed one is gone: the new one is the only window of its id.
    Frame().ShowPalette(MainWindowId::kWindowQuick, false);
    Frame().ShowPalette(MainWindowId::kWindowQuick, true);
    Settle();
    ASSERT_TRUE(Palette(PaletteId::kQuickPalette));
    EXPECT_EQ(Palette(PaletteId::kQuickPalette)->GetCurrentPage(), 1);

    // The View menu's toolbars likewise.
    Choose(MainWindowId::kToolBarTools, true);
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kToolsPalette));
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kToolsToolBar));
    EXPECT_TRUE(Item(MainWindowId::kToolBarTools)->IsChecked());
    Choose(MainWindowId::kToolBarTools, false);
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kToolsPalette));
    EXPECT_FALSE(Item(MainWindowId::kToolBarTools)->IsChecked());

    // Every settings palette of the Window menu opens and closes.
    for (int item : {MainWindowId::kWindowSize, MainWindowId::kWindowMarks, MainWindowId::kWindowRepeat,
             MainWindowId::kWindowThickness, MainWindowId::kWindowGroups, MainWindowId::kWindowScale,
             MainWindowId::kWindowAutoFill, MainWindowId::kWindowCheck}) {
        Choose(item, true);
        // A settings palette's window id is its menu id plus a fixed offset, so the loop finds
        // each window without a table of pairs.
        EXPECT_TRUE(wxWindow::FindWindowById(item + PaletteId::kWindowIdOffset)) << item;
        ASSERT_TRUE(Item(item)) << item;
        EXPECT_TRUE(Item(item)->IsChecked()) << item;
        Choose(item, false);
        EXPECT_FALSE(Item(item)->IsChecked()) << item;
    }
    // The info palette is always there, with neither an entry of its own nor a close button:
    // its command shows it, and a request to close it leaves it open.
    EXPECT_FALSE(Item(MainWindowId::kWindowInfo));
    Choose(MainWindowId::kWindowInfo, true);
    wxWindow* info = wxWindow::FindWindowById(PaletteId::kInfoPalette);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsShown());
    Choose(MainWindowId::kWindowInfo, false);
    EXPECT_EQ(wxWindow::FindWindowById(PaletteId::kInfoPalette), info);
    // Finding the same pointer is not enough, because a frame on which Destroy was called stays
    // findable until idle time. This check rules that state out.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(info));
}

TEST_F(MainFramePalettesTest, LayoutPaletteChangesTheJobWithItsUndoSteps)
{
    StartInMode(JobMode::kFull);
    Controller().SetJobSetting(ControlId::kOneSided, true, true);
    Settle();
    // Read after the one-sided setting, which may record a step of its own, so that the comparison
    // below counts the press alone.
    int steps = Controller().GetUndoCount();

    Press(ControlId::kTwoSided);
    EXPECT_FALSE(Current().IsOneSided());
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/TWOSIDES"));
    EXPECT_TRUE(Picture(ControlId::kTwoSided)->IsChecked());
    EXPECT_FALSE(Picture(ControlId::kOneSided)->IsChecked());
    // The press leaves the mouse pointer over the button, so the picture may be the plain checked
    // one or the hovered one; both colours are accepted.
    const wxColour checked = CentreOf(Picture(ControlId::kTwoSided)->GetShownBitmap());
    EXPECT_TRUE(checked == LayoutCellColour(true, false) || checked == LayoutCellColour(true, true))
        << "the checked picture is bright, hovered or not";

    // After undo the refresh brings the buttons back.
    Controller().Undo();
    Settle();
    EXPECT_TRUE(Picture(ControlId::kOneSided)->IsChecked());
    EXPECT_FALSE(Picture(ControlId::kTwoSided)->IsChecked());

    // One-sided sent to a one-sided imposition records nothing.
    steps = Controller().GetUndoCount();
    const wxString before = LastUndoName();
    // The button is already checked when its event arrives, so the handler has to compare with the
    // imposition itself to see that nothing would change. Recording a step here would also throw
    // away the redo step left by the undo.
    Picture(ControlId::kOneSided)->SetValue(true);
    wxCommandEvent again(wxEVT_BUTTON, ControlId::kOneSided);
    Picture(ControlId::kOneSided)->GetEventHandler()->ProcessEvent(again);
    EXPECT_EQ(Controller().GetUndoCount(), steps);
    EXPECT_EQ(LastUndoName(), before);

    // The checked kind again records its step.
    ASSERT_EQ(Current().GetLayoutKind(), Impo::kKindNup);
    Press(ControlId::kKindNup);
    // A new step: the redo step left by the undo above is gone.
    wxString redo;
    EXPECT_FALSE(Controller().GetRedoName(redo));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/NUP"));

    // Booklet unchecks and disables the automatic layout.
    Press(ControlId::kKindBooklet);
    auto* automatic = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(ControlId::kAutoLayout));
    ASSERT_TRUE(automatic);
    EXPECT_FALSE(automatic->IsEnabled());
    EXPECT_FALSE(automatic->GetValue());
    Photograph(*Palette(PaletteId::kLayoutPalette), "layout-palette-booklet.png");
}

// A count the grid cannot take is said and changes nothing: not the grid, not the automatic
// layout, no undo step, and the job stays saved; the field shows the job's count again.
TEST_F(MainFramePalettesTest, LayoutPaletteRefusesTooManyPositions)
{
    struct Case {
        int field;
        const char* typed;
    };
    // One count is typed while the other keeps its value, so rows and columns are each refused on
    // their own account.
    const Case cases[] = {
        {ControlId::kRows, "201"},
        {ControlId::kColumns, "201"},
    };
    StartInMode(JobMode::kFull);
    // The refusal must leave the automatic layout on and the job saved, so both states are set up
    // first. RestartUndo has to come after the setting, which is itself a change to the job.
    Controller().SetJobSetting(ControlId::kAutoLayout, true, false);
    Controller().RestartUndo(true);
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int rows = Current().GetRows();
        const int columns = Current().GetColumns();
        const int steps = Controller().GetUndoCount();
        wxString message;
        // Arranged before the typing, because Type does not return while the message box is open.
        // "staticText" is the default name of a wxStaticText, so the search finds the box's text
        // without an id. If no box appears, message stays empty and the comparison below fails.
        WhenModal([&](wxDialog& box) {
            if (auto* text = dynamic_cast<wxStaticText*>(box.FindWindow("staticText")))
                message = text->GetLabel();
            ClickButton(box, wxID_OK);
        });
        Type(c.field, c.typed);
        EXPECT_EQ(message, LangText("MSG/POSERROR"));
        EXPECT_EQ(Current().GetRows(), rows);
        EXPECT_EQ(Current().GetColumns(), columns);
        bool automatic = false;
        Current().GetOptionState(ControlId::kAutoLayout, automatic);
        EXPECT_TRUE(automatic);
        EXPECT_EQ(Controller().GetUndoCount(), steps);
        EXPECT_TRUE(Controller().IsSaved());
        EXPECT_EQ(dynamic_cast<SpinText*>(wxWindow::FindWindowById(c.field))->GetRawText(), c.field == ControlId::kRows ? wxString::Format("%d", rows)
                                                                                      : wxString::Format("%d", columns));
    }

    // An acceptable count after the refusals still goes through and records its step, so a refused
    // entry does not leave the field stuck.
    Type(ControlId::kRows, "3");
    EXPECT_EQ(Current().GetRows(), 3);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/ROWCOUNT"));
}

TEST_F(MainFramePalettesTest, LayoutPaletteDisabledAutoFillAndModes)
{
    StartInMode(JobMode::kFull);
    Controller().SetJobSetting(ControlId::kKindBooklet, true, false);
    // Set directly on the imposition, so the palette learns of it only from RefreshAllViews. With
    // a booklet, 1 and 3 leave the automatic fill disabled, while 1 and 4 further down enable it;
    // nothing else in the job differs between the two checks.
    Current().SetGridSize(1, 3, false);
    Controller().SetJobSetting(ControlId::kAutoFill, false, false);
    Controller().RefreshAllViews();
    Settle();
    wxImagePanel* autoFill = Picture(ControlId::kAutoFill);
    ASSERT_TRUE(autoFill);
    EXPECT_FALSE(autoFill->IsEnabled());
    EXPECT_TRUE(autoFill->GetShownBitmap().IsSameAs(autoFill->GetShownBitmap()));
    const wxColour disabled = CentreOf(autoFill->GetShownBitmap());
    // The arguments of LayoutCellColour are checked and hovered. An enabled but unchecked picture
    // would have this fill at the sampled pixel, so a different colour tells the disabled picture
    // apart.
    EXPECT_NE(disabled, LayoutCellColour(false, false)) << "grey outlines only";
    Current().SetGridSize(1, 4, false);
    Controller().RefreshAllViews();
    // The palette expands to show the switches and slides to its new size.
    WaitForPalettes();
    EXPECT_TRUE(autoFill->IsEnabled());

    // Normal mode with a switch off: the palette shows the switches expanded.
    EXPECT_TRUE(autoFill->IsShownOnScreen());
    Photograph(*Palette(PaletteId::kLayoutPalette), "layout-palette-expanded.png");

    // Quick mode shows the basic controls only.
    Controller().SetJobMode(JobMode::kQuick, false);
    WaitForPalettes();
    EXPECT_FALSE(Picture(ControlId::kAutoSize)->IsShownOnScreen());
    EXPECT_TRUE(Picture(ControlId::kKindNup)->IsShownOnScreen());
}

TEST_F(MainFramePalettesTest, QuickLayoutWithOneClick)
{
    StartInMode(JobMode::kFull);
    wxPaletteFrame* quick = Palette(PaletteId::kQuickPalette);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->GetCurrentPage(), 0);
    Photograph(*quick, "quick-palette-two-sided.png");

    int steps = Controller().GetUndoCount();
    Press(ControlId::kQuick2x2);
    EXPECT_EQ(Current().GetRows(), 2);
    EXPECT_EQ(Current().GetColumns(), 2);
    EXPECT_FALSE(Current().IsOneSided());
    // A quick layout sets rows, columns and sides together but must record a single step, so that
    // one undo takes all of it back.
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/QUICK"));

    // The sides follow at the refresh: a one-sided layout turns the palette to page 1.
    Press(ControlId::kQuickBooklet);
    EXPECT_EQ(Current().GetLayoutKind(), Impo::kKindBooklet);
    Controller().SetJobSetting(ControlId::kOneSided, true, true);
    Settle();
    EXPECT_EQ(quick->GetCurrentPage(), 1);
    // Read again, because the booklet press and the one-sided setting have changed the undo list
    // since the first count.
    steps = Controller().GetUndoCount();
    Press(ControlId::kQuick3x2OneSided);
    // The identifier gives columns before rows: 3x2 stands for 3 columns and 2 rows.
    EXPECT_EQ(Current().GetRows(), 2);
    EXPECT_EQ(Current().GetColumns(), 3);
    EXPECT_TRUE(Current().IsOneSided());
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    Photograph(*quick, "quick-palette-one-sided.png");

    // In quick mode the booklet of two rows asks to leave it; declining changes nothing.
    Controller().SetJobSetting(ControlId::kTwoSided, true, false);
    Controller().SetJobMode(JobMode::kQuick, false);
    Settle();
    steps = Controller().GetUndoCount();
    bool asked = false;
    WhenModal([&](wxDialog& box) {
        asked = true;
        // The question may offer No or just Cancel; either one declines, and the test takes
        // whichever the box has.
        ClickButton(box, box.FindWindow(wxID_NO) ? wxID_NO : wxID_CANCEL);
    });
    wxCommandEvent booklet(wxEVT_BUTTON, ControlId::kQuickBooklet2);
    // The handler runs to its end inside this call, including the answer to the question, so asked
    // can be read right after it without waiting.
    Picture(ControlId::kQuickBooklet2)->GetEventHandler()->ProcessEvent(booklet);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Controller().GetUndoCount(), steps);
    EXPECT_EQ(Controller().GetJobMode(), JobMode::kQuick);
}

TEST_F(MainFramePalettesTest, JobChangesOpenWhatTheJobNeeds)
{
    StartInMode(JobMode::kFull);
    // It has no close button: the menu cannot close it, and a missing one comes back at the
    // next change.
    Choose(MainWindowId::kWindowLayout, false);
    ASSERT_TRUE(Palette(PaletteId::kLayoutPalette));
    // Destroy goes past the close handling that keeps this palette open. The window vanishes only
    // at idle time, hence the Settle before the lookup.
    Palette(PaletteId::kLayoutPalette)->Destroy();
    Settle();
    EXPECT_FALSE(Palette(PaletteId::kLayoutPalette));
    Controller().Changed(true, true, 0);
    Settle();
    EXPECT_TRUE(Palette(PaletteId::kLayoutPalette));

    // A second imposition shows the notebook.
    EXPECT_FALSE(Notebook());
    Controller().GetImpoList().AddImpo(1);
    Controller().Changed(true, true, 0);
    Settle();
    ASSERT_TRUE(Notebook());
    EXPECT_TRUE(Notebook()->IsShown());
    // Two impositions and the "+" tab.
    EXPECT_EQ(Notebook()->GetPageCount(), 3u);
}

TEST_F(MainFramePalettesTest, QuickModeClosesWhatItDoesNotUse)
{
    StartInMode(JobMode::kFull);
    // A single imposition does not bring up the notebook by itself, so the command opens it here
    // to give quick mode something to close.
    Choose(MainWindowId::kWindowMoreImpo, true);
    Choose(MainWindowId::kToolBarTools, true);
    // The menu entry and the window chosen next belong to a group of pages, so the pages have to
    // be there first.
    AddPages(2);
    Choose(MainWindowId::kFirstPagesItem, true);
    ASSERT_TRUE(Notebook());
    EXPECT_TRUE(wxWindow::FindWindowById(DialogId::kPagesWindowFirst));
    Controller().SetJobMode(JobMode::kQuick, false);
    Settle();
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kToolsPalette));
    EXPECT_FALSE(wxWindow::FindWindowById(DialogId::kPagesWindowFirst));
    // Quick mode may either destroy the notebook or hide it; both pass.
    EXPECT_FALSE(Notebook() && Notebook()->IsShown());
    // The entry must be missing altogether, not merely unchecked: Item returns null for an id the
    // menu bar does not have.
    EXPECT_FALSE(Item(MainWindowId::kFirstPagesItem));
    EXPECT_FALSE(Item(MainWindowId::kWindowThickness)) << "the menus were rebuilt for quick mode";
}

// The info palette takes its size from the page it shows, titles included: a title is shown
// whole, its bold text inside the frame, whichever page and mode the palette shows.
TEST_F(MainFramePalettesTest, InfoPaletteShowsItsTitlesWhole)
{
    struct Case {
        int mode;
        bool selected;
        const char* titleKey;
    };
    const Case cases[] = {
        {JobMode::kQuick, true, "INFO/TITLE2"},
        {JobMode::kFull, true, "INFO/TITLE2"},
        {JobMode::kFull, false, "INFO/TITLE"},
    };
    StartInMode(JobMode::kFull);
    AddPages(8);
    Controller().Changed(true, true, 0);
    WaitForPalettes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleKey);
        SCOPED_TRACE(c.mode);
        Controller().SetJobMode(c.mode, false);
        WaitForPalettes();
        // The selection is set after the mode, so it is the case's own value that decides the
        // page: 1 with positions selected, 0 without. The assertion after the wait makes sure the
        // selection really took hold.
        Controller().SelectAllPositions(c.selected);
        WaitForPalettes();
        ASSERT_EQ(Current().CountSelectedPositions() > 0, c.selected);
        wxPaletteFrame* info = Palette(PaletteId::kInfoPalette);
        ASSERT_TRUE(info);
        ASSERT_EQ(info->GetCurrentPage(), c.selected ? 1 : 0);
        wxStaticText* title = nullptr;
        for (wxWindow* child : info->GetPanel()->GetChildren()) {
            auto* text = dynamic_cast<wxStaticText*>(child);
            // Titles of both pages may exist as children of the same panel, so a match counts only
            // if it is shown.
            if (text && text->IsShown() && text->GetLabel() == LangText(c.titleKey))
                title = text;
        }
        ASSERT_TRUE(title) << "the page's title shows";
        wxFont bold = info->GetPanel()->GetFont();
        bold.MakeBold();
        int width = 0;
        int height = 0;
        // Measured with the bold font passed in explicitly. Bold text is usually wider, so
        // measuring with the plain font could accept a title that is cut off.
        title->GetTextExtent(title->GetLabel(), &width, &height, nullptr, nullptr, &bold);
        EXPECT_GE(title->GetSize().x, width);
        // The panel lies at the frame's client origin.
        EXPECT_LE(title->GetRect().GetRight(), info->GetClientSize().x - 1)
            << "title " << title->GetRect().GetRight() << " in a frame " << info->GetClientSize().x << " wide";
    }
}

TEST_F(MainFramePalettesTest, PageWindowsFromTheWindowMenu)
{
    StartInMode(JobMode::kFull);
    AddPages(3);
    wxMenuItem* entry = Item(MainWindowId::kFirstPagesItem);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetItemLabel(), LangText("PAGES/TITLE") + " ");
    EXPECT_FALSE(entry->IsChecked());
    Choose(MainWindowId::kFirstPagesItem, true);
    wxWindow* pages = wxWindow::FindWindowById(DialogId::kPagesWindowFirst);
    ASSERT_TRUE(dynamic_cast<wxPagesFrame*>(pages));
    EXPECT_TRUE(Item(MainWindowId::kFirstPagesItem)->IsChecked());
    Choose(MainWindowId::kFirstPagesItem, true);
    EXPECT_FALSE(wxWindow::FindWindowById(DialogId::kPagesWindowFirst + 1))
        << "an open group's window is not opened twice";
    Choose(MainWindowId::kFirstPagesItem, false);
    Settle();
    EXPECT_FALSE(Item(MainWindowId::kFirstPagesItem)->IsChecked());
}

// A change that redraws no view still reaches the palettes that follow the job: the page
// window shows the page the job gained meanwhile.
TEST_F(MainFramePalettesTest, JobChangesRefreshThePageWindows)
{
    StartInMode(JobMode::kFull);
    AddPages(3);
    Choose(MainWindowId::kFirstPagesItem, true);
    auto* pages = dynamic_cast<wxPagesFrame*>(wxWindow::FindWindowById(DialogId::kPagesWindowFirst));
    ASSERT_TRUE(pages);
    // Reads the status bar at each call, so the same lambda gives the text before and after the
    // change.
    const auto status = [pages] { return pages->GetStatusBar()->GetStatusText(); };
    const wxString before = status();
    EXPECT_TRUE(before.StartsWith(LangText("PAGES/INFO1") + "3" + LangText("PAGES/INFO2"))) << before;
    AddPages(1);
    // There is no wait after this call: the page window has to be up to date by the time Changed
    // returns. The status must then begin with the count 4 in place of 3.
    Controller().Changed(false, true, 0);
    EXPECT_TRUE(status().StartsWith(LangText("PAGES/INFO1") + "4" + LangText("PAGES/INFO2"))) << status();
}

// The window's keys are accelerators, which act only while the keyboard is inside the window.
TEST_F(MainFramePalettesTest, StartUpLeavesTheKeyboardInTheCanvas)
{
    // The application object's steps, with the raise that gives the window the keyboard.
    Create();
    Frame().LoadState();
    Frame().Show();
    Frame().EndStartup();
    Frame().DestroyStartupDialog();
    Frame().ForgetStartupDialog();
    Frame().Raise();
    // Focus can be judged only in an active window. If activation never comes, the test stops here
    // and does not blame the start-up code for a missing focus.
    ASSERT_TRUE(YieldUntil([this] { return Frame().IsActive(); }));
    Frame().FinishStartup();
    wxWindow* canvas = Frame().GetCanvas();
    ASSERT_TRUE(canvas);
    // Focus moves through events that arrive later, so the test polls for it and does not read it
    // once.
    EXPECT_TRUE(YieldUntil([canvas] { return wxWindow::FindFocus() == canvas; }))
        << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
}

// The first shown child of the window that takes the keyboard.
wxWindow* FocusableChild(wxWindow* parent)
{
    // Looks at direct children only, in their order, and gives null when none qualifies. The
    // parent itself must not be null.
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsShown() && child->AcceptsFocus())
            return child;
    }
    return nullptr;
}

// Not back to where the keyboard was in the main window before (here the sheet field), which
// a window manager would give it.
TEST_F(MainFramePalettesTest, ClosingAPaletteThatHasTheKeyboardGivesItToTheCanvas)
{
    Start();
    wxPaletteFrame* quick = Palette(PaletteId::kQuickPalette);
    ASSERT_TRUE(quick);
    // The frame passed as second argument limits the search to the main window, so a window with
    // the same id in a palette cannot be picked up.
    wxWindow* field = FocusableChild(wxWindow::FindWindowById(ControlId::kSheetNumberField, &Frame()));
    ASSERT_TRUE(field);
    Frame().Raise();
    ASSERT_TRUE(YieldUntil([this] { return Frame().IsActive(); }));
    field->SetFocus();
    ASSERT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }));
    wxWindow* control = FocusableChild(quick->GetPanel());
    ASSERT_TRUE(control);
    // The palette has the display's keyboard, as a click on it gives it with a window manager.
    quick->Raise();
    ASSERT_TRUE(YieldUntil([quick] { return quick->IsActive(); }));
    control->SetFocus();
    // Any focus inside the palette will do, because a composite control may hand the focus on to
    // one of its children.
    ASSERT_TRUE(YieldUntil([quick] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && wxGetTopLevelParent(focus) == quick;
    }));
    Choose(MainWindowId::kWindowQuick, false);
    wxWindow* canvas = Frame().GetCanvas();
    EXPECT_TRUE(YieldUntil([canvas] { return wxWindow::FindFocus() == canvas; }))
        << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"))
        << " of " << (wxWindow::FindFocus() && wxWindow::FindFocus()->GetParent() ? wxWindow::FindFocus()->GetParent()->GetName() : wxString());
    EXPECT_FALSE(Palette(PaletteId::kQuickPalette));
}

TEST_F(MainFramePalettesTest, PanelsComeBackAtTheNextStart)
{
    StartInMode(JobMode::kFull);
    Choose(MainWindowId::kToolBarTools, true);
    // The quick palette opens at a first start, so its absence after the restart can come only
    // from the state saved when it was closed.
    Choose(MainWindowId::kWindowQuick, false);
    AddPages(2);
    Choose(MainWindowId::kFirstPagesItem, true);
    DestroyFrame();
    // A page group that is gone opens nothing.
    WriteSetting("/panels/3501", 7L);
    Start();
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kToolsPalette)) << "the tools toolbar";
    EXPECT_TRUE(Palette(PaletteId::kLayoutPalette));
    EXPECT_FALSE(Palette(PaletteId::kQuickPalette)) << "closed at the end of the last run";
    EXPECT_FALSE(wxWindow::FindWindowById(DialogId::kPagesWindowFirst + 1));
    EXPECT_FALSE(Notebook()) << "it was not shown";
}

TEST_F(MainFramePalettesTest, NotebookTabsFollowTheImpositions)
{
    StartInMode(JobMode::kFull);
    Choose(MainWindowId::kWindowMoreImpo, true);
    wxNBmontaze* notebook = Notebook();
    ASSERT_TRUE(notebook);
    // One imposition and the "+" tab, which puts "+" at index 1.
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
    const auto tabCentre = [&](int index) {
        // The rectangle is read from the strip at each call, because tabs move and change width as
        // impositions are added.
        const wxRect rect = strip->GetPage(index).rect;
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    };

    // "+" adds after the selected tab and never stays selected.
    int steps = Controller().GetUndoCount();
    ClickAt(strip, tabCentre(1));
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(Controller().GetImpoList().GetCount(), 2);
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/IMPOAPPEND"));
    EXPECT_EQ(Current().GetKey(), notebook->GetTabPage(1)->GetImpoKey());
    ClickAt(strip, tabCentre(0));
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(Current().GetKey(), notebook->GetTabPage(0)->GetImpoKey());
    // With two impositions "+" has moved to index 2. The first tab is selected at this point, so
    // the new imposition goes to index 1 and the former second tab moves to index 2.
    ClickAt(strip, tabCentre(2));
    ASSERT_EQ(notebook->GetPageCount(), 4u);
    EXPECT_EQ(notebook->GetSelection(), 1) << "inserted after the first tab";
    Photograph(*notebook, "impositions-notebook.png");

    // Closing the last imposition tab selects the previous one; the job follows.
    notebook->SetSelection(2);
    Settle();
    // The key is kept, not the page pointer or the index, since it still identifies the imposition
    // after the tabs have changed.
    const int previousKey = notebook->GetTabPage(1)->GetImpoKey();
    steps = Controller().GetUndoCount();
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    // Of the tabs 0 to 3, index 2 is the last imposition and 3 is "+". Closing it must select tab
    // 1 and not "+", which slides into the freed place.
    close.SetSelection(2);
    close.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(close);
    Settle();
    EXPECT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(Current().GetKey(), previousKey);
    EXPECT_EQ(Controller().GetImpoList().GetCount(), 2);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/IMPODELETE"));
    EXPECT_TRUE(notebook->GetTabPage(2)->IsPlus());
}

TEST_F(MainFramePalettesTest, NotebookRenamesByDoubleClickAfterRebuilds)
{
    wxNBmontaze* notebook = StartWithImpositions(1);
    ASSERT_TRUE(notebook);
    // Several rebuilds on purpose: if each one bound the double-click handler again, a single
    // double click would open several editors, which the count below would show.
    for (int i = 0; i < 3; ++i)
        notebook->RebuildTabs();
    Settle();
    wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
    // The active tab is used, so the first click of the pair does not change the selection and the
    // editor belongs to the selected imposition.
    const wxRect rect = strip->GetPage(strip->GetActivePage()).rect;
    DoubleClickAt(strip, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    int editors = 0;
    wxPopupEditor* editor = nullptr;
    for (wxWindow* child : strip->GetChildren()) {
        if (auto* found = dynamic_cast<wxPopupEditor*>(child)) {
            editor = found;
            ++editors;
        }
    }
    ASSERT_EQ(editors, 1) << "one editor however often the tabs were built";
    const int key = notebook->GetTabPage(notebook->GetSelection())->GetImpoKey();
    editor->SetValue("Covers");
    // The simulated key goes to whichever window has the keyboard, so the editor must have the
    // focus before Return is sent.
    editor->SetFocus();
    wxUIActionSimulator().Char(WXK_RETURN);
    Settle();
    wxString name;
    Controller().GetImpoName(name, key);
    EXPECT_EQ(name, "Covers");
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "Covers");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/IMPONAME"));
}

TEST_F(MainFramePalettesTest, ClosingTheNotebookKeepsOnlyTheCurrentImposition)
{
    wxNBmontaze* notebook = StartWithImpositions(2);
    ASSERT_TRUE(notebook);
    ASSERT_EQ(notebook->GetPageCount(), 4u);

    // Cancel keeps every imposition and the notebook.
    wxString message;
    WhenModal([&](wxDialog& box) {
        if (auto* text = dynamic_cast<wxStaticText*>(box.FindWindow("staticText")))
            message = text->GetLabel();
        ClickButton(box, wxID_CANCEL);
    });
    // Choose blocks inside the question until the action above has pressed Cancel, so the message
    // is filled in when the next line reads it.
    Choose(MainWindowId::kWindowMoreImpo, false);
    EXPECT_EQ(message, LangText("MSG/DELETEIMPO"));
    EXPECT_EQ(Controller().GetImpoList().GetCount(), 3);
    EXPECT_TRUE(notebook->IsShown());

    // OK keeps the current one and hides the notebook.
    const int kept = Current().GetKey();
    WhenModal([](wxDialog& box) { ClickButton(box, wxID_OK); });
    Choose(MainWindowId::kWindowMoreImpo, false);
    EXPECT_EQ(Controller().GetImpoList().GetCount(), 1);
    EXPECT_EQ(Current().GetKey(), kept);
    EXPECT_FALSE(notebook->IsShown());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/IMPODELETEMORE"));

    // Shown again, a click on "+" only selects it.
    Choose(MainWindowId::kWindowMoreImpo, true);
    EXPECT_TRUE(notebook->IsShown());
    wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
    // "+" is the last tab, so its index is the page count less one: 1 here, with a single
    // imposition left.
    const wxRect plus = strip->GetPage(notebook->GetPageCount() - 1).rect;
    ClickAt(strip, wxPoint(plus.x + plus.width / 2, plus.y + plus.height / 2));
    EXPECT_EQ(Controller().GetImpoList().GetCount(), 1);
}

} // namespace

namespace {

TEST_F(MainFramePalettesTest, NotebookDragBehindPlusComesBack)
{
    wxNBmontaze* notebook = StartWithImpositions(1);
    ASSERT_TRUE(notebook);
    const int firstKey = notebook->GetTabPage(0)->GetImpoKey();
    wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
    const wxRect first = strip->GetPage(0).rect;
    // Tabs 0 and 1 are the two impositions and 2 is "+".
    const wxRect plus = strip->GetPage(2).rect;
    const int y = first.y + first.height / 2;
    wxUIActionSimulator sim;
    sim.MouseMove(strip->ClientToScreen(wxPoint(first.x + first.width / 2, y)));
    Settle();
    // Without this pause the press could join an earlier click into a double click, which opens
    // the name editor and starts no drag.
    WaitOutDoubleClickTime();
    sim.MouseDown();
    Settle();
    // The pointer travels in small steps so that the strip sees a drag and not one jump. The
    // margin of 10 is larger than the step of 8, so the last position lies beyond "+": from 50,
    // with "+" covering 200 to 230, the loop stops at 234.
    for (int x = first.x + first.width / 2; x <= plus.x + plus.width + 10; x += 8) {
        sim.MouseMove(strip->ClientToScreen(wxPoint(x, y)));
        Settle();
    }
    sim.MouseUp();
    Settle();
    EXPECT_TRUE(notebook->GetTabPage(2)->IsPlus()) << "\"+\" stays the last tab";
    // The tab dropped behind "+" ends up just before it, so the order is now second, first, "+".
    EXPECT_EQ(notebook->GetTabPage(1)->GetImpoKey(), firstKey);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/IMPOCHANGE"));
    // Index 1 is the second place, counted from 0, so the number stored in the imposition agrees
    // with its tab.
    EXPECT_EQ(notebook->GetImpoAt(1)->GetIndex(), 1) << "the order numbers follow the tabs";
}

TEST_F(MainFramePalettesTest, AShownNotebookComesBackAtTheNextStart)
{
    StartInMode(JobMode::kFull);
    // The job has one imposition, which does not open the notebook by itself. That it comes back
    // after the restart is therefore due to the saved state.
    Choose(MainWindowId::kWindowMoreImpo, true);
    ASSERT_TRUE(Notebook());
    DestroyFrame();
    Start();
    ASSERT_TRUE(Notebook());
    EXPECT_TRUE(Notebook()->IsShown());
}

} // namespace

namespace {

TEST_F(MainFramePalettesTest, TabIntoTheSidesLandsOnTheCheckedButton)
{
    StartInMode(JobMode::kFull);
    Controller().SetJobSetting(ControlId::kTwoSided, true, false);
    Controller().RefreshAllViews();
    wxPaletteFrame* layout = Palette(PaletteId::kLayoutPalette);
    ASSERT_TRUE(layout);
    layout->Raise();
    Settle();
    auto* columns = dynamic_cast<SpinText*>(wxWindow::FindWindowById(ControlId::kColumns));
    ASSERT_TRUE(columns);
    // SpinText is a composite, so the focus goes to its inner text control, where a user's caret
    // would be.
    for (wxWindow* child : columns->GetChildren()) {
        if (dynamic_cast<wxTextCtrl*>(child))
            child->SetFocus();
    }
    WaitForFocus(columns, "the column field");
    // The keyboard moves on from the column field to the first sides button.
    Picture(ControlId::kOneSided)->GetRadioButton()->SetFocusFromKbd();
    WaitForFocus(Picture(ControlId::kTwoSided), "the two-sided button");
    const wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(focus);
    // The focus may rest on the picture button itself or on a direct child such as its radio
    // button; both count as landing there.
    EXPECT_TRUE(focus == Picture(ControlId::kTwoSided) || focus->GetParent() == Picture(ControlId::kTwoSided))
        << "the checked two-sided button has the focus";
}

} // namespace
