#pragma once

#include <wx/scrolwin.h>

#include "engine/sheetcanvas.h"

class Impo;
class wxPaintEvent;

// The canvas that shows the current sheet: a scrolled window, one pixel per scroll unit,
// whose virtual area the imposition's view transform sizes and scrolls.
class wxPlocha : public wxScrolledWindow, public SheetCanvas {
public:
    wxPlocha() = default;
    wxPlocha(wxWindow* parent, wxWindowID id);

    // The imposition whose current sheet the canvas paints; null shows an empty canvas.
    void SetImpo(Impo* impo) { m_impo = impo; }
    Impo* GetImpo() const { return m_impo; }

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
    void OnPaint(wxPaintEvent& event);

    SheetNavigation* m_navigation = nullptr;
    Impo* m_impo = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxPlocha);
};
