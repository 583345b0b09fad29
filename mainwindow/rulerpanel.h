#pragma once

#include <vector>

#include <wx/panel.h>

#include "mainwindow/mainwindowids.h"

class Impo;
class wxBitmapButton;
class wxImpoController;

// The one in-place editor that may be open at a time: a ruler's value editor or the canvas's
// page-number editor. Asks it to close, so that it delivers what it holds.
void CloseAnyPopupEditor();

// A ruler beside the canvas: the scale in the job's length unit, moving and zooming with the
// sheet, and the current imposition's layout with its sizes, gaps, margins and distances to
// the sheet edge. A lock button between two columns (rows) keeps that gap when the layout is
// recalculated; a double click on a size edits it in place. It lies flush with the canvas's
// client area, whose pixels the imposition's geometry is given in.
class wxRulerPanel : public wxPanel {
public:
    static constexpr int kHorizontalId = MainWindowId::kHorizontalRuler;
    static constexpr int kVerticalId = MainWindowId::kVerticalRuler;
    // Shared with the canvas's page-number editor.
    static constexpr int kEditorId = MainWindowId::kPopupEditor;
    static constexpr int kThickness = 31;

    wxRulerPanel(wxWindow* parent, wxWindowID id, bool horizontal, wxImpoController* controller);

    // Lays the lock buttons out before repainting, so that every refresh keeps them at their gaps.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    int GetLockButtonCount() const { return static_cast<int>(m_lockButtons.size()); }
    wxBitmapButton* GetLockButton(int index) const { return m_lockButtons[static_cast<std::size_t>(index)]; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnLockButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    void DrawScale(wxDC& dc, const Impo& impo);
    void DrawHorizontalTick(wxDC& dc, double value, int decimals, int x, int& counter);
    void DrawVerticalTick(wxDC& dc, double value, int decimals, int y, int& counter);
    void DrawScaleNumber(wxDC& dc, const wxString& text, int x, int y);
    void DrawLayoutMarks(wxDC& dc);
    void CreateLockButtons();
    void PlaceLockButton(int index, int x, int y, bool fixed);
    void OpenValueEditor(int coordinate, int kind, int index, double value);
    Impo* CurrentImpo() const;

    std::vector<wxBitmapButton*> m_lockButtons;
    wxImpoController* m_controller;
    bool m_horizontal;

    wxDECLARE_EVENT_TABLE();
};
