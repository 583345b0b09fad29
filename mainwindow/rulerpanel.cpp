/*
 * Paints a ruler along one edge of the canvas and lets the user lock gaps and edit values on it. A
 * paint reads the controller's current imposition afresh and lays down white, then the scale, then
 * the layout's marks; without an imposition the ruler stays blank. Lock buttons are child windows
 * matched to the gaps on refresh and resize, ahead of painting, since the scale skips numbers a
 * shown button would cover. A button's place in the list is the index given to the controller, and
 * a double click asks the imposition what it hit before an editor opens.
 */
#include "mainwindow/rulerpanel.h"

#include <algorithm>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/dcbuffer.h>

#include "app/impocontroller.h"
#include "engine/drawingprimitives.h"
#include "engine/impo.h"
#include "foundation/drect.h"
#include "foundation/langtext.h"
#include "foundation/margins.h"
#include "foundation/numbertext.h"
#include "mainwindow/rulerscale.h"
#include "widgets/imagelookup.h"
#include "widgets/lockbutton.h"
#include "widgets/popupeditor.h"

namespace {

const wxColour kScale(0, 0, 0);
const wxColour kLayout(0, 0, 255);
const wxColour kInside(0, 0, 0);
const wxColour kOutside(255, 0, 0);

constexpr int kMajorTick = 9;
constexpr int kMajorTickVertical = 8;
constexpr int kMinorTick = 5;
constexpr int kScaleFontSize = 7;
constexpr int kMarkFontSize = 8;
// Larger offsets lie farther from the canvas: labels at 26 sit beyond the span line at 20 or 19,
// outside labels at 14 beyond their line at 7.
constexpr int kLabelOffset = 26;
constexpr int kOutsideLabelOffset = 14;
constexpr int kScaleNumberOffset = 14;
constexpr int kOutsideLineOffset = 7;
constexpr int kGapEditorMinWidth = 40;
constexpr int kValueDecimals = 3;
constexpr int kLabelSpacing = 2;

// The two rulers draw the same marks, one along x, the other along y; positions along the
// ruler come from the layout, distances are measured from the edge that faces the canvas.
class RulerMarks {
public:
    // Lengths count back from the canvas-facing edge, bottom or right: with a thickness of 31 a
    // horizontal edge line of 22 starts at y = 9 and its span line lies at y = 11.
    RulerMarks(wxDC& dc, bool horizontal, const wxSize& size)
        : m_dc(dc), m_horizontal(horizontal), m_depth(horizontal ? size.y : size.x),
          m_edge(horizontal ? 22 : 21), m_span(horizontal ? 20 : 19), m_outsideEdge(horizontal ? 17 : 16)
    {
    }

    int Start(const wxRect& rect) const { return m_horizontal ? rect.x : rect.y; }
    // The last pixel inside the rectangle, not the one after it: x = 10 with width 5 gives 14.
    int End(const wxRect& rect) const { return m_horizontal ? rect.x + rect.width - 1 : rect.y + rect.height - 1; }
    double Start(const DRect& rect) const { return m_horizontal ? rect.GetLeft() : rect.GetTop(); }
    double End(const DRect& rect) const { return m_horizontal ? rect.GetRight() : rect.GetBottom(); }

    void EdgeLine(int at, const wxColour& colour) { Edge(at, m_edge, colour); }
    void OutsideEdgeLine(int at) { Edge(at, m_outsideEdge, kOutside); }
    void SpanLine(int from, int to, const wxColour& colour) { Span(from, to, m_span, colour); }
    void OutsideLine(int from, int to) { Span(from, to, kOutsideLineOffset, kOutside); }

    void Label(double value, int from, int to, const wxColour& colour)
    {
        Text(value, (from + to) / 2, kLabelOffset, colour);
    }
    void OutsideLabel(double value, int from, int to) { Text(value, (from + to) / 2, kOutsideLabelOffset, kOutside); }

private:
    void Edge(int at, int length, const wxColour& colour)
    {
        if (m_horizontal)
            DrawVLine(m_dc, at, m_depth - length, length, colour);
        else
            DrawHLine(m_dc, m_depth - length, at, length, colour);
    }
    void Span(int from, int to, int offset, const wxColour& colour)
    {
        if (m_horizontal)
            DrawHLine(m_dc, from, m_depth - offset, to - from, colour);
        else
            DrawVLine(m_dc, m_depth - offset, from, to - from, colour);
    }
    // A label that would run into one already drawn is left out: two numbers that touch read
    // as one ("44.9380"), and the later one painted over the earlier spoils both.
    void Text(double value, int at, int offset, const wxColour& colour)
    {
        const wxString text = FormatDecimal(value, kValueDecimals);
        m_dc.SetFont(GuiFont(kMarkFontSize, wxFONTWEIGHT_NORMAL));
        const int length = m_dc.GetTextExtent(text).x + 2 * kLabelSpacing;
        const int from = at - length / 2;
        // Only labels at the same offset can clash, and ranges that merely touch do not: after a
        // 30-pixel label centred at 100, covering 85 up to 115, one as long centred at 130 is
        // drawn and one at 129 is dropped.
        const bool crowded = std::any_of(m_labels.begin(), m_labels.end(), [&](const LabelExtent& label) {
            return label.offset == offset && from < label.from + label.length && label.from < from + length;
        });
        if (crowded)
            return;
        m_labels.push_back({offset, from, length});
        if (m_horizontal)
            DrawRulerLabel(m_dc, text, at, m_depth - offset, true, kMarkFontSize, colour);
        else
            DrawRulerLabel(m_dc, text, m_depth - offset, at, false, kMarkFontSize, colour);
    }

    struct LabelExtent {
        int offset;
        int from;
        int length;
    };

    wxDC& m_dc;
    bool m_horizontal;
    int m_depth;
    int m_edge;
    int m_span;
    int m_outsideEdge;
    std::vector<LabelExtent> m_labels;
};

// One sheet edge against the layout block's edge on the same side: black inside the sheet,
// red where the block sticks out, nothing where they meet. before tells whether the side is
// the start (left, top) of the ruler; distances are in document units.
void DrawSheetEdge(RulerMarks& marks, int sheetEdge, int blockEdge, double sheetValue, double blockValue,
                   bool before)
{
    // Compared in pixels, so a small distance whose ends fall on the same pixel at a low zoom
    // draws nothing either.
    if (sheetEdge == blockEdge)
        return;
    const bool inside = before ? sheetEdge < blockEdge : sheetEdge > blockEdge;
    const int from = std::min(sheetEdge, blockEdge);
    const int to = std::max(sheetEdge, blockEdge);
    // Negative when the block sticks out: a block starting at -5 on a sheet starting at 0 gives
    // -5, which the outside label below turns into 5.
    const double distance = before ? blockValue - sheetValue : sheetValue - blockValue;
    if (inside) {
        marks.EdgeLine(sheetEdge, kInside);
        marks.SpanLine(from, to, kInside);
        marks.Label(distance, from, to, kInside);
        return;
    }
    marks.OutsideEdgeLine(sheetEdge);
    marks.OutsideLine(from, to);
    marks.OutsideLabel(-distance, from, to);
}

} // namespace

void CloseAnyPopupEditor()
{
    // Without a parent argument the search covers every window of the program, so it finds the
    // canvas's editor as well; Close(false) leaves the editor free to veto.
    if (wxWindow* editor = wxWindow::FindWindowById(wxRulerPanel::kEditorId))
        editor->Close(false);
}

// Lock buttons are created with wxID_ANY, so one entry takes them all and OnLockButton tells them
// apart by pointer.
wxBEGIN_EVENT_TABLE(wxRulerPanel, wxPanel)
    EVT_PAINT(wxRulerPanel::OnPaint)
    EVT_ERASE_BACKGROUND(wxRulerPanel::OnEraseBackground)
    EVT_LEFT_DCLICK(wxRulerPanel::OnLeftDClick)
    EVT_BUTTON(wxID_ANY, wxRulerPanel::OnLockButton)
    EVT_SIZE(wxRulerPanel::OnSize)
wxEND_EVENT_TABLE()

wxRulerPanel::wxRulerPanel(wxWindow* parent, wxWindowID id, bool horizontal, wxImpoController* controller)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel"),
      m_controller(controller), m_horizontal(horizontal)
{
    const wxSize fixed = horizontal ? wxSize(-1, kThickness) : wxSize(kThickness, -1);
    SetSize(fixed);
    SetMinSize(fixed);
    SetBackgroundColour(*wxWHITE);
    // wxAutoBufferedPaintDC in OnPaint requires this style, which leaves the whole background to
    // the paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

Impo* wxRulerPanel::CurrentImpo() const
{
    return m_controller ? m_controller->GetCurrentImpo() : nullptr;
}

void wxRulerPanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    CreateLockButtons();
    wxPanel::Refresh(eraseBackground, rect);
}

void wxRulerPanel::OnSize(wxSizeEvent& event)
{
    CreateLockButtons();
    event.Skip();
}

void wxRulerPanel::OnEraseBackground(wxEraseEvent&) {}

void wxRulerPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    const Impo* impo = CurrentImpo();
    if (!impo)
        return;
    DrawScale(dc, *impo);
    DrawLayoutMarks(dc);
}

void wxRulerPanel::DrawScale(wxDC& dc, const Impo& impo)
{
    const ViewTransform view = impo.GetViewTransform();
    int exponent = 0;
    view.GetRulerStep(exponent);
    const int decimals = RulerDecimals(exponent);
    int originX = 0;
    int originY = 0;
    m_controller->GetSheetOriginOnCanvas(originX, originY);
    const wxSize size = GetClientSize();
    const int origin = m_horizontal ? originX : originY;
    const int end = m_horizontal ? size.x : size.y;
    WalkRulerTicks(view, origin, end, [&](double value, int position, int& counter) {
        if (m_horizontal)
            DrawHorizontalTick(dc, value, decimals, position, counter);
        else
            DrawVerticalTick(dc, value, decimals, position, counter);
    });
}

void wxRulerPanel::DrawHorizontalTick(wxDC& dc, double value, int decimals, int x, int& counter)
{
    const int height = GetClientSize().y;
    // A count of 10 makes a major tick, longer and numbered; the count arrives by reference and
    // goes back to 0 so that the walk starts over towards the next.
    if (counter != 10) {
        DrawVLine(dc, x, height - kMinorTick, kMinorTick, kScale);
        return;
    }
    counter = 0;
    DrawVLine(dc, x, height - kMajorTick, kMajorTick, kScale);
    DrawScaleNumber(dc, FormatRulerValue(value, decimals), x, height - kScaleNumberOffset);
}

void wxRulerPanel::DrawVerticalTick(wxDC& dc, double value, int decimals, int y, int& counter)
{
    const int width = GetClientSize().x;
    if (counter != 10) {
        DrawHLine(dc, width - kMinorTick, y, kMinorTick, kScale);
        return;
    }
    counter = 0;
    DrawHLine(dc, width - kMajorTickVertical, y, kMajorTickVertical, kScale);
    DrawScaleNumber(dc, FormatRulerValue(value, decimals), width - kScaleNumberOffset, y);
}

// A number that a lock button would cover in part is left out: the button is drawn over the
// ruler, and the half of a number left beside it reads as another number.
void wxRulerPanel::DrawScaleNumber(wxDC& dc, const wxString& text, int x, int y)
{
    dc.SetFont(GuiFont(kScaleFontSize, wxFONTWEIGHT_NORMAL));
    const wxSize extent = dc.GetTextExtent(text);
    // Text on the vertical ruler is turned, so its width and height change places; one spare pixel
    // is added at each end along the ruler. A 20 by 10 text at (17, 100) there gives a box at (12,
    // 89), 10 wide and 22 high.
    const wxRect box = m_horizontal ? wxRect(x - extent.x / 2 - 1, y - extent.y / 2, extent.x + 2, extent.y)
                                    : wxRect(x - extent.y / 2, y - extent.x / 2 - 1, extent.y, extent.x + 2);
    const bool covered = std::any_of(m_lockButtons.begin(), m_lockButtons.end(), [&](const wxBitmapButton* button) {
        return button->IsShown() && button->GetRect().Intersects(box);
    });
    if (!covered)
        DrawRulerLabel(dc, text, x, y, m_horizontal, kScaleFontSize, kScale);
}

void wxRulerPanel::DrawLayoutMarks(wxDC& dc)
{
    const Impo* impo = CurrentImpo();
    if (!impo)
        return;
    // One RulerMarks serves the whole paint, so its record of labels gives earlier calls
    // precedence: cell sizes first, then gaps, distances to the sheet edge and margins. Labels
    // outside the sheet use another offset and compete only with each other.
    RulerMarks marks(dc, m_horizontal, GetClientSize());
    wxRect block;
    impo->GetLayoutPixelRect(block);
    const int blockStart = marks.Start(block);
    const int blockEnd = marks.End(block);
    marks.EdgeLine(blockStart, kLayout);
    marks.EdgeLine(blockEnd, kLayout);
    marks.SpanLine(blockStart, blockEnd, kLayout);

    std::vector<wxRect> cells;
    wxRect cell;
    double length = 0;
    for (int i = 0; m_horizontal ? impo->GetColumnPixelRect(i, cell, length) : impo->GetRowPixelRect(i, cell, length);
         ++i) {
        marks.EdgeLine(marks.Start(cell), kLayout);
        marks.EdgeLine(marks.End(cell), kLayout);
        marks.Label(length, marks.Start(cell), marks.End(cell), kLayout);
        cells.push_back(cell);
    }
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number with no cells;
    // three cells give two gaps.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        int pixels = 0;
        const int gap = static_cast<int>(i);
        if (m_horizontal ? impo->GetColumnGapPixels(gap, pixels, length) : impo->GetRowGapPixels(gap, pixels, length))
            marks.Label(length, marks.End(cells[i]), marks.Start(cells[i + 1]), kLayout);
    }
    // Where the layout sits on the sheet matters more than a margin beside it: where the two
    // labels would meet, the sheet's edge keeps its number.
    wxRect sheet;
    impo->GetSheetPixelRect(sheet);
    DRect blockUnits;
    DRect sheetUnits;
    impo->GetLayoutRect(blockUnits);
    impo->GetSheetRect(sheetUnits);
    // Pixel edges decide where a mark goes, document edges what number it shows; each call must
    // take all four from the same side.
    DrawSheetEdge(marks, marks.Start(sheet), blockStart, marks.Start(sheetUnits), marks.Start(blockUnits), true);
    DrawSheetEdge(marks, marks.End(sheet), blockEnd, marks.End(sheetUnits), marks.End(blockUnits), false);

    Margins margins;
    impo->GetMargins(margins);
    // front() and back() are undefined on an empty list; the margins run from the block's edges
    // inwards to the outermost cells.
    if (!cells.empty()) {
        marks.Label(m_horizontal ? margins.GetLeft() : margins.GetTop(), blockStart, marks.Start(cells.front()),
                    kLayout);
        marks.Label(m_horizontal ? margins.GetRight() : margins.GetBottom(), marks.End(cells.back()), blockEnd,
                    kLayout);
    }
}

void wxRulerPanel::CreateLockButtons()
{
    const wxBitmap lock = LookupBitmap("IDB_ZAMEKO");
    const int side = lock.IsOk() ? lock.GetWidth() : 0;
    const wxSize size = GetClientSize();
    std::size_t count = 0;
    if (const Impo* impo = CurrentImpo()) {
        int at = 0;
        bool fixed = false;
        for (int i = 0; m_horizontal ? impo->GetColumnLockButtonPos(at, fixed, i) : impo->GetRowLockButtonPos(at, fixed, i);
             ++i) {
            // Centres the button on the gap and sets it flush with the edge facing the canvas: at
            // = 200, a 16-pixel bitmap and a height of 31 give (192, 15).
            if (m_horizontal)
                PlaceLockButton(i, at - side / 2, size.y - side, fixed);
            else
                PlaceLockButton(i, size.x - side, at - side / 2, fixed);
            ++count;
        }
    }
    // Surplus buttons go from the back, so that those left keep matching the gaps by index;
    // without an imposition the count is 0 and all of them go. Destroy comes before pop_back,
    // which would drop only the pointer.
    while (m_lockButtons.size() > count) {
        m_lockButtons.back()->Destroy();
        m_lockButtons.pop_back();
    }
}

void wxRulerPanel::PlaceLockButton(int index, int x, int y, bool fixed)
{
    const std::size_t at = static_cast<std::size_t>(index);
    // Existing buttons are moved, not made anew. A new one is appended, so the index may be at
    // most the list's size, which the caller keeps by counting up from 0.
    if (at < m_lockButtons.size()) {
        m_lockButtons[at]->Move(x, y);
    } else {
        wxBitmapButton* button = CreateLockButton(this, wxID_ANY);
        button->Move(x, y);
        button->SetToolTip(LangText("RULERS/LOCKTIP"));
        m_lockButtons.push_back(button);
    }
    wxBitmapButton* button = m_lockButtons[at];
    ShowLockState(button, fixed);
}

void wxRulerPanel::OnLockButton(wxCommandEvent& event)
{
    auto* button = dynamic_cast<wxBitmapButton*>(event.GetEventObject());
    const auto found = std::find(m_lockButtons.begin(), m_lockButtons.end(), button);
    // A button that is not in the list is ignored. A current imposition also implies a controller,
    // so the call below needs no check of its own.
    if (!button || found == m_lockButtons.end() || !CurrentImpo())
        return;
    m_controller->ToggleSpacingLock(static_cast<int>(found - m_lockButtons.begin()), m_horizontal);
    // The button shows its new lock at once, whether or not a redraw of the views follows.
    Refresh();
}

void wxRulerPanel::OnLeftDClick(wxMouseEvent& event)
{
    const Impo* impo = CurrentImpo();
    if (!impo)
        return;
    // Only the place along the ruler counts; how deep into it the click fell makes no difference.
    int coordinate = m_horizontal ? event.GetX() : event.GetY();
    int kind = 0;
    int index = 0;
    double value = 0;
    const bool hit = m_horizontal ? impo->HitTestHorizontalRuler(coordinate, kind, index, value)
                                  : impo->HitTestVerticalRuler(coordinate, kind, index, value);
    if (hit)
        OpenValueEditor(coordinate, kind, index, value);
}

// The editor is as wide as the value needs at the GUI font, never narrower than 40 pixels.
void wxRulerPanel::OpenValueEditor(int coordinate, int kind, int index, double value)
{
    const wxSize size = GetClientSize();
    const wxString text = FormatDecimal(value, kValueDecimals);
    // Room for two more digits and 12 pixels is added: a padded text measuring 35 gives 47, while
    // one measuring 20 gives 32 and is raised to 40.
    const int width = std::max(kGapEditorMinWidth, GetTextExtent(text + "00").x + 12);
    const int centreX = m_horizontal ? coordinate : size.x / 2;
    const int centreY = m_horizontal ? size.y - kLabelOffset : coordinate;
    auto* editor = new wxPopupEditor(this, kEditorId, centreX, centreY, text, kind, index, false, wxSize(width, -1));
    editor->SetFocus();
}
