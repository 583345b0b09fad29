#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>
#include <wx/string.h>

// A single typed value (popup editors, text and font settings); the client object is a
// DialogEventData.
wxDECLARE_EVENT(wxEVT_POPUP_VALUE, wxCommandEvent);

// Made by the sender on the stack for one event; receivers dispatch on the kind.
class DialogEventData : public wxClientData {
public:
    DialogEventData(int kind, int index, bool flag, const wxString& text, int extraA, int extraB)
        : m_kind(kind), m_index(index), m_flag(flag), m_text(text), m_extraA(extraA), m_extraB(extraB)
    {
    }

    int GetKind() const { return m_kind; }
    int GetIndex() const { return m_index; }
    bool GetFlag() const { return m_flag; }
    const wxString& GetText() const { return m_text; }
    int GetExtraA() const { return m_extraA; }
    int GetExtraB() const { return m_extraB; }

private:
    int m_kind;
    int m_index;
    bool m_flag;
    wxString m_text;
    int m_extraA;
    int m_extraB;
};
