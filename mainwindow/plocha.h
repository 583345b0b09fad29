#pragma once

#include <wx/dnd.h>
#include <wx/scrolwin.h>

#include "engine/sheetcanvas.h"
#include "foundation/dpoint.h"
#include "mainwindow/mainwindowids.h"

class Impo;
class SheetPosition;
class wxStranaDataObject;
class ToolState;
class wxImpoController;
class wxPaintEvent;

// The canvas that shows the current sheet: a scrolled window, one pixel per scroll unit,
// whose virtual area the imposition's view transform sizes and scrolls. The tool in effect
// follows the chosen tool and the modifier keys held; its cursor shows it.
class wxPlocha : public wxScrolledWindow, public SheetCanvas {
public:
    static constexpr int kCanvasId = MainWindowId::kCanvas;
    static constexpr int kHorizontalRulerId = MainWindowId::kHorizontalRuler;
    static constexpr int kVerticalRulerId = MainWindowId::kVerticalRuler;
    static constexpr int kPopupEditorId = MainWindowId::kPopupEditor;
    // The view moves this far for a step of a scroll bar's arrow.
    static constexpr int kLineStep = 10;
    // The mouse gesture under way.
    enum MouseState {
        kIdle = 0,
        kPanning = 1,
        kZoomPressed = 2,
        kSelectPressed = 3,
        kZoomRectangle = 4,
        kSelectRectangle = 5,
        kPositionPressed = 6,
    };

    wxPlocha() = default;
    wxPlocha(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, wxImpoController* controller,
             ToolState* toolState);
    // A canvas without controller or tools: it shows no imposition.
    wxPlocha(wxWindow* parent, wxWindowID id);

    // The controller's current imposition; null without a controller.
    Impo* GetImpo() const;

    // The navigation bar shown with the canvas; the frame sets it, null for none.
    void SetNavigation(SheetNavigation* navigation) { m_navigation = navigation; }

    // From the main window's destruction on, size changes leave the view alone.
    void SuspendFit() { m_fitSuspended = true; }
    // The frame's tool state; null once the frame lets it go, before its children are destroyed.
    void SetToolState(ToolState* toolState) { m_toolState = toolState; }
    bool IsFitSuspended() const { return m_fitSuspended; }
    // The page-number editor of the canvas, while one is open; it closes by itself.
    void SetPopupEditor(wxWindow* editor) { m_popupEditor = editor; }
    // Asks an open number editor to close, which delivers its text.
    void ClosePopupEditor();
    // The tool in effect from the chosen one and the keys held, and its cursor.
    void UpdateCursor();
    // The mouse gesture under way; 0 for none. Tools and cursor stay while one runs.
    void SetMouseState(int state) { m_mouseState = state; }
    int GetMouseState() const { return m_mouseState; }
    // The name of the cursor the tool in effect shows.
    wxString GetCursorName() const;

    virtual void SetVirtualSizeWithRulers(int width, int height);
    virtual void SetVirtualSizeWithRulers(const wxSize& size) { SetVirtualSizeWithRulers(size.x, size.y); }

    wxWindow* GetCanvasWindow() override { return this; }
    SheetNavigation* GetNavigation() override { return m_navigation; }
    wxSize GetCanvasClientSize() const override { return GetClientSize(); }
    wxSize GetCanvasVirtualSize() const override { return GetVirtualSize(); }
    void SetCanvasVirtualSize(const wxSize& size) override { SetVirtualSizeWithRulers(size); }
    wxPoint GetScrollOffset() const override;
    void ScrollCanvasTo(const wxPoint& offset) override;
    void FreezeCanvas() override { Freeze(); }
    void ThawCanvas() override { Thaw(); }
    void RefreshCanvas() override { Refresh(); }
    bool IsCursorOutside() const override;

    // A page reference dragged over the canvas: copy over a position side (which lights up),
    // no drop elsewhere.
    wxDragResult OnDragOverPage(int x, int y);
    // A page reference dropped at a client point: a position dragged on this canvas swaps
    // pages with the target; a page from a pages list goes onto the target side or, when
    // asked, onto every selected side. Nothing changes where no position lies.
    void OnDropPage(int x, int y, const wxStranaDataObject& data);

    // The gesture's press, for the drop that ends a drag of a position.
    int GetPressedPositionIndex() const { return m_pressedIndex; }
    bool GetPressedSide() const { return m_pressedSide; }

private:
    void Init();
    void OnMouse(wxMouseEvent& event);
    // The steps of the mouse handler (plochamouse.cpp).
    void OnLeftDown(int x, int y, const wxPoint& logical, const DPoint& point, bool side, const wxMouseEvent& event);
    void OnLeftUp(int x, int y, const wxPoint& logical, const DPoint& point, bool side, const wxMouseEvent& event);
    void OnLeftDClick(int x, int y, const wxPoint& logical, const DPoint& point, bool side);
    void TrackLeftButton(int x, int y, const wxPoint& logical);
    int CurrentTool() const;
    bool PressZoomTool(int x, int y, const wxPoint& logical);
    void DragPressedPage();
    void ZoomOutAt(int x, int y);
    void OpenNumberEditor(int positionIndex, bool side);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void CaptureOnce();
    void ReleaseCapture();
    // A client point as a document point, and whether it lies on the back sheet.
    DPoint ClientToDocument(int x, int y, bool& side) const;
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnScrollLineUp(wxScrollWinEvent& event);
    void OnScrollLineDown(wxScrollWinEvent& event);
    void OnScrollLine(wxScrollWinEvent& event, int step);
    void OnScroll(wxScrollWinEvent& event);
    void RefreshRulers();

    ToolState* m_toolState = nullptr;
    bool m_fitSuspended = false;
    bool m_pressedSide = false;
    int m_mouseState = 0;
    wxPoint m_pressPoint;
    wxPoint m_trackPoint;
    wxPoint m_pressLogical;
    bool m_ctrlDown = false;
    bool m_altDown = false;
    bool m_spaceDown = false;
    wxImpoController* m_controller = nullptr;
    // The position hit by the last press or double click, by its index: the imposition may
    // rebuild its positions while a gesture runs.
    int m_pressedIndex = -1;
    wxWindow* m_popupEditor = nullptr;
    SheetNavigation* m_navigation = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxPlocha);
    wxDECLARE_EVENT_TABLE();
};
