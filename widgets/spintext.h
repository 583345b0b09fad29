#pragma once

#include <memory>

#include <wx/panel.h>

#include "foundation/lengthunit.h"
#include "widgets/typedvalue.h"
#include "widgets/valuechangeddata.h"

class wxBoxSizer;
class wxTextCtrl;
class wxSpinEvent;
class SpinArrows;

// The numeric entry field: a text field (and optionally up/down arrows) holding a value
// in a length unit with fixed decimals. Typed arithmetic with unit suffixes is taken when
// the field loses the focus; each change is sent as wxEVT_VALUE_CHANGED.
class SpinText : public wxPanel, public TypedValue {
public:
    // Registered for dynamic creation only; such a field has no children.
    SpinText();
    SpinText(wxWindow* parent, wxWindowID id, LengthUnit unit, int decimals, int textWidth, bool withSpin);
    ~SpinText() override;

    virtual void SetHelpText(const wxString& text);
    using wxPanel::SetToolTip;
    virtual void SetToolTip(const wxString& text);

    // Sends no event.
    void SetValue(double value, bool valid);
    bool GetValue(double& value) const;
    // Shows the text as it stands, without a value; sends no event.
    void SetText(const wxString& text);
    wxString GetRawText() const;
    // The number is not converted.
    void SetUnit(LengthUnit unit);
    // The limits apply from the next typed value or step on.
    void SetMin(double value, bool on);
    void SetMax(double value, bool on);
    void SetPrefix(const wxString& text);
    void SetPrefixMode(bool on);
    void SelectAll();

    void Render();
    // Takes the typed text as the field's value, as leaving the field does. False when the
    // field refused it: no value in the text, or one its receivers did not take.
    bool Parse();
    bool TakeTypedValue() override { return Parse(); }

private:
    void OnTextChar(wxKeyEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    wxString RenderedText() const;
    void StepBy(double delta);
    void SendValueChanged();
    // Takes a leading letter as the prefix; true when the prefix changed.
    bool TakePrefixLetter(wxString& text);

    std::unique_ptr<ValueChangedData> m_data;
    wxTextCtrl* m_text = nullptr;
    SpinArrows* m_spin = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    LengthUnit m_unit = kUnitNone;
    int m_decimals = 0;
    bool m_hasValue = false;
    double m_value = 0.0;
    bool m_minOn = false;
    bool m_maxOn = false;
    double m_min = 0.0;
    double m_max = 100.0;
    wxString m_prefix;
    bool m_letterMode = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(SpinText);
    wxDECLARE_EVENT_TABLE();
};
