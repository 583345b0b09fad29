#pragma once

#include <wx/event.h>
#include <wx/stattext.h>

// Sent with the label's window id when the user clicks a label.
wxDECLARE_EVENT(wxEVT_LABEL_CLICKED, wxCommandEvent);

// The system's static text. A label may begin with a wrapping width before an at-sign
// ("120@Sheet width"); it then wraps to the narrowest width keeping the same line count.
class wxLabel : public wxStaticText {
public:
    wxLabel(wxWindow* parent, wxWindowID id, const wxString& text);

    virtual void SetLabel(const wxString& text) override;

    // The label as shown, without the width prefix.
    const wxString& GetShownLabel() const { return m_label; }

    // Splits off the width prefix; width is -1 when there is none.
    static void ParseWidthPrefix(wxString& text, long& width, bool& hasWidth);

private:
    void WrapNarrowest(int width);
    void OnLeftDown(wxMouseEvent& event);

    wxString m_label;
    int m_ampersandAllowance = 0;
    bool m_wrapping = false; // the toolkit's wrapping sets the label through SetLabel
};
