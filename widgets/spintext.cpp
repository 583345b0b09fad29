#include "widgets/spintext.h"

#include <algorithm>
#include <cmath>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "foundation/numbertext.h"
#include "widgets/spinarrows.h"
#include "widgets/textfieldkeys.h"

namespace {

// The arrows are narrowed by this much, and a field without them keeps the same space.
constexpr int kSpinNarrowing = 5;

double RoundToDecimals(double number, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::floor(number * scale + 0.5) / scale;
    // Beyond the range of the scaling there is no fraction left to round.
    return std::isfinite(scaled) ? scaled : number;
}

// The widest text a field of this kind commonly shows: three digits before the point, its
// decimals (at most three) and the unit's suffix.
wxString WidestCommonText(LengthUnit unit, int decimals)
{
    wxString text("888");
    const int shown = std::min(decimals, 3);
    if (shown > 0)
        text << '.' << wxString('8', static_cast<size_t>(shown));
    return text + GetUnitSuffix(unit);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SpinText, wxPanel);

wxBEGIN_EVENT_TABLE(SpinText, wxPanel)
    EVT_SPIN_UP(wxID_ANY, SpinText::OnSpinUp)
    EVT_SPIN_DOWN(wxID_ANY, SpinText::OnSpinDown)
    EVT_ERASE_BACKGROUND(SpinText::OnEraseBackground)
    EVT_SIZE(SpinText::OnSize)
wxEND_EVENT_TABLE()

SpinText::SpinText() = default;

SpinText::SpinText(wxWindow* parent, wxWindowID id, LengthUnit unit, int decimals, int textWidth, bool withSpin)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      m_unit(unit),
      m_decimals(decimals)
{
    m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(textWidth, -1), 0,
                            wxDefaultValidator, "text");
    // The width asked for suits a narrower font and frame than this toolkit's: a field with a
    // unit never cuts off a common value or the unit. Counts keep the width they ask for.
    if (unit != kUnitNone) {
        const int fitting = m_text->GetSizeFromTextSize(m_text->GetTextExtent(WidestCommonText(unit, decimals)).x).x;
        if (fitting > textWidth) {
            m_text->SetMinSize(wxSize(fitting, -1));
            m_text->SetSize(wxSize(fitting, -1));
        }
    }
    m_text->Bind(wxEVT_CHAR, &SpinText::OnTextChar, this);
    m_data = std::make_unique<ValueChangedData>();

    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(m_text, 1, wxEXPAND, 0);
    const wxSize textSize = m_text->GetSize();
    auto* spin = new SpinArrows(this, wxID_ANY, wxDefaultPosition, wxSize(-1, textSize.y),
                                wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    const wxSize spinSize = spin->GetSize();
    if (withSpin) {
        spin->SetMinSize(wxSize(spinSize.x - kSpinNarrowing, spinSize.y));
        m_sizer->Add(spin, 0, wxEXPAND, 0);
        m_spin = spin;
    } else {
        m_sizer->AddSpacer(spinSize.x - kSpinNarrowing);
        spin->Destroy();
    }

    SetSizer(m_sizer);
    m_sizer->Fit(this);
    Layout();
    m_text->Bind(wxEVT_KILL_FOCUS, &SpinText::OnTextKillFocus, this);
    // The number typed after the click that brings the keyboard replaces the shown one.
    SelectAllOnClickIn(*m_text);
    SetAutoLayout(true);
}

SpinText::~SpinText()
{
    // The text control outlives this part of the field and may still lose the focus.
    if (m_text) {
        m_text->Unbind(wxEVT_KILL_FOCUS, &SpinText::OnTextKillFocus, this);
        m_text->Unbind(wxEVT_CHAR, &SpinText::OnTextChar, this);
    }
}

void SpinText::SetHelpText(const wxString& text)
{
    if (m_text)
        m_text->SetHelpText(text);
    if (m_spin)
        m_spin->SetHelpText(text);
    wxPanel::SetHelpText(text);
}

void SpinText::SetToolTip(const wxString& text)
{
    if (m_text)
        m_text->SetToolTip(text);
    if (m_spin)
        m_spin->SetToolTip(text);
    wxPanel::SetToolTip(text);
}

void SpinText::SetValue(double value, bool valid)
{
    m_value = value;
    m_hasValue = valid;
    Render();
}

bool SpinText::GetValue(double& value) const
{
    value = m_value;
    return m_hasValue;
}

void SpinText::SetText(const wxString& text)
{
    m_hasValue = false;
    if (m_text)
        m_text->ChangeValue(text);
}

wxString SpinText::GetRawText() const
{
    return m_text ? m_text->GetValue() : wxString();
}

void SpinText::SetUnit(LengthUnit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    Render();
}

void SpinText::SetMin(double value, bool on)
{
    m_min = value;
    m_minOn = on;
}

void SpinText::SetMax(double value, bool on)
{
    m_max = value;
    m_maxOn = on;
}

void SpinText::SetPrefix(const wxString& text)
{
    m_prefix = text;
    m_letterMode = true;
}

void SpinText::SetPrefixMode(bool on)
{
    m_letterMode = on;
}

void SpinText::SelectAll()
{
    if (m_text)
        m_text->SelectAll();
}

void SpinText::Render()
{
    if (m_text)
        m_text->ChangeValue(RenderedText());
}

bool SpinText::TakePrefixLetter(wxString& text)
{
    if (!m_letterMode || text.empty())
        return false;
    const wxUniChar first = text[0];
    const wxUniChar upper = wxString(first).Upper()[0];
    if (upper < 'A' || upper > 'Z')
        return false;
    const bool changed = m_prefix != wxString(first);
    m_prefix = wxString(first);
    text.erase(0, 1);
    return changed;
}

bool SpinText::Parse()
{
    if (!m_text)
        return true;
    wxString text = m_text->GetValue();
    // Nothing typed: nothing to take, also in a field that shows no value.
    if (text == RenderedText())
        return true;
    text.Replace(" ", "");
    const bool prefixChanged = TakePrefixLetter(text);

    bool valueChanged = false;
    bool readable = false;
    double number = 0.0;
    double typed = m_value;
    if (EvaluateLengthText(text, number, m_unit)) {
        readable = true;
        typed = RoundToDecimals(number, m_decimals);
        if (m_minOn && typed < m_min)
            typed = m_min;
        if (m_maxOn && typed > m_max)
            typed = m_max;
        valueChanged = typed != m_value || !m_hasValue;
        m_value = typed;
        m_hasValue = true;
    }
    bool accepted = true;
    if (prefixChanged || valueChanged) {
        SendValueChanged();
        accepted = m_data->valid;
    }
    // A receiver that refused the value marks it so, or puts its own value back in the field.
    const bool taken = readable && accepted && m_hasValue && m_value == typed;
    Render();
    return taken;
}

wxString SpinText::RenderedText() const
{
    if (!m_hasValue)
        return m_prefix;
    return m_prefix + FormatDecimal(m_value, m_decimals) + GetUnitSuffix(m_unit);
}

void SpinText::SendValueChanged()
{
    m_data->value = m_value;
    m_data->valid = true;
    wxCommandEvent event(wxEVT_VALUE_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetClientObject(m_data.get());
    GetEventHandler()->ProcessEvent(event);
}

void SpinText::OnTextChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    Render();
}

void SpinText::OnTextKillFocus(wxFocusEvent& event)
{
    event.Skip();
    Parse();
    // A kill focus does not travel to the parents: handlers on the field see it here.
    wxFocusEvent own(wxEVT_KILL_FOCUS, GetId());
    own.SetWindow(event.GetWindow());
    own.SetEventObject(this);
    GetEventHandler()->ProcessEvent(own);
}

void SpinText::OnSpinUp(wxSpinEvent& event)
{
    event.Skip();
    if (!m_maxOn || m_value + 1.0 <= m_max)
        StepBy(1.0);
}

void SpinText::OnSpinDown(wxSpinEvent& event)
{
    event.Skip();
    if (!m_minOn || m_value - 1.0 >= m_min)
        StepBy(-1.0);
}

// Whole steps in the field's unit, neither rounded nor clamped.
void SpinText::StepBy(double delta)
{
    if (!m_hasValue)
        return;
    m_value += delta;
    Render();
    SendValueChanged();
}

void SpinText::OnEraseBackground(wxEraseEvent& event)
{
    // The children cover the panel; without arrows the spacer area needs painting.
    if (!m_spin)
        event.Skip();
}

void SpinText::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}
