#pragma once

#include "widgets/rbpanel.h"

class wxFlexGridSizer;
class wxLabel;

// The alignment chooser: nine radio buttons in reading order (ids 1 to 9) beside a caption.
class wxZarovnani : public wxRBPanel {
public:
    wxZarovnani() = default;
    wxZarovnani(wxWindow* parent, wxWindowID id, const wxString& title, int horizontalGap, bool withoutCentre);

    void SetToolTips(const wxString& text) override;
    wxLabel* GetCaption() const { return m_caption; }

private:
    void OnSize(wxSizeEvent& event);

    wxFlexGridSizer* m_grid = nullptr;
    wxFlexGridSizer* m_outer = nullptr;
    wxLabel* m_caption = nullptr;
    wxString m_title;

    wxDECLARE_DYNAMIC_CLASS(wxZarovnani);
    wxDECLARE_EVENT_TABLE();
};
