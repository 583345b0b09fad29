#pragma once

#include <wx/stattext.h>

#include "engine/optionwindows.h"

// The thickness palette's last line: the creep shift of the sheet on the canvas, which the
// imposition writes into it.
class wxCreepInfoText : public wxStaticText, public CreepInfoView {
public:
    wxCreepInfoText(wxWindow* parent, wxWindowID id, const wxString& text);

    void ShowCreepText(const wxString& text) override;
};
