#pragma once

#include <wx/panel.h>

#include "engine/optionwindows.h"
#include "foundation/margins.h"

// The sheet-size panel of the sheet-size palette (window 4075): the size it shows, with the
// non-printable margins that go with it, is what the imposition takes when told to.
class wxSheetSizePanel : public wxPanel, public SheetSizeView {
public:
    wxSheetSizePanel(wxWindow* parent, wxWindowID id);

    // Shows a size in the job's length unit.
    void SetSheetSize(double width, double height);
    void SetMargins(const Margins& margins) { m_margins = margins; }

    bool GetSheetSize(double& width, double& height) const override;
    void GetMargins(Margins& margins) const override { margins = m_margins; }

private:
    Margins m_margins;
    double m_width = 0;
    double m_height = 0;
    // No size is shown until one is set.
    bool m_valid = false;
};
