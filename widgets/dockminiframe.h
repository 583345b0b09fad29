#pragma once

#include <wx/minifram.h>

#include "foundation/jobmode.h"

// The light-blue placeholder that shows where a dragged palette will land. It never holds a
// palette; it is made visible by its transparency (or, where the display cannot make windows
// transparent, shown while its transparency is above 0 and hidden at 0).
class wxDockMiniFrame : public wxMiniFrame {
public:
    wxDockMiniFrame(wxWindow* parent, wxWindowID id);

    virtual void SetAlpha(int value);
    int GetAlpha() const { return m_alpha; }

    void SetDockState(bool prefersFirstPlace, int jobMode);
    void SetDropSize(int width, int height, int layoutHeight, bool column);
    wxSize GetDropSize(bool column) const { return column ? m_columnSize : m_rowSize; }
    int GetLayoutHeight() const { return m_layoutHeight; }
    int GetLayoutWidth() const;

    // False when the request stands already.
    bool RequestHide();
    bool RequestShow();
    bool IsHideRequested() const { return m_hideRequested; }

    // True when the position changed.
    bool SetTargetPosition(int x, int y);
    void SetTargetSize(int width, int height) { m_targetSize = wxSize(width, height); }
    wxPoint GetTargetPosition() const { return m_targetPosition; }
    wxSize GetTargetSize() const { return m_targetSize; }
    void MoveNow(int x, int y);
    void ResizeNow(int width, int height);

private:
    int m_jobMode = JobMode::kFull;
    bool m_hideRequested = false;
    bool m_prefersFirstPlace = false;
    int m_alpha = 0;
    int m_layoutHeight = 0;
    wxSize m_rowSize;
    wxSize m_columnSize;
    wxPoint m_targetPosition;
    wxSize m_targetSize;
};
