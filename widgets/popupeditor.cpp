#include "widgets/popupeditor.h"

#include <gtk/gtk.h>

wxDEFINE_EVENT(wxEVT_POPUP_OPENED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_POPUP_CLOSED, wxCommandEvent);

namespace {

// Enter must reach the character handler instead of activating a default button.
constexpr long kEditorStyle = wxTE_CENTRE | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER;

} // namespace

wxBEGIN_EVENT_TABLE(wxPopupEditor, wxTextCtrl)
    EVT_CHAR(wxPopupEditor::OnChar)
    EVT_KILL_FOCUS(wxPopupEditor::OnKillFocus)
    EVT_CLOSE(wxPopupEditor::OnClose)
wxEND_EVENT_TABLE()

wxPopupEditor::wxPopupEditor(wxWindow* parent, wxWindowID id, int centreX, int centreY, const wxString& text,
                             int kind, int index, bool flag, const wxSize& size)
    : wxTextCtrl(parent, id, text, wxDefaultPosition, size, kEditorStyle, wxDefaultValidator, "text"),
      m_kind(kind),
      m_index(index),
      m_flag(flag)
{
    Place(true, centreX, centreY);
}

wxPopupEditor::wxPopupEditor(wxWindow* parent, wxWindowID id, int x, int y, int width, int height,
                             const wxString& text, int kind, int index, bool flag)
    : wxTextCtrl(parent, id, text, wxPoint(x, y), wxSize(width, height), kEditorStyle, wxDefaultValidator,
                 "text"),
      m_kind(kind),
      m_index(index),
      m_flag(flag)
{
    Place(false, x, y);
}

wxPopupEditor::~wxPopupEditor()
{
    if (m_ending)
        SetId(m_openId);
    // The toolkit does not pass it on to a parent that is being destroyed.
    SendCommand(wxEVT_POPUP_CLOSED, nullptr);
}

void wxPopupEditor::Place(bool centred, int x, int y)
{
    const wxSize parentSize = GetParent()->GetClientSize();
    wxSize size = GetSize();
    if (parentSize.x < size.x)
        size.x = parentSize.x;
    int left = centred ? x - size.x / 2 : x;
    int top = centred ? y - size.y / 2 : y;
    if (left + size.x - 1 > parentSize.x)
        left = parentSize.x - size.x;
    if (left < 1)
        left = 0;
    if (top < 0)
        top = 0;
    SetSize(left, top, size.x, size.y);
    SelectAll();
    SendCommand(wxEVT_POPUP_OPENED, nullptr);
}

void wxPopupEditor::SendCommand(wxEventType type, wxClientData* data)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetClientObject(data);
    GetEventHandler()->ProcessEvent(event);
}

void wxPopupEditor::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_TAB:
        Close();
        return;
    case WXK_ESCAPE:
        DestroyLater();
        return;
    default:
        event.Skip();
    }
}

void wxPopupEditor::OnKillFocus(wxFocusEvent&)
{
    Close();
}

void wxPopupEditor::OnClose(wxCloseEvent&)
{
    if (m_committed || m_ending)
        return;
    m_committed = true;
    DialogEventData data(m_kind, m_index, m_flag, GetValue(), 0, 0);
    SendCommand(wxEVT_POPUP_VALUE, &data);
    DestroyLater();
}

void wxPopupEditor::DestroyLater()
{
    if (m_ending)
        return;
    m_ending = true;
    // Out of sight at once, but not hidden: the canvas scrolls every child it holds, and a
    // hidden one makes the toolkit complain until it is gone. Moving the focus away comes
    // back here and must commit nothing.
    if (GtkWidget* native = GetHandle())
        gtk_widget_set_child_visible(native, FALSE);
    else
        Hide();
    // Until it is gone, an owner looking for its open editor by id must not find this one.
    m_openId = GetId();
    SetId(wxID_NONE);
    // Pending calls of a window that is destroyed first (with its parent) are dropped.
    CallAfter([this] { Destroy(); });
}
