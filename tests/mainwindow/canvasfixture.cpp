/*
 * Builds a laid-out job in the real main window and turns grid positions into canvas points, which
 * the pointer helpers send to the display as simulated input. SetUp adds pages, lays the grid and
 * pushes an undo step before it takes its baseline, so tests measure their own changes. Click and
 * Drag return after the canvas has counted a left-button release. The reading helpers walk the
 * positions in index order, so element i of their result belongs to position i.
 */
#include "tests/mainwindow/canvasfixture.h"

#include <utility>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/jobmode.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plocha.h"
#include "mainwindow/toolstate.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/support/guiwait.h"
#include "tests/support/pointerscript.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"

void CanvasFixture::SetUp()
{
    MainFrameFixture::SetUp();
    Start();
    Controller().SetJobMode(JobMode::kFull, false);
    Controller().SetPreviewOn(false);
    AddPages(8);
    Lay(2, 2, true);
    // The pages stay where the tests put them.
    Imposition().SetAutoFill(false);
    Controller().PushUndo("laid out", false);
    // Taken after the step pushed above, so that Steps() starts at 0 for the test.
    m_startSteps = UndoCount();
    // Counted before the canvas sees them, so that a test waits for the pointer, not the clock.
    Canvas().Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        ++m_releases;
        // Skipping lets the canvas's own release handling run after the count.
        event.Skip();
    });
    m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
        questions.push_back(query.messageNumber);
        messages.push_back(query.message);
        return answer;
    });
}

void CanvasFixture::TearDown()
{
    // The installed handler captures this fixture, so the previous one goes back before the
    // fixture ends.
    SetUserQueryHandler(m_previousHandler);
    MainFrameFixture::TearDown();
}

wxPlocha& CanvasFixture::Canvas()
{
    return *Frame().GetCanvas();
}

Impo& CanvasFixture::Imposition()
{
    return *Controller().GetCurrentImpo();
}

void CanvasFixture::AddPages(int count, int groupId, const char* file)
{
    PageSources& sources = Controller().GetPageSources();
    if (!sources.HasGroup(groupId))
        sources.CreateGroup(groupId);
    // Numbering goes on from what the group holds: with 8 pages there, first is 8 and the next
    // page gets number 9.
    const int first = sources.GetGroup(groupId).GetCount();
    for (int i = 0; i < count; ++i) {
        SourcePage page = SourcePage::SourcePageForFile(wxString::Format("/src/%s.pdf", file), first + i + 1);
        page.SetTrimBox(DRect(0, 0, 100, 60));
        page.Include(Imposition().GetUsageKey());
        page.Include(kCommonUsageKey);
        sources.InsertPage(page, groupId, -1);
    }
}

void CanvasFixture::Lay(int rows, int columns, bool oneSided, double sheetWidth, double sheetHeight)
{
    Impo& impo = Imposition();
    impo.autoMargins = false;
    ASSERT_TRUE(impo.SetGridSize(rows, columns, false));
    for (GridGap& g : impo.rowGaps)
        g = GridGap(10, true);
    for (GridGap& g : impo.columnGaps)
        g = GridGap(10, true);
    impo.autoSheetSize = false;
    impo.oneSided = oneSided;
    impo.sheetRect = DRect(0, 0, sheetWidth, sheetHeight);
    // The fields above are written directly, so the layout is marked stale by hand before the
    // controller hears of the change. The view is fitted after that, when the new sheet is in
    // place.
    impo.SetLayoutValid(false);
    Controller().Changed(true, true, 0);
    impo.FitView(true);
    Canvas().Refresh();
    Settle();
}

wxPoint CanvasFixture::InsideOf(int position, bool side, double fx, double fy)
{
    Impo& impo = Imposition();
    wxRect rect = impo.GetViewTransform().RectToPixelsSide(impo.GetPosition(position)->GetRect(), side,
                                                           impo.IsOneSided(), impo.GetDisplaySize().GetWidth());
    // The back side's rectangle is shifted left by its own width before the fraction is applied.
    // With x 400 and width 100 it then starts at 300, and fx 0.25 gives 325.
    if (side)
        rect.x -= rect.width;
    const wxPoint logical(rect.x + static_cast<int>(rect.width * fx), rect.y + static_cast<int>(rect.height * fy));
    return Canvas().CalcScrolledPosition(logical);
}

wxPoint CanvasFixture::CentreOf(int position, bool side)
{
    return InsideOf(position, side, 0.5, 0.5);
}

wxPoint CanvasFixture::EmptySpot()
{
    Impo& impo = Imposition();
    const DRect block = impo.layoutRect;
    const DRect sheet = impo.sheetRect;
    // Covers the left half of the strip between the sheet's edge and the block, so its middle lies
    // a quarter of the way in. With the sheet at 0 and the block at 40, the width is 20 and the
    // point is at 10. The block must start right of the sheet's edge.
    const DRect margin(sheet.GetX(), block.GetY(), (block.GetX() - sheet.GetX()) / 2, block.GetHeight());
    const wxRect rect = impo.GetViewTransform().RectToPixelsSide(margin, false, impo.IsOneSided(),
                                                                 impo.GetDisplaySize().GetWidth());
    return Canvas().CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

bool CanvasFixture::PointerWorks()
{
    const wxPoint at = Canvas().ClientToScreen(wxPoint(5, 5));
    wxUIActionSimulator().MouseMove(at);
    return YieldUntil([at] { return wxGetMousePosition() == at; });
}

namespace {

void HoldKey(int key, bool down)
{
    // Key 0 means that no modifier is wanted, and nothing is sent.
    if (!key)
        return;
    wxUIActionSimulator sim;
    if (down)
        sim.KeyDown(key);
    else
        sim.KeyUp(key);
    Settle();
}

} // namespace

// The caller reads the count before it sends the button, so a release already handled by the time
// of this call still ends the wait.
void CanvasFixture::WaitForRelease(int releasesBefore)
{
    WaitUntil([&] { return m_releases > releasesBefore; }, "the canvas to hear the button's release");
    Settle();
}

void CanvasFixture::Click(wxPoint at, int modifierKey)
{
    const int releases = m_releases;
    ClickAt(&Canvas(), at, modifierKey);
    WaitForRelease(releases);
}

void CanvasFixture::Drag(wxPoint from, wxPoint to, int modifierKey)
{
    wxUIActionSimulator sim;
    sim.MouseMove(Canvas().ClientToScreen(from));
    Settle();
    // Without the pause, a press soon after an earlier click could count as a double click.
    WaitOutDoubleClickTime();
    HoldKey(modifierKey, true);
    const int releases = m_releases;
    sim.MouseDown();
    Settle();
    // Moves in quarters, so the canvas sees motion between press and release: from 0 to 40 the
    // stops are 10, 20, 30 and 40. The last stop is exactly the end point.
    for (int i = 1; i <= 4; ++i) {
        sim.MouseMove(Canvas().ClientToScreen(from + (to - from) * i / 4));
        Settle();
    }
    sim.MouseUp();
    WaitForRelease(releases);
    // The modifier stays down until the release has been handled, so the whole gesture carries it.
    HoldKey(modifierKey, false);
}

void CanvasFixture::DoubleClick(wxPoint at)
{
    // Not waited for by its release: the second one may go to the editor the double click opened.
    DoubleClickAt(&Canvas(), at);
}

bool CanvasFixture::DragAndDrop(wxPoint from, wxPoint to, bool releasedFirst, const std::vector<wxPoint>& movedOn)
{
    std::vector<wxPoint> way;
    for (int i = 1; i <= 8; ++i)
        way.push_back(from + (to - from) * i / 8);
    // One more stop, a pixel past the target, follows the eight equal steps.
    way.push_back(to + wxPoint(1, 1));
    PointerScript script(std::move(way));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Settle();
    WaitOutDoubleClickTime();
    // The script is ready before the press, because the drag loop may hold this thread once
    // movement starts.
    PressAtDisplay();
    Settle();
    return script.Play(from + wxPoint(2, 2), releasedFirst, movedOn);
}

template <typename Value, typename Read>
std::vector<Value> CanvasFixture::EachPosition(Read read)
{
    std::vector<Value> values;
    for (int i = 0; i < Imposition().GetPositionCount(); ++i)
        values.push_back(read(*Imposition().GetPosition(i)));
    return values;
}

std::vector<int> CanvasFixture::Pages(bool side)
{
    return EachPosition<int>([side](const SheetPosition& p) { return p.GetPageIndex(side); });
}

std::vector<int> CanvasFixture::Groups(bool side)
{
    return EachPosition<int>([side](const SheetPosition& p) { return p.GetPageSource(side); });
}

std::vector<bool> CanvasFixture::Selected(bool side)
{
    return EachPosition<bool>([side](const SheetPosition& p) { return p.IsSelected(side); });
}

void CanvasFixture::Select(const std::vector<int>& positions, bool side)
{
    // Both sides of every position are cleared first, so a selection left on the other side cannot
    // survive.
    for (int i = 0; i < Imposition().GetPositionCount(); ++i) {
        Imposition().GetPosition(i)->SetSelected(false, false);
        Imposition().GetPosition(i)->SetSelected(false, true);
    }
    for (int i : positions)
        Imposition().GetPosition(i)->SetSelected(true, side);
}

wxString CanvasFixture::UndoName()
{
    wxString name;
    Controller().GetUndoName(name);
    return name;
}

int CanvasFixture::UndoCount()
{
    return Controller().GetUndoIndex();
}

void CanvasFixture::ChooseTool(int tool)
{
    // The tool is set on the state directly, so the canvas is told to renew its cursor.
    Frame().GetToolState().Choose(tool);
    Canvas().UpdateCursor();
}
