#pragma once

#include <wx/gdicmn.h>

class SheetNavigation;
class wxWindow;

// What the engine needs of the window that shows an imposition: a scrolled area addressed
// in pixels (one pixel per scroll unit), its frozen drawing while the view changes, and the
// pointer test of the drop highlight. The canvas of the main window installs itself through
// ImpoList::SetCanvas; a job without a window has none.
class SheetCanvas {
public:
    virtual ~SheetCanvas() = default;

    // The window behind the interface, for device contexts and its id.
    virtual wxWindow* GetCanvasWindow() = 0;
    // The navigation bar shown with the canvas; null when there is none.
    virtual SheetNavigation* GetNavigation() = 0;

    virtual wxSize GetCanvasClientSize() const = 0;
    virtual wxSize GetCanvasVirtualSize() const = 0;
    virtual void SetCanvasVirtualSize(const wxSize& size) = 0;
    // The virtual-area pixel shown at the client area's top-left corner.
    virtual wxPoint GetScrollOffset() const = 0;
    // Negative coordinates scroll to the start.
    virtual void ScrollCanvasTo(const wxPoint& offset) = 0;
    virtual void FreezeCanvas() = 0;
    virtual void ThawCanvas() = 0;
    virtual void RefreshCanvas() = 0;
    // The mouse pointer lies outside the client rectangle.
    virtual bool IsCursorOutside() const = 0;

    wxPoint ClientToVirtual(const wxPoint& client) const { return client + GetScrollOffset(); }
    wxPoint VirtualToClient(const wxPoint& pixel) const { return pixel - GetScrollOffset(); }
};

// Freezes a canvas's drawing for its lifetime, so that a change of virtual size and scroll
// position repaints once; a null canvas is left alone.
class CanvasFreeze {
public:
    explicit CanvasFreeze(SheetCanvas* canvas) : m_canvas(canvas)
    {
        if (m_canvas)
            m_canvas->FreezeCanvas();
    }
    ~CanvasFreeze()
    {
        if (m_canvas)
            m_canvas->ThawCanvas();
    }
    CanvasFreeze(const CanvasFreeze&) = delete;
    CanvasFreeze& operator=(const CanvasFreeze&) = delete;

private:
    SheetCanvas* m_canvas;
};
