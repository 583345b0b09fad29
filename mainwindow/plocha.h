#pragma once

#include <wx/scrolwin.h>

#include "engine/sheetcanvas.h"

// The canvas that shows the current sheet: a scrolled window, one pixel per scroll unit,
// whose virtual area the imposition's view transform sizes and scrolls.
class wxPlocha : public wxScrolledWindow, public SheetCanvas {
public:
    wxPlocha() = default;
    wxPlocha(wxWindow* parent, wxWindowID id);

    // The navigation bar shown with the canvas; the frame sets it, null for none.
    void SetNavigation(SheetNavigation* navigation) { m_navigation = navigation; }

    wxWindow* GetCanvasWindow() override { return this; }
    SheetNavigation* GetNavigation() override { return m_navigation; }
    wxSize GetCanvasClientSize() const override { return GetClientSize(); }
    wxSize GetCanvasVirtualSize() const override { return GetVirtualSize(); }
    void SetCanvasVirtualSize(const wxSize& size) override { SetVirtualSize(size); }
    wxPoint GetScrollOffset() const override;
    void ScrollCanvasTo(const wxPoint& offset) override;
    void FreezeCanvas() override { Freeze(); }
    void ThawCanvas() override { Thaw(); }
    void RefreshCanvas() override { Refresh(); }
    bool IsCursorOutside() const override;

private:
    SheetNavigation* m_navigation = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxPlocha);
};
