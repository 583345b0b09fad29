#pragma once

#include <wx/panel.h>

class SpinText;
class wxRBPanel;
class wxXRadioButton;

// The page the selected positions show, with a field to type another one ("B3", or "3" in a
// job with one page group), and in booklets whether that page counts from the beginning or
// from the end of the document. Typed pages go up as a value-entered event of kind 9, the
// counting direction as the button commands 3863 and 3864.
class wxOrderPanel : public wxPanel {
public:
    wxOrderPanel(wxWindow* parent, wxWindowID id);

    void SetOrder(bool fromBeginning, bool isBooklet, bool hasCommonOrder);
    void SetNumber(int source, int page, bool severalSources, bool isBooklet, bool hasCommonRef);

    SpinText* GetNumberField() const { return m_numberField; }
    wxRBPanel* GetRadioPanel() const { return m_radioPanel; }
    wxXRadioButton* GetFromBeginningButton() const { return m_fromBeginning; }
    wxXRadioButton* GetFromEndButton() const { return m_fromEnd; }
    bool HasNumber() const { return m_hasNumber; }

private:
    void ShowRadios(bool shown);
    void OnValueChanged(wxCommandEvent& event);
    void OnRadioPanelChanged(wxCommandEvent& event);

    int m_source = -1;
    int m_pageNumber = 0;
    bool m_hasNumber = false;
    SpinText* m_numberField = nullptr;
    wxXRadioButton* m_fromBeginning = nullptr;
    wxXRadioButton* m_fromEnd = nullptr;
    wxRBPanel* m_radioPanel = nullptr;
};
