#pragma once

#include <wx/panel.h>

#include "foundation/lengthunit.h"

// The creep illustration of the thickness palette: a ruler with its zero line at the middle
// and the page edge moved by the shift, with a dimension line and the value. The panel's
// width shows 10 mm in whatever unit it is given.
class wxObrazekPosunu : public wxPanel {
public:
    // For creation by class name.
    wxObrazekPosunu() = default;
    wxObrazekPosunu(wxWindow* parent, wxWindowID id);

    // Stored only: the relayout that ends every view refresh repaints the panel.
    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }
    // Takes the scale from the panel's present width.
    void SetUnit(LengthUnit unit);
    LengthUnit GetUnit() const { return m_unit; }
    double GetScale() const { return m_scale; }

    // The illustration at the given size, as the paint handler draws it.
    void Draw(wxDC& dc, const wxSize& size) const;
    // A filled blue head with its tip at (x, y), pointing right or left.
    static void DrawArrowHead(wxDC& dc, int x, int y, bool pointsRight);

private:
    void UpdateScale();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    double m_value = 0;
    LengthUnit m_unit = kUnitMillimetre;
    double m_scale = 0;

    wxDECLARE_DYNAMIC_CLASS(wxObrazekPosunu);
    wxDECLARE_EVENT_TABLE();
};
