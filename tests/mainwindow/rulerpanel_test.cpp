/*
 * Drives a horizontal and a vertical ruler panel in a live frame and checks them against the
 * imposition they measure. A test lays out a grid with known millimetre sizes, asks the engine for
 * the resulting pixel rectangles, then probes screenshots of the ruler at those places or works
 * the ruler with simulated mouse and keys. Edits travel back the other way: the in-place editor's
 * value reaches the frame as a popup event, which hands it to the controller, and the test reads
 * the imposition and the undo name. The rulers and the controller share one imposition, so a
 * changed layout has to be recalculated and the rulers redrawn before pixels are compared.
 */
#include "mainwindow/rulerpanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "engine/sheetcanvas.h"
#include "foundation/dpoint.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/dialogeventdata.h"
#include "widgets/imagelookup.h"

namespace {

// Probed pixels are compared with these for exact equality, so a probe has to land on a solid line
// or on bare background, not on the softened edge of a letter.
const wxColour kBlue(0, 0, 255);
const wxColour kRed(255, 0, 0);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);

// The canvas as the engine sees it: client pixels are the virtual area's, unscrolled.
class StillCanvas : public SheetCanvas {
public:
    wxWindow* GetCanvasWindow() override { return nullptr; }
    SheetNavigation* GetNavigation() override { return nullptr; }
    // The largest sheet laid out below is 400 x 200 mm, which at one pixel a millimetre still fits
    // in 600 x 400 without scrolling.
    wxSize GetCanvasClientSize() const override { return wxSize(600, 400); }
    wxSize GetCanvasVirtualSize() const override { return wxSize(600, 400); }
    void SetCanvasVirtualSize(const wxSize&) override {}
    wxPoint GetScrollOffset() const override { return wxPoint(0, 0); }
    void ScrollCanvasTo(const wxPoint&) override {}
    void FreezeCanvas() override {}
    void ThawCanvas() override {}
    // Redraw requests end here, so nothing reaches the rulers by way of the canvas; Fit refreshes
    // them itself.
    void RefreshCanvas() override {}
    bool IsCursorOutside() const override { return false; }
};

// Both rulers in a frame, on a controller of their own whose current imposition the tests
// lay out: pages 100 x 60 mm, gaps 10 mm, one pixel per millimetre.
class RulerPanelTest : public WidgetFrameTest {
protected:
    RulerPanelTest()
    {
        // The settings go to a temporary folder before the controller is built, so that a run
        // neither reads nor changes the settings of the user's own installation.
        SetSettingsLocation(SettingsLocationInFolder(m_settings.FileWx("")));
        // The controller reads the language of its program folder: the installed file.
        wxCopyFile(TROVANE_SOURCE_DIR "/resources/TrovaneEN.lng", m_program.FileWx("TrovaneEN.lng"));
        m_controller = std::make_unique<wxImpoController>(m_program.FileWx(""), Frame(), nullptr);
        m_controller->ClearUndo();
        // The history starts from one recorded state, set after the clearing, so that a step
        // recorded by a test has something before it.
        m_controller->PushUndo(wxString(), true);
        m_controller->AttachCanvas(&m_canvas);
        PageSources& sources = m_controller->GetJob().GetSources();
        sources.CreateGroup(0);
        for (int i = 0; i < 8; ++i) {
            SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", 1);
            // The trim box is set by hand, so the cell size of 100 x 60 mm, on which the expected
            // positions rest, does not have to come from a PDF.
            page.SetTrimBox(DRect(0, 0, 100, 60));
            // Each page is marked as used under the imposition's own key and under the common one.
            page.Include(Imposition().GetKey());
            page.Include(kCommonUsageKey);
            sources.InsertPage(page, 0, -1);
        }
        // The frame is the parent and owns both rulers; the fixture keeps plain pointers and must
        // not delete them. Both rulers hold the controller's raw pointer, which sets the order of
        // the teardown.
        m_horizontal = new wxRulerPanel(Frame(), wxRulerPanel::kHorizontalId, true, m_controller.get());
        m_vertical = new wxRulerPanel(Frame(), wxRulerPanel::kVerticalId, false, m_controller.get());
        auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
        // The sizer fills row by row: a corner as wide as a ruler is thick, the horizontal ruler,
        // the vertical ruler, then a filler. Only the second column and second row grow, so each
        // ruler stretches along its length and keeps its thickness.
        grid->AddSpacer(wxRulerPanel::kThickness);
        grid->Add(m_horizontal, 1, wxEXPAND);
        grid->Add(m_vertical, 1, wxEXPAND);
        grid->AddSpacer(1);
        grid->AddGrowableCol(1);
        grid->AddGrowableRow(1);
        Frame()->SetSizer(grid);
        Frame()->SetClientSize(640, 440);
        // Stands in for the main window: a command event climbs from the ruler to its parent
        // frame, and the edit is applied here. Without this binding the editor would close and the
        // imposition would keep its old value. Events that carry no DialogEventData are ignored.
        Frame()->Bind(wxEVT_POPUP_VALUE, [this](wxCommandEvent& event) {
            if (auto* data = dynamic_cast<DialogEventData*>(event.GetClientObject()))
                m_controller->ApplyPopupEdit(*data, true);
        });
        // Tests that do not lay out a grid of their own start from this one: the block is 100 + 10
        // + 100 = 210 mm wide on a 300 mm sheet, which leaves 45 mm on either side.
        Lay(1, 2, DRect(0, 0, 300, 150));
    }
    ~RulerPanelTest() override
    {
        // The body runs before the members are destroyed, so the controller is still alive while
        // the rulers that point to it go. Leaving the rulers to the frame would let them outlive
        // the controller.
        m_controller->AttachCanvas(nullptr);
        Frame()->DestroyChildren();
    }

    Impo& Imposition() { return *m_controller->GetCurrentImpo(); }

    // A grid with locked gaps, centred on the sheet; one pixel a millimetre.
    void Lay(int rows, int columns, const DRect& sheet, double gap = 10, bool locked = true)
    {
        // Automatic margins and sheet size are switched off so that the sheet passed in stays as
        // given. The grid is sized before the loops run, since they fill whatever gaps the new
        // grid has. A failed ASSERT_TRUE leaves only this function, before Fit, and the calling
        // test goes on.
        Impo& impo = Imposition();
        impo.autoMargins = false;
        ASSERT_TRUE(impo.SetGridSize(rows, columns, false));
        for (GridGap& g : impo.rowGaps)
            g = GridGap(gap, locked);
        for (GridGap& g : impo.columnGaps)
            g = GridGap(gap, locked);
        impo.autoSheetSize = false;
        impo.oneSided = true;
        impo.sheetRect = sheet;
        Fit();
    }

    // The current imposition recalculated and shown at one pixel a millimetre.
    void Fit()
    {
        // Recalculation comes first because the view is fitted to the sheet's size and the rulers
        // draw the recalculated geometry. It is kept apart from Lay so that a test can show a
        // layout changed by other means, such as an undo, without setting the grid again.
        Impo& impo = Imposition();
        impo.Recalculate(false);
        const DRect& sheet = impo.sheetRect;
        DSize side(sheet.GetWidth(), sheet.GetHeight());
        // The client size follows the sheet with a small surplus, so a 300 mm and a 150 mm sheet
        // come out at the same scale and the pixel distances in the tests can be read as
        // millimetres. The casts lose nothing, as the sheets used here measure whole millimetres.
        impo.GetViewTransform().FitToClient(wxSize(static_cast<int>(sheet.GetWidth()) + 40, static_cast<int>(sheet.GetHeight()) + 41),
                                                side, true);
        m_horizontal->Refresh();
        m_vertical->Refresh();
        Layout();
    }

    // Tells the tests which step a click or an edit recorded, beside the changed value itself.
    wxString UndoName() const
    {
        wxString name;
        m_controller->GetUndoName(name);
        return name;
    }

    TempDir m_settings;
    TempDir m_program;
    StillCanvas m_canvas;
    std::unique_ptr<wxImpoController> m_controller;
    wxRulerPanel* m_horizontal = nullptr;
    wxRulerPanel* m_vertical = nullptr;
};

TEST_F(RulerPanelTest, OneLockButtonPerGap)
{
    EXPECT_EQ(m_horizontal->GetLockButtonCount(), 1);
    EXPECT_EQ(m_vertical->GetLockButtonCount(), 0);
    int gapX = 0;
    bool fixed = true;
    ASSERT_TRUE(Imposition().GetColumnLockButtonPos(gapX, fixed, 0));
    const wxRect button = m_horizontal->GetLockButton(0)->GetRect();
    // The middle of the button is found by integer halving, so it may lie one pixel off the gap's
    // centre.
    EXPECT_NEAR(button.x + button.width / 2, gapX, 1);
    // wxRect's bottom is the last row inside the rectangle, so the button sits flush with the
    // ruler's lower edge when it equals the height less one.
    EXPECT_EQ(button.GetBottom(), m_horizontal->GetClientSize().y - 1);

    Lay(1, 1, DRect(0, 0, 300, 150));
    EXPECT_EQ(m_horizontal->GetLockButtonCount(), 0) << "one column has no gap";
    Lay(2, 3, DRect(0, 0, 400, 200));
    EXPECT_EQ(m_horizontal->GetLockButtonCount(), 2);
    EXPECT_EQ(m_vertical->GetLockButtonCount(), 1);
    Lay(1, 2, DRect(0, 0, 300, 150));
    EXPECT_EQ(m_horizontal->GetLockButtonCount(), 1) << "surplus buttons go";
    EXPECT_EQ(m_vertical->GetLockButtonCount(), 0);
    // The count alone could drop while old buttons stayed on the ruler, so the child windows are
    // counted too.
    int buttons = 0;
    for (wxWindow* child : m_horizontal->GetChildren())
        buttons += dynamic_cast<wxBitmapButton*>(child) ? 1 : 0;
    EXPECT_EQ(buttons, 1);
}

TEST_F(RulerPanelTest, AClickOnALockButtonLocksTheGapWithItsUndoStep)
{
    // The constructor's layout has locked gaps, so the test begins with the closed padlock.
    wxBitmapButton* button = m_horizontal->GetLockButton(0);
    EXPECT_TRUE(SameImage(button->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKZ")));
    // Counts clearly red pixels, such as (200, 40, 40); white fails on its green part and black on
    // its red part. The comparison of the two padlocks is relative, which spares the test an exact
    // pixel count.
    const auto redIn = [](const wxImage& shot, const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x)
                count += shot.GetRed(x, y) > 130 && shot.GetGreen(x, y) < 80 ? 1 : 0;
        return count;
    };
    const wxImage lockedShot = ShootWindow(m_horizontal);
    KeepShot(lockedShot, "ruler-locked-gap.png");
    const int lockedRed = redIn(lockedShot, button->GetRect());
    EXPECT_GT(lockedRed, 10) << "the closed padlock shows";

    ClickAt(button);
    EXPECT_FALSE(Imposition().columnGaps[0].fixed);
    EXPECT_EQ(UndoName(), LangText("UNDO/LOCKSPACE"));
    // The button is looked up again after the click instead of relying on the old pointer, because
    // the ruler manages its buttons itself when the layout changes.
    button = m_horizontal->GetLockButton(0);
    EXPECT_TRUE(SameImage(button->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKO")));
    EXPECT_TRUE(SameImage(button->GetBitmapPressed(), LookupBitmap("IDB_ZAMEKOD")));
    Settle();
    const wxImage openShot = ShootWindow(m_horizontal);
    KeepShot(openShot, "ruler-open-gap.png");
    EXPECT_LT(redIn(openShot, button->GetRect()), lockedRed - 10) << "the open padlock shows";

    ClickAt(button);
    EXPECT_TRUE(Imposition().columnGaps[0].fixed);
    EXPECT_TRUE(SameImage(m_horizontal->GetLockButton(0)->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKZ")));
}

// The sheet wider than the block: black distances inside; narrower: red ones below;
// coinciding edges: none.
TEST_F(RulerPanelTest, SheetEdgesShowTheirDistanceInBlackOrRed)
{
    // Probes are counted up from the ruler's lower edge: the edge lines are met at h - 12, the
    // distance line inside the sheet at h - 20 and the one outside it at h - 7.
    const int h = wxRulerPanel::kThickness;
    wxRect sheet, block;
    Lay(1, 2, DRect(0, 0, 300, 150));
    Imposition().GetSheetPixelRect(sheet);
    Imposition().GetLayoutPixelRect(block);
    ASSERT_LT(sheet.x, block.x);
    wxImage shot = ShootWindow(m_horizontal);
    KeepShot(shot, "ruler-sheet-wider.png");
    // Lines are probed below the labels that sit over them.
    EXPECT_EQ(PixelAt(shot, sheet.x, h - 12), kBlack);
    EXPECT_EQ(PixelAt(shot, sheet.x + 2, h - 20), kBlack) << "the line to the block";
    EXPECT_EQ(PixelAt(shot, block.x, h - 12), kBlue);
    EXPECT_EQ(PixelAt(shot, block.GetRight(), h - 12), kBlue);
    EXPECT_EQ(PixelAt(shot, sheet.GetRight(), h - 12), kBlack);

    // The block of 210 mm now overhangs the 150 mm sheet by 30 mm on either side, so two pixels
    // left of the sheet's edge is still well within the red line.
    Lay(1, 2, DRect(0, 0, 150, 150));
    Imposition().GetSheetPixelRect(sheet);
    Imposition().GetLayoutPixelRect(block);
    ASSERT_GT(sheet.x, block.x);
    shot = ShootWindow(m_horizontal);
    KeepShot(shot, "ruler-block-wider.png");
    EXPECT_EQ(PixelAt(shot, sheet.x, h - 12), kRed);
    EXPECT_EQ(PixelAt(shot, sheet.x - 2, h - 7), kRed) << "the line out to the block";
    EXPECT_EQ(PixelAt(shot, sheet.GetRight(), h - 12), kRed);
    EXPECT_EQ(PixelAt(shot, block.x, h - 12), kBlue);

    // The sheet is exactly as wide as the block, 100 + 10 + 100 mm. The whole width is scanned,
    // since a stray distance line could turn up at either end.
    Lay(1, 2, DRect(0, 0, 210, 150));
    Imposition().GetSheetPixelRect(sheet);
    Imposition().GetLayoutPixelRect(block);
    ASSERT_EQ(sheet.x, block.x);
    shot = ShootWindow(m_horizontal);
    KeepShot(shot, "ruler-edges-meet.png");
    EXPECT_EQ(PixelAt(shot, sheet.x, h - 12), kBlue) << "the block's edge, no distance over it";
    for (int x = 0; x < shot.GetWidth(); ++x) {
        EXPECT_NE(PixelAt(shot, x, h - 12), kRed) << x;
        EXPECT_NE(PixelAt(shot, x, h - 20), kBlack) << x;
    }
}

// The layout's labels share one row: with no margins the margin's "0" falls on the block's
// edge, where the sheet's distance ends. No two labels touch: between blue and black ink
// there is always a bare column, on both rulers' sides of the block.
TEST_F(RulerPanelTest, LayoutLabelsNeverRunIntoOneAnother)
{
    const int h = wxRulerPanel::kThickness;
    // Sorts a pixel into blue ink, dark neutral ink or background. The limit of 160 lets softened
    // grey letter edges count as black: (120, 120, 130) gives 'k', while (90, 90, 255) gives 'b'
    // because blue leads both other parts by more than 60.
    const auto inkOf = [](const wxImage& shot, int x, int y) {
        const int r = shot.GetRed(x, y);
        const int g = shot.GetGreen(x, y);
        const int b = shot.GetBlue(x, y);
        if (b > r + 60 && b > g + 60)
            return 'b';
        if (r < 160 && std::abs(r - b) < 40 && std::abs(r - g) < 40)
            return 'k';
        return ' ';
    };
    // The first gap makes a long label with decimals, the second a short one, so the labels are
    // tried both crowded and with room to spare.
    for (const double gap : {10.1234, 10.0}) {
        SCOPED_TRACE(gap);
        Lay(1, 2, DRect(0, 0, 300, 150), gap);
        const wxImage shot = ShootWindow(m_horizontal);
        KeepShot(shot, "ruler-labels-apart.png");
        // The label row, above the edge lines.
        std::string columns;
        // Each ruler column becomes one character, taken from the topmost ink found in the label
        // row, so an index into the string is also an x position on the ruler.
        for (int x = 0; x < shot.GetWidth(); ++x) {
            char column = ' ';
            for (int y = h - 30; y < h - 23 && column == ' '; ++y)
                column = inkOf(shot, x, y);
            columns += column;
        }
        // Digits of one label stand at most two columns apart; four bare columns part two
        // labels. A word of ink in two colours is two labels run together.
        std::string word;
        // The four blanks added at the end close the last word. With "kk bb" the single blank does
        // not part anything, so the word holds both colours and fails; "kk", four blanks and "bb"
        // give two words of one colour each.
        for (const char column : columns + "    ") {
            word += column;
            if (word.size() < 4 || word.compare(word.size() - 4, 4, "    ") != 0)
                continue;
            const bool blue = word.find('b') != std::string::npos;
            const bool black = word.find('k') != std::string::npos;
            EXPECT_FALSE(blue && black) << "[" << word << "] in [" << columns << "]";
            word.clear();
        }
        wxRect sheet;
        Imposition().GetSheetPixelRect(sheet);
        wxRect block;
        Imposition().GetLayoutPixelRect(block);
        // Guards against passing by leaving a label out: the stretch between the sheet's edge and
        // the block, about 45 columns, has to contain black ink.
        const std::string outside = columns.substr(static_cast<std::size_t>(sheet.x),
                                                   static_cast<std::size_t>(block.x - sheet.x));
        EXPECT_NE(outside.find('k'), std::string::npos) << "the sheet's distance shows";
    }
}

TEST_F(RulerPanelTest, ADoubleClickOnAGapEditsItInPlace)
{
    Lay(1, 2, DRect(0, 0, 300, 150), 10.1234);
    int gapX = 0;
    bool fixed = false;
    ASSERT_TRUE(Imposition().GetColumnLockButtonPos(gapX, fixed, 0));
    wxUIActionSimulator sim;
    // Four pixels from the top is clear of the lock button, which sits at the ruler's lower edge
    // on the same gap.
    DoubleClickAt(m_horizontal, wxPoint(gapX, 4));
    auto* editor = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(wxRulerPanel::kEditorId));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetParent(), m_horizontal);
    EXPECT_EQ(editor->GetValue(), "10.123") << "up to three decimals";
    KeepShot(ShootWindow(m_horizontal), "ruler-gap-editor.png");

    // Selecting the old text makes the typed number replace it. Enter then sends the value through
    // the frame's handler to the controller, which is why both the gap and the undo name are
    // checked.
    editor->SelectAll();
    sim.Text("12.5");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(wxWindow::FindWindowById(wxRulerPanel::kEditorId), nullptr);
    EXPECT_NEAR(Imposition().columnGaps[0].value, 12.5, 1e-9);
    EXPECT_EQ(UndoName(), LangText("UNDO/COLSPACE"));
}

TEST_F(RulerPanelTest, NothingOpensOnEmptyRulerSpaceAndAnOpenEditorCanBeClosed)
{
    DoubleClickAt(m_horizontal, wxPoint(3, 4));
    EXPECT_EQ(wxWindow::FindWindowById(wxRulerPanel::kEditorId), nullptr);

    // These receive the first row's pixel rectangle and its height in millimetres, whatever their
    // names say; the click below uses the rectangle's vertical middle.
    wxRect column;
    double width = 0;
    ASSERT_TRUE(Imposition().GetRowPixelRect(0, column, width));
    DoubleClickAt(m_vertical, wxPoint(4, column.y + column.height / 2));
    auto* editor = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(wxRulerPanel::kEditorId));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "60") << "the row height";
    // ChangeValue sends no text event, so the new number is known only to the control until
    // closing the editor delivers it.
    editor->ChangeValue("61");
    CloseAnyPopupEditor();
    Settle();
    EXPECT_EQ(wxWindow::FindWindowById(wxRulerPanel::kEditorId), nullptr);
    EXPECT_EQ(UndoName(), LangText("UNDO/ROWHEIGHT")) << "closing delivers the value";
}

TEST_F(RulerPanelTest, TheVerticalRulerMarksTheRows)
{
    // Two rows of 60 mm and a gap of 10 mm make a block of 130 mm, which leaves 35 mm above and
    // below it on the 200 mm sheet. The gap's centre lies 35 + 60 + 5 = 100 mm from the sheet's
    // edge.
    Lay(2, 1, DRect(0, 0, 150, 200));
    ASSERT_EQ(m_vertical->GetLockButtonCount(), 1);
    int gapY = 0;
    bool fixed = false;
    ASSERT_TRUE(Imposition().GetRowLockButtonPos(gapY, fixed, 0));
    const wxRect button = m_vertical->GetLockButton(0)->GetRect();
    EXPECT_NEAR(button.y + button.height / 2, gapY, 1);
    EXPECT_EQ(button.GetRight(), m_vertical->GetClientSize().x - 1);

    wxRect row, block, sheet;
    double height = 0;
    ASSERT_TRUE(Imposition().GetRowPixelRect(1, row, height));
    Imposition().GetLayoutPixelRect(block);
    Imposition().GetSheetPixelRect(sheet);
    const wxImage shot = ShootWindow(m_vertical);
    KeepShot(shot, "ruler-vertical.png");
    const int w = wxRulerPanel::kThickness;
    EXPECT_EQ(PixelAt(shot, w - 16, row.y), kBlue) << "the second row's top edge, beside the lock button";
    EXPECT_EQ(PixelAt(shot, w - 16, row.GetBottom()), kBlue);
    // Halfway between the block's top and the second row's top lies 35 mm into the first row, away
    // from the edge lines at either end.
    EXPECT_EQ(PixelAt(shot, w - 19, (block.y + row.y) / 2), kBlue) << "the span line";
    ASSERT_LT(sheet.y, block.y);
    EXPECT_EQ(PixelAt(shot, w - 12, sheet.y), kBlack) << "the sheet's top edge";
}

// One pixel a millimetre: a tick every 10 mm, a number every 100 mm from the sheet origin.
TEST_F(RulerPanelTest, TheScaleStartsAtTheSheetOrigin)
{
    int originX = 0;
    int originY = 0;
    m_controller->GetSheetOriginOnCanvas(originX, originY);
    const wxImage shot = ShootWindow(m_horizontal);
    KeepShot(shot, "ruler-scale.png");
    const int h = wxRulerPanel::kThickness;
    // Left of the origin, where no layout mark covers the scale: the tenth tick is major.
    EXPECT_EQ(PixelAt(shot, originX - 10, h - 8), kWhite) << "a minor tick a step before";
    // The same column is probed at two heights: a minor tick shows near the ruler's edge at h - 3
    // but does not reach h - 8, where only a major tick is black.
    EXPECT_EQ(PixelAt(shot, originX - 10, h - 3), kBlack);
    EXPECT_EQ(PixelAt(shot, originX - 100, h - 8), kBlack) << "ten steps before, a major one";
    EXPECT_EQ(PixelAt(shot, originX - 90, h - 8), kWhite);
}

// The scale number of a major tick that falls on a gap would lie under the gap's lock
// button; the button covers no number: above the button, where the number's upper half
// would show, the ruler is bare, while the number at the origin still shows.
TEST_F(RulerPanelTest, ScaleNumbersAndLockButtonsDoNotOverlap)
{
    struct Case {
        bool horizontal;
        int rows;
        int columns;
        DRect sheet;
        double gap;
    };
    // All three parts must be dark, so the blue layout lines, whose blue part is 255, are not
    // taken for a number.
    const auto dark = [](int red, int green, int blue) { return red < 128 && green < 128 && blue < 128; };
    // Both sheets match their block, so the origin is also the block's edge. The horizontal gap is
    // centred at 100 + 5 = 105, within the 6 pixels allowed around the number 100; the vertical
    // one at 60 + 40 = 100 exactly.
    for (const Case& c : {Case{true, 1, 2, DRect(0, 0, 210, 150), 10}, Case{false, 2, 1, DRect(0, 0, 150, 200), 80}}) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        Lay(c.rows, c.columns, c.sheet, c.gap);
        wxRulerPanel* ruler = c.horizontal ? m_horizontal : m_vertical;
        ASSERT_EQ(ruler->GetLockButtonCount(), 1);
        int originX = 0;
        int originY = 0;
        m_controller->GetSheetOriginOnCanvas(originX, originY);
        const int origin = c.horizontal ? originX : originY;
        const wxRect button = ruler->GetLockButton(0)->GetRect();
        const int centre = c.horizontal ? button.x + button.width / 2 : button.y + button.height / 2;
        ASSERT_NEAR(centre - origin, 100, 6) << "the button sits on the number 100";
        const wxImage shot = ShootWindow(ruler);
        KeepShot(shot, c.horizontal ? "ruler-number-at-lock-h.png" : "ruler-number-at-lock-v.png");
        // The band between the layout labels and the button, across the number's width.
        const auto darkIn = [&](int along) {
            int count = 0;
            for (int a = along - 10; a <= along + 10; ++a)
                for (int d = 12; d < (c.horizontal ? button.y : button.x); ++d) {
                    const int x = c.horizontal ? a : d;
                    const int y = c.horizontal ? d : a;
                    count += dark(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)) ? 1 : 0;
                }
            return count;
        };
        EXPECT_EQ(darkIn(centre), 0) << "no number half hidden by the button";
        // Shows that the band scanned is one where numbers are drawn; without this the zero above
        // would also hold for a ruler with no numbers at all.
        EXPECT_GT(darkIn(origin), 0) << "the number 0 at the origin shows";
    }
}

// A lock closed by a click and undone by the keyboard shows the open padlock with the same
// pixels as one that was never closed, the pointer still on it.
TEST_F(RulerPanelTest, AnUndoneLockShowsTheSamePixelsAsANeverClosedOne)
{
    Lay(1, 2, DRect(0, 0, 300, 150), 10, false);
    // Records the open gap as a step of its own, so that undoing the lock comes back to this grid
    // and not to the state before it was laid out.
    m_controller->PushUndo("laid out", false);
    // Where the user works: the ruler without buttons stands in for the canvas.
    m_vertical->SetFocus();
    wxBitmapButton* button = m_horizontal->GetLockButton(0);
    // A copy of the rectangle, as all three pictures are cut from the same area even if the button
    // is replaced in between.
    const wxRect area = button->GetRect();
    const auto shoot = [&] { return ShootWindow(m_horizontal).GetSubImage(area); };
    // The pointer is put on the button before the first picture too, so that a highlight under the
    // pointer is the same in the pictures compared.
    MoveTo(m_horizontal, wxPoint(area.x + area.width / 2, area.y + area.height / 2));
    const wxImage never = shoot();

    ClickAt(button);
    ASSERT_TRUE(Imposition().columnGaps[0].fixed);
    const wxImage closed = shoot();
    // If the closed padlock had looked like the open one, the final comparison would prove
    // nothing.
    ASSERT_FALSE(SameImage(wxBitmap(closed), wxBitmap(never))) << "the closed padlock showed";

    // The user's Ctrl+Z: a key press, then the controller's undo and the redraw that follows.
    wxUIActionSimulator().Char('z', wxMOD_CONTROL);
    Settle();
    m_controller->Undo();
    // The undo changes the imposition only, and the still canvas passes no redraw on, so the
    // layout is recalculated and the rulers refreshed here.
    Fit();
    ASSERT_FALSE(Imposition().columnGaps[0].fixed);
    ASSERT_EQ(m_horizontal->GetLockButton(0)->GetRect(), area);
    const wxImage undone = shoot();
    // Enlarged only for looking at; the comparison below uses the pictures at their real size and
    // tolerates no differing pixel.
    KeepShot(never.Scale(48, 48), "ruler-lock-never-closed.png");
    KeepShot(undone.Scale(48, 48), "ruler-lock-undone.png");
    int differing = 0;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            differing += PixelAt(never, x, y) != PixelAt(undone, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

} // namespace
