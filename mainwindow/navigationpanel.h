#pragma once

#include <wx/panel.h>

#include "engine/sheetnavigation.h"

class wxAnimationCtrl;
class wxBitmapButton;
class wxCheckBox;
class wxSizerItem;
class wxTextCtrl;
class wxUpdateUIEvent;

// A click on one of the bar's sheet buttons, sent with the button's id (4114 to 4119).
wxDECLARE_EVENT(wxEVT_NAVIGATION_BUTTON, wxCommandEvent);
// A sheet number was entered in the bar's field; sent with the bar's id.
wxDECLARE_EVENT(wxEVT_NAVIGATION_COMMAND, wxCommandEvent);

// The strip below the canvas: six buttons that move through the sheets and impositions, the
// field that shows and takes the current sheet, the previews check box, the busy animation
// and the button of the display colours. It changes nothing itself: its events go up to the
// main frame, and the controller tells it what to show.
class NavigationPanel : public wxPanel, public SheetNavigation {
public:
    // The bar's own id (ControlId::kSheetNumberField) is the command that goes to the typed
    // sheet; the buttons carry the controller's sheet ids.
    static constexpr int kSheetFieldId = 4120;
    static constexpr int kColourButtonId = 4333;

    // programFolder holds the animation files; scrollBarWidth is what the canvas's vertical
    // scroll bar and border take, so that the buttons centre over its client area.
    NavigationPanel(wxWindow* parent, wxWindowID id, const wxString& programFolder = wxString(),
                    int scrollBarWidth = 0);

    // What the bar shows; total is -1 when the job has a single imposition.
    void SetPosition(int currentSheet, int sheetCount, int totalSheets, bool firstImpo, bool lastImpo);
    // The sheet last shown or entered: the typed-sheet command goes there.
    int GetCurrentSheet() const override { return m_currentSheet; }

    // Rewrites the field from what the bar was last told; typed text is discarded.
    void UpdateLabel();
    // Takes the number typed into the field: a sheet of this imposition goes out as the
    // navigation command, anything else only restores the field.
    void ApplySheetNumber();

    // Previews switched: without them nothing is rendered, so the animation stops and hides.
    void ShowBusyAnimation(bool previewsOn);

    wxTextCtrl* GetSheetField() const { return m_sheetField; }
    // The width at which the buttons stand centred over the canvas; the bar's least width
    // is that of its controls alone.
    int GetCentredWidth() const { return GetMinSize().x + m_balance; }
    wxAnimationCtrl* GetBusyAnimation() const { return m_animation; }

private:
    void CreateButtons();
    void CreateAnimation(const wxString& programFolder);
    void LayoutRow(int scrollBarWidth);
    // Sets the spacer that centres the buttons to WIDTH, within what it needs.
    void FitBalance(int width);
    void OnSize(wxSizeEvent& event);

    void OnNavigationButton(wxCommandEvent& event);
    void OnColourSettings(wxCommandEvent& event);
    void OnUpdateNavigationButton(wxUpdateUIEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSheetFieldSetFocus(wxFocusEvent& event);
    void OnSheetFieldKillFocus(wxFocusEvent& event);
    void OnSheetFieldChar(wxKeyEvent& event);
    // The editor-opened or editor-closed event of the field, for the frame's accelerators.
    void SendFieldEvent(wxEventType type);

    wxBitmapButton* m_buttons[6] = {};
    wxTextCtrl* m_sheetField = nullptr;
    wxWindow* m_spacerLabel = nullptr;
    wxCheckBox* m_previewCheck = nullptr;
    wxAnimationCtrl* m_animation = nullptr;
    wxWindow* m_colourButton = nullptr;
    bool m_firstImpo = true;
    bool m_lastImpo = true;
    int m_currentSheet = 1;
    int m_sheetCount = 1;
    int m_totalSheets = 1;
    wxSizerItem* m_balanceSpacer = nullptr;
    int m_balance = 0;

    wxDECLARE_EVENT_TABLE();
};
