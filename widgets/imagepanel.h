/*
 * Declares a panel that acts as one button although it is built from up to three child controls.
 * Callers construct it with the normal picture, add pictures for other states through the setters,
 * and listen for the button event. The private handlers keep the flags, and the chosen picture is
 * derived from them on each update.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "widgets/checkstateinfo.h"

class wxCheckBox;
class wxLabel;
class wxStaticBitmap;
class wxXRadioButton;

// The owner-drawn picture button of the palettes: a bitmap that follows the state, an
// optional caption and optionally an inner check box (kind 1) or radio button (kind 2).
// A click or the space key sends the button-clicked event with the panel's id.
class wxImagePanel : public wxPanel, public CheckStateInfo {
public:
    // The children carry these fixed ids in every panel, so the panel's own id should differ from
    // them: PointerFlagFor tests them first.
    static constexpr int kCheckBoxId = 4105;
    static constexpr int kRadioButtonId = 4106;
    static constexpr int kBitmapId = 4107;
    static constexpr int kLabelId = 4108;

    // Needed by the dynamic class macros; the child pointers stay null.
    wxImagePanel() = default;
    wxImagePanel(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxString& caption, int kind,
                 long radioStyle = 0);

    // The setters only store a copy. The new picture appears at the next state update, not at
    // once.
    void SetSelectedBitmap(const wxBitmap& bitmap) { StoreBitmap(m_selectedBitmap, bitmap); }
    void SetSelectedHoverBitmap(const wxBitmap& bitmap) { StoreBitmap(m_selectedHoverBitmap, bitmap); }
    void SetHoverBitmap(const wxBitmap& bitmap) { StoreBitmap(m_hoverBitmap, bitmap); }
    void SetDisabledBitmap(const wxBitmap& bitmap) { StoreBitmap(m_disabledBitmap, bitmap); }

    void SetValue(bool checked);
    bool Enable(bool enable = true) override;
    // False when there is neither a check box nor a radio button.
    bool IsChecked() const;
    bool IsLocked() const;
    using wxPanel::SetToolTip;
    // The using declaration above keeps the base overloads visible, which this one would otherwise
    // hide.
    void SetToolTip(const wxString& text);

    bool IsHighlighted() const;
    bool IsPressing() const { return m_pressing; }
    wxStaticBitmap* GetBitmapControl() const { return m_bitmapControl; }
    wxCheckBox* GetCheckBox() const { return m_checkBox; }
    wxXRadioButton* GetRadioButton() const { return m_radioButton; }
    wxLabel* GetCaption() const { return m_label; }
    // The bitmap the state calls for (what the bitmap control shows).
    const wxBitmap& GetShownBitmap() const { return m_shownBitmap; }

private:
    static void StoreBitmap(wxBitmap& slot, const wxBitmap& bitmap);
    void BindChildEvents(wxWindow* child);
    bool* PointerFlagFor(int id);
    bool HasFocusOnly() const;
    void TakeFocus();
    void SendClick();
    void UpdateBitmap();
    const wxBitmap& ChooseBitmap() const;

    void OnEnterLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnInnerClick(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Left empty because OnPaint fills the whole background, which avoids flicker.
    void OnEraseBackground(wxEraseEvent&) {}

    bool m_pressing = false;
    bool m_spaceHeld = false;
    bool m_pointerOnPanel = false;
    // The child windows belong to the panel as their parent, which destroys them; a null pointer
    // means the part was not requested.
    wxCheckBox* m_checkBox = nullptr;
    wxXRadioButton* m_radioButton = nullptr;
    wxStaticBitmap* m_bitmapControl = nullptr;
    wxLabel* m_label = nullptr;
    wxBitmap m_normalBitmap;
    wxBitmap m_selectedBitmap;
    wxBitmap m_selectedHoverBitmap;
    wxBitmap m_hoverBitmap;
    wxBitmap m_disabledBitmap;
    // Shares its data with one of the bitmaps above, which is how UpdateBitmap notices that
    // nothing changed.
    wxBitmap m_shownBitmap;
    bool m_pointerOnLabel = false;
    bool m_pointerOnBitmap = false;
    bool m_pointerOnRadio = false;
    bool m_pointerOnCheck = false;

    wxDECLARE_DYNAMIC_CLASS(wxImagePanel);
    wxDECLARE_EVENT_TABLE();
};
