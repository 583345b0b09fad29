/*
 * Keeps the placeholder's target place, its drop sizes as a row and as a column, its transparency
 * and its hide request. The target setters only record values; MoveNow and ResizeNow record them
 * and apply them to the window at once.
 */
#include "foundation/jobmode.h"
#include "widgets/dockminiframe.h"

namespace {

constexpr int kEndsRowWidth = 5000;

} // namespace

wxDockMiniFrame::wxDockMiniFrame(wxWindow* parent, wxWindowID id)
    : wxMiniFrame(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, "frame")
{
    // Starting from the real geometry, the first SetTargetPosition reports a change only when the
    // place truly differs.
    m_targetPosition = GetPosition();
    m_targetSize = GetSize();
    SetBackgroundColour(wxColour(200, 200, 255));
    Show();
    SetAlpha(0);
}

void wxDockMiniFrame::SetAlpha(int value)
{
    m_alpha = value;
    if (CanSetTransparent()) {
        // Values belong in 0 to 255: the cast wraps beyond that, 256 becoming 0.
        SetTransparent(static_cast<wxByte>(value));
        return;
    }
    Show(value > 0);
}

void wxDockMiniFrame::SetDockState(bool prefersFirstPlace, int jobMode)
{
    m_prefersFirstPlace = prefersFirstPlace;
    m_jobMode = jobMode;
}

void wxDockMiniFrame::SetDropSize(int width, int height, int layoutHeight, bool column)
{
    (column ? m_columnSize : m_rowSize) = wxSize(width, height);
    m_layoutHeight = layoutHeight;
}

int wxDockMiniFrame::GetLayoutWidth() const
{
    // Outside quick mode, a frame that prefers the first place reports 5000 whatever its target
    // width.
    if (m_prefersFirstPlace && m_jobMode != JobMode::kQuick)
        return kEndsRowWidth;
    return m_targetSize.x;
}

bool wxDockMiniFrame::RequestHide()
{
    if (m_hideRequested)
        return false;
    m_hideRequested = true;
    return true;
}

bool wxDockMiniFrame::RequestShow()
{
    if (!m_hideRequested)
        return false;
    m_hideRequested = false;
    return true;
}

bool wxDockMiniFrame::SetTargetPosition(int x, int y)
{
    const wxPoint position(x, y);
    const bool changed = position != m_targetPosition;
    m_targetPosition = position;
    return changed;
}

void wxDockMiniFrame::MoveNow(int x, int y)
{
    SetTargetPosition(x, y);
    Move(x, y);
}

void wxDockMiniFrame::ResizeNow(int width, int height)
{
    SetTargetSize(width, height);
    SetSize(width, height);
}
