#pragma once

#include <wx/panel.h>

#include "engine/optionwindows.h"

// The creep illustration of the thickness palette; the imposition writes the creep shift of
// the sheet on the canvas into it.
class wxObrazekPosunu : public wxPanel, public CreepInfoView {
public:
    // For creation by class name.
    wxObrazekPosunu() = default;
    wxObrazekPosunu(wxWindow* parent, wxWindowID id);

    void ShowCreepText(const wxString& text) override;
    const wxString& GetCreepText() const { return m_creepText; }

private:
    wxString m_creepText;

    wxDECLARE_DYNAMIC_CLASS(wxObrazekPosunu);
};
