#include "palettes/obrazekposunu.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "foundation/numbertext.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxObrazekPosunu, wxPanel);

wxBEGIN_EVENT_TABLE(wxObrazekPosunu, wxPanel)
    EVT_PAINT(wxObrazekPosunu::OnPaint)
    EVT_ERASE_BACKGROUND(wxObrazekPosunu::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

constexpr double kShownMillimetres = 10;
constexpr int kEdgeInset = 5;
constexpr int kTickLength = 3;
constexpr int kArrowOverhang = 7;
constexpr int kLabelGap = 3;
constexpr int kRulerPoints = 5;
constexpr int kValuePoints = 7;
// Q grows tenfold until the ticks fit; past this a panel this narrow shows no ticks.
constexpr double kMaxTickDivisions = 1e9;
const wxColour kPageColour(200, 255, 255);
const wxColour kDimensionColour(0, 0, 255);

wxFont IllustrationFont(int points)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(points);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    return font;
}

// What one tick step of the ruler needs: the layout values of the painting.
struct Ruler {
    int width;
    int height;
    int axis;
    double scale;
    bool suppressLabels;
};

void DrawCentredLabel(wxDC& dc, const wxString& text, int x, int height)
{
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    dc.DrawText(text, x - tw / 2, height - th);
}

wxCoord LabelWidth(wxDC& dc, const wxString& text)
{
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    return tw;
}

// Labels stand on round values, every 1, 2 or 5 times a power of ten ticks, the fewest that
// keep the widest (negative) label of the ruler clear of its neighbours.
int LabelStep(wxDC& dc, double q, double tickPixels, int ticks)
{
    constexpr int kNiceSteps[] = {1, 2, 5};
    for (int decade = 1; decade <= ticks; decade *= 10) {
        for (int nice : kNiceSteps) {
            const int step = nice * decade;
            const wxCoord widest = LabelWidth(dc, FormatDecimal(-(ticks / step * step) / q, 3));
            if (step * tickPixels >= widest + kLabelGap)
                return step;
        }
    }
    return ticks + 1; // no room: the zero alone
}

// Ticks closer than this would blacken the axis.
constexpr double kMinTickPixels = 4;

// The ticks between two labels: the fewest steps that divide the labels' step and stand apart.
int TickStep(int labelStep, double tickPixels)
{
    for (int step = 1; step < labelStep; ++step) {
        if (labelStep % step == 0 && step * tickPixels >= kMinTickPixels)
            return step;
    }
    return labelStep;
}

// Ticks every 1/Q unit or a round multiple, mirrored around the zero line, labelled at round
// values.
void DrawTicks(wxDC& dc, const Ruler& ruler)
{
    const double s = ruler.scale;
    // A panel measured while 0 pixels wide has no scale; a 0-wide panel no room for ticks.
    if (!(s > 0) || !std::isfinite(s) || ruler.width <= 0)
        return;
    double q = 1;
    while (6 * s / q > ruler.width && q < kMaxTickDivisions)
        q *= 10;
    const int half = ruler.width / 2;
    const double tickPixels = s / q;
    // Under a pixel apart, no tick could be told from the next.
    const int ticks = tickPixels < 1 ? 0 : static_cast<int>(std::ceil(half / tickPixels)) - 1;
    const int labelStep = LabelStep(dc, q, tickPixels, std::max(ticks, 0));
    const int tickStep = TickStep(labelStep, tickPixels);
    DrawCentredLabel(dc, "0", half, ruler.height);
    for (int i = tickStep; i <= ticks; i += tickStep) {
        const int x = static_cast<int>((i / q + half / s) * s);
        const int mirrored = static_cast<int>((-i / q + half / s) * s);
        dc.DrawLine(x, ruler.axis, x, ruler.axis + kTickLength);
        dc.DrawLine(mirrored, ruler.axis, mirrored, ruler.axis + kTickLength);
        if (ruler.suppressLabels || i % labelStep != 0)
            continue;
        const wxString label = FormatDecimal(i / q, 3);
        const wxCoord tw = LabelWidth(dc, FormatDecimal(-i / q, 3));
        // A label the panel would cut is left out, with its mirror.
        if (x + LabelWidth(dc, label) / 2 > ruler.width || mirrored - tw / 2 < 0)
            continue;
        DrawCentredLabel(dc, label, x, ruler.height);
        DrawCentredLabel(dc, FormatDecimal(-i / q, 3), mirrored, ruler.height);
    }
}

} // namespace

wxObrazekPosunu::wxObrazekPosunu(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(60, 25), wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    SetMinSize(wxSize(60, 25));
    UpdateScale();
}

void wxObrazekPosunu::SetUnit(LengthUnit unit)
{
    m_unit = unit;
    UpdateScale();
}

void wxObrazekPosunu::UpdateScale()
{
    const double shown = ConvertLengthValue(kShownMillimetres, kUnitMillimetre, m_unit);
    if (shown != 0)
        m_scale = GetSize().x / shown;
}

void wxObrazekPosunu::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

void wxObrazekPosunu::DrawArrowHead(wxDC& dc, int x, int y, bool pointsRight)
{
    const int back = pointsRight ? x - 4 : x + 4;
    const wxPoint head[] = {{x, y}, {back, y - 2}, {back, y + 2}};
    dc.SetPen(wxPen(kDimensionColour));
    dc.SetBrush(wxBrush(kDimensionColour));
    dc.DrawPolygon(3, head);
}

void wxObrazekPosunu::Draw(wxDC& dc, const wxSize& size) const
{
    const int w = size.x;
    const int h = size.y;
    const int half = w / 2;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(0, 0, w, h);

    dc.SetFont(IllustrationFont(kRulerPoints));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxCoord zeroWidth = 0;
    wxCoord zeroHeight = 0;
    dc.GetTextExtent("0", &zeroWidth, &zeroHeight);
    const int axis = h - zeroHeight - 2;

    // The page edge, held inside the panel; a clamped edge shows no labels but the zero.
    const double shift = std::isfinite(m_scale * m_value) ? m_scale * m_value : 0;
    int edge = static_cast<int>(shift + half);
    bool suppress = false;
    if (shift + kEdgeInset > half) {
        edge = w - kEdgeInset;
        suppress = true;
    } else if (shift + half < kEdgeInset) {
        edge = kEdgeInset;
        suppress = true;
    }

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kPageColour));
    dc.DrawRectangle(edge, 0, w - edge + 1, axis);

    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, axis, w, axis);
    dc.DrawLine(half, 0, half, axis + kTickLength);
    DrawTicks(dc, Ruler{w, h, axis, m_scale, suppress});

    const int dimensionY = axis - 4;
    const bool edgeLeft = edge < half;
    dc.SetPen(wxPen(kDimensionColour));
    if (edgeLeft)
        dc.DrawLine(edge - kArrowOverhang, dimensionY, half + kArrowOverhang, dimensionY);
    else
        dc.DrawLine(half - kArrowOverhang, dimensionY, edge + kArrowOverhang, dimensionY);
    DrawArrowHead(dc, edge, dimensionY, edgeLeft);
    DrawArrowHead(dc, half, dimensionY, !edgeLeft);

    dc.SetFont(IllustrationFont(kValuePoints));
    dc.SetTextForeground(kDimensionColour);
    dc.SetTextBackground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = FormatDecimal(m_value, 3);
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    int x = (edge + half) / 2 - tw / 2 + 1;
    // The text keeps off the zero line.
    if (x - 3 < half && x + tw + 2 > half)
        x = edgeLeft ? half - tw - 2 : half + 3;
    dc.DrawText(text, x, axis - th - 4);
}
