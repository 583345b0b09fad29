/*
 * Holds text labels in three lists that last for the whole run and paints them onto a device
 * context in one go. The queueing functions store each label with its x and orientation already
 * adjusted for mirroring. DrawQueuedLabels then takes the lists in turn, starting at 12, 24 and 10
 * points. DrawLabelList works in groups, finds one font size per group through FitLabelFont and
 * removes the labels as it goes.
 */
#include "engine/queuedlabels.h"

#include <wx/dc.h>

#include "engine/drawingprimitives.h"
#include "foundation/langtext.h"

namespace {

constexpr int kTopSize = 12;
constexpr int kLargeSize = 24;
constexpr int kSmallSize = 10;

QueuedLabelList& TopLabels()
{
    static QueuedLabelList labels;
    return labels;
}

QueuedLabelList& LargeLabels()
{
    static QueuedLabelList labels;
    return labels;
}

QueuedLabelList& SmallLabels()
{
    static QueuedLabelList labels;
    return labels;
}

// A mirrored label comes with x at the right edge of its box and is stored with the left edge: x
// 300 and width 80 give 220. Its orientation is kept, while that of an unmirrored label goes
// through SwapQuarterTurns.
void Queue(QueuedLabelList& list, const wxString& text, int orientation, int x, int y, int width, int height,
           bool boxed, bool bold, bool mirrored)
{
    auto label = std::make_unique<QueuedLabel>();
    label->text = text;
    label->orientation = mirrored ? orientation : SwapQuarterTurns(orientation);
    label->x = mirrored ? x - width : x;
    label->y = y;
    label->width = width;
    label->height = height;
    label->boxed = boxed;
    label->bold = bold;
    list.push_back(std::move(label));
}

// Orientations are compared by parity, so 0 goes with 2 and 1 with 3: a half turn needs the same
// room in the box, a quarter turn swaps width and height.
bool SameGroup(const QueuedLabel& a, const QueuedLabel& b)
{
    return a.width == b.width && a.height == b.height && a.orientation % 2 == b.orientation % 2 && a.bold == b.bold;
}

// The white box behind a label, from its text origin.
wxRect LabelBox(const wxPoint& origin, const wxSize& extent, int orientation)
{
    // The extent is that of the unturned text, so cases 1 and 3 swap its sides. With origin (100,
    // 50) and extent 40 by 12, orientation 0 gives a box from x 98 to 144, three pixels beyond
    // either end of the text that DrawLabel starts at 101.
    const int tw = extent.GetWidth();
    const int th = extent.GetHeight();
    switch (orientation) {
    case 1:
        return wxRect(origin.x + 1, origin.y - tw - 3, th + 2, tw + 6);
    case 2:
        return wxRect(origin.x - tw - 2, origin.y - th - 1, tw + 6, th + 2);
    case 3:
        return wxRect(origin.x - th - 1, origin.y - 3, th + 2, tw + 6);
    default:
        return wxRect(origin.x - 2, origin.y - 1, tw + 6, th + 2);
    }
}

void DrawLabel(wxDC& dc, const QueuedLabel& label)
{
    // Measures with the font FitLabelFont left selected in the dc, so that call has to come first.
    const wxSize extent = dc.GetTextExtent(label.text);
    const wxRect box(label.x, label.y, label.width, label.height);
    const wxPoint origin = CentredTextOrigin(box, extent, label.orientation);
    if (label.boxed) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(LabelBox(origin, extent, label.orientation));
    }
    dc.DrawRotatedText(label.text, origin.x + 1, origin.y, label.orientation * 90);
}

void DrawList(QueuedLabelList& list, wxDC& dc, int pointSize)
{
    wxFont font = GuiFont(pointSize, wxFONTWEIGHT_NORMAL);
    DrawLabelList(list, dc, font);
}

} // namespace

void ClearQueuedLabels()
{
    TopLabels().clear();
    LargeLabels().clear();
    SmallLabels().clear();
}

void QueueTopLabel(int orientation, int x, int y, int width, int height, bool mirrored)
{
    Queue(TopLabels(), LangText("DRAW/TOP"), orientation, x, y, width, height, false, true, mirrored);
}

void QueueLargeLabel(const wxString& text, int orientation, int x, int y, int width, int height, bool boxed,
                     bool bold, bool mirrored)
{
    Queue(LargeLabels(), text, orientation, x, y, width, height, boxed, bold, mirrored);
}

void QueueSmallLabel(const wxString& text, int orientation, int x, int y, int width, int height, bool boxed,
                     bool mirrored)
{
    Queue(SmallLabels(), text, orientation, x, y, width, height, boxed, false, mirrored);
}

void DrawQueuedLabels(wxDC& dc)
{
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawList(TopLabels(), dc, kTopSize);
    DrawList(LargeLabels(), dc, kLargeSize);
    DrawList(SmallLabels(), dc, kSmallSize);
}

void DrawLabelList(QueuedLabelList& list, wxDC& dc, wxFont& font)
{
    const int startSize = font.GetPointSize();
    while (!list.empty()) {
        // FitLabelFont lowers this same font, so without the reset one group's reduced size would
        // cap the next group.
        font.SetPointSize(startSize);
        const QueuedLabel& first = *list.front();
        std::vector<size_t> group;
        size_t longest = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!SameGroup(first, *list[i]))
                continue;
            if (group.empty() || list[i]->text.length() > list[longest]->text.length())
                longest = i;
            group.push_back(i);
        }
        font.SetWeight(first.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        const int size = FitLabelFont(dc, font, *list[longest]);
        // Runs from the back because each erase shifts the labels behind it, and the indexes still
        // to come must stay right. Index 0 is in every group and goes last, so the outer loop
        // always ends.
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            if (size > 0)
                DrawLabel(dc, *list[*it]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    }
}

int FitLabelFont(wxDC& dc, wxFont& font, const QueuedLabel& label)
{
    // The font is changed in place and stays selected in the dc at the size returned, ready for
    // DrawLabel.
    for (int size = font.GetPointSize(); size > 0; --size) {
        font.SetPointSize(size);
        dc.SetFont(font);
        if (TextFitsBox(dc.GetTextExtent(label.text), label.orientation, label.width, label.height))
            return size;
    }
    return 0;
}

const QueuedLabelList& GetTopLabels()
{
    return TopLabels();
}

const QueuedLabelList& GetLargeLabels()
{
    return LargeLabels();
}

const QueuedLabelList& GetSmallLabels()
{
    return SmallLabels();
}
