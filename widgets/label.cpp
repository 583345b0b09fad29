/*
 * Shows static text that can wrap itself and reports clicks as command events. SetLabel strips the
 * width prefix, then WrapNarrowest tries widths until the line count would grow.
 */
#include "widgets/label.h"

#include <wx/wupdlock.h>

wxDEFINE_EVENT(wxEVT_LABEL_CLICKED, wxCommandEvent);

wxLabel::wxLabel(wxWindow* parent, wxWindowID id, const wxString& text)
    : wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText")
{
    Bind(wxEVT_LEFT_DOWN, &wxLabel::OnLeftDown, this);
    SetLabel(text);
}

// "120@Sheet" gives width 120 and "Sheet". A leading at-sign is dropped and ends the parsing, so
// "@a@b" shows "a@b"; "a@b" stays whole because "a" is no number.
void wxLabel::ParseWidthPrefix(wxString& text, long& width, bool& hasWidth)
{
    width = -1;
    hasWidth = false;
    if (text.empty())
        return;
    if (text[0] == '@') {
        text.erase(0, 1);
        return;
    }
    const int at = text.Find('@');
    if (at == wxNOT_FOUND)
        return;
    long number = 0;
    if (!text.Left(at).ToLong(&number))
        return;
    width = number;
    hasWidth = true;
    text = text.Mid(at + 1);
}

void wxLabel::SetLabel(const wxString& text)
{
    if (m_wrapping) {
        wxStaticText::SetLabel(text);
        return;
    }
    wxWindowUpdateLocker frozen(this);
    m_label = text;
    long width = -1;
    bool hasWidth = false;
    ParseWidthPrefix(m_label, width, hasWidth);

    // Mnemonic markers are not drawn but are measured by the wrapping: allow for them.
    m_ampersandAllowance = 0;
    const size_t ampersands = m_label.Freq('&');
    if (ampersands > 0)
        m_ampersandAllowance = GetTextExtent(wxString('&', ampersands)).x;

    wxStaticText::SetLabel(m_label);
    if (hasWidth && width >= 0)
        WrapNarrowest(static_cast<int>(width));
    SetMinSize(GetSize());
}

// If width 120 gives a label 110 wide on two lines and 93 is the first width needing a third, the
// result is 94.
void wxLabel::WrapNarrowest(int width)
{
    auto wrapAt = [this](int w) {
        // Wrap inserts line breaks into the text, so each trial starts again from the unbroken
        // label.
        wxStaticText::SetLabel(m_label);
        m_wrapping = true;
        Wrap(w + m_ampersandAllowance);
        m_wrapping = false;
        SetSize(GetBestSize());
        return GetSize();
    };
    const wxSize first = wrapAt(width);
    int w = first.x;
    int final = first.x;
    for (; w >= 1; --w) {
        if (wrapAt(w).y > first.y) {
            final = w + 1;
            break;
        }
    }
    // The last trial may have been one step too narrow, so the chosen width is applied again.
    wrapAt(final);
}

void wxLabel::OnLeftDown(wxMouseEvent&)
{
    // GTK still delivers the press to a disabled label; a disabled control takes no input.
    if (!IsEnabled())
        return;
    wxCommandEvent click(wxEVT_LABEL_CLICKED, GetId());
    click.SetEventObject(this);
    GetEventHandler()->ProcessEvent(click);
}
