#include "widgets/msgdialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "widgets/busygate.h"
#include "widgets/closekey.h"
#include "widgets/paletteframe.h"
#include "foundation/refreshhint.h"

namespace {

constexpr int kMinimumWidth = 200;

// The standard buttons' window ids are the toolkit's own, so that Escape and closing the
// window pick one of them; each maps to its answer bit.
struct StandardButton {
    wxWindowID id;
    int answer;
};

constexpr StandardButton kStandardButtons[] = {
    {wxID_OK, kAnswerOk},   {wxID_CANCEL, kAnswerCancel}, {wxID_YES, kAnswerYes},
    {wxID_NO, kAnswerNo},   {wxID_IGNORE, kAnswerIgnore},
};

// Extra buttons end the dialog with their own ids (6000 + i), which are their answers.
int AnswerForEndCode(int code)
{
    for (const StandardButton& button : kStandardButtons) {
        if (button.id == code)
            return button.answer;
    }
    return code;
}

wxWindowID EndCodeForAnswer(int answer)
{
    for (const StandardButton& button : kStandardButtons) {
        if (button.answer == answer)
            return button.id;
    }
    return answer;
}

wxSizerFlags ButtonFlags()
{
    return wxSizerFlags(0).Border(wxALL, 5).Center();
}

// A window closed and waiting for its deletion at the next idle time, or being deleted.
bool IsGoing(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (window->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(window)))
            return true;
        if (window->IsTopLevel())
            return false;
    }
    return false;
}

bool IsOnScreen(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    return top && !top->IsBeingDeleted() && !(wxTheApp && wxTheApp->IsScheduledForDestruction(top))
           && top->IsShown();
}

// A palette docked in a window is a part of it to the user: a box of the palette stands over
// that window, as one of the window's own would, not over the strip the palette fills.
wxWindow* WindowOfDockedPalette(wxWindow* window)
{
    auto* palette = dynamic_cast<wxPaletteFrame*>(window ? wxGetTopLevelParent(window) : nullptr);
    if (!palette || palette->GetDockType() == DockFloating || !IsOnScreen(palette->GetParent()))
        return window;
    return palette->GetParent();
}

// The window a box stands over: the caller's while it is on the screen, else the main window,
// else the newest dialog on the screen (the wait while the program starts). A box over a hidden window
// or none would open at the screen's corner, beneath the windows shown after it. The box stays
// the caller's child: a window it merely stands over may go while the box is open.
wxWindow* WindowToStandOver(wxWindow* parent)
{
    if (IsOnScreen(parent))
        return WindowOfDockedPalette(parent);
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr; IsOnScreen(main))
        return main;
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        if (auto* dialog = dynamic_cast<wxDialog*>(node->GetData()); IsOnScreen(dialog))
            return dialog;
    }
    return parent;
}

// The controls a click acts on (the buttons, the check box) of the window and its children,
// placed from ORIGIN, added to AREA.
void AddAnswersArea(const wxWindow& window, const wxPoint& origin, wxRect& area)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxPoint at = origin + child->GetPosition();
        if (!dynamic_cast<const wxControl*>(child))
            AddAnswersArea(*child, at, area);
        else if (child->AcceptsFocus())
            area.Union(wxRect(at, child->GetSize()));
    }
}

// A box whose button or check box would come up under the pointer stands clear of it, above or below, as
// near as the display allows: a click already on its way for what was there (a Cancel as a
// run ends) lands on the box's text, and an answer takes a move to it.
wxPoint ClearOfPointer(const wxWindow& box, wxPoint at)
{
    constexpr int kMargin = 8;
    const wxSize frame = box.GetSize() - box.GetClientSize();
    wxRect buttons;
    AddAnswersArea(box, wxPoint(frame.x / 2, frame.y - frame.x / 2), buttons);
    const wxPoint pointer = wxGetMousePosition();
    wxRect reach = wxRect(buttons).Inflate(kMargin);
    reach.Offset(at);
    if (buttons.IsEmpty() || !reach.Contains(pointer))
        return at;
    const int index = wxDisplay::GetFromPoint(pointer);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const int lowest = screen.GetBottom() + 1 - box.GetSize().y;
    const int below = pointer.y + kMargin + 1 - buttons.GetTop();
    const int above = pointer.y - kMargin - 1 - buttons.GetBottom();
    const bool belowFits = below <= lowest;
    const bool aboveFits = above >= screen.GetTop();
    if (belowFits && (!aboveFits || below - at.y <= at.y - above))
        at.y = below;
    else if (aboveFits)
        at.y = above;
    return at;
}

} // namespace

// The middle of the window the box stands over (of the screen without one), kept on the screen.
wxPoint wxMsgDialog::CentredPosition(const wxWindow* over, const wxSize& size)
{
    const wxWindow* top = over ? wxGetTopLevelParent(const_cast<wxWindow*>(over)) : nullptr;
    const int index = top ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxRect area = top ? top->GetScreenRect() : screen;
    wxPoint at = area.GetPosition() + (area.GetSize() - size) / 2;
    at.x = std::max(screen.GetLeft(), std::min(at.x, screen.GetRight() + 1 - size.x));
    at.y = std::max(screen.GetTop(), std::min(at.y, screen.GetBottom() + 1 - size.y));
    return at;
}

wxMsgDialog::wxMsgDialog(wxWindow* parent, int messageNumber, bool showDontAskAgain, int buttons,
                         const wxString& message, const wxString& title,
                         const wxArrayString& extraButtons)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION, "dialog"),
      m_messageNumber(messageNumber),
      m_listener(parent)
{
    // A remembered answer means the box is never shown, so it stays empty.
    if (RememberedAnswers::Find(messageNumber))
        return;
    BuildContents(buttons, message, extraButtons);
    if (showDontAskAgain) {
        m_dontShowCheck = new wxCheckBox(this, wxID_ANY, LangText("NEXTNOSHOW"), wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, "check");
        GetSizer()->Add(m_dontShowCheck, wxSizerFlags(0).Border(wxALL, 5));
    }
    GetSizer()->SetSizeHints(this);
    Layout();
    if (GetSize().x < kMinimumWidth)
        SetSize(kMinimumWidth, -1);
    // The toolkit answers Escape and closing only through a Cancel or an OK button; a box of
    // other buttons would not end at all.
    SetEscapeId(CautiousEndCode());
    CloseOnCloseWindowKey(*this);
}

void wxMsgDialog::BuildContents(int buttons, const wxString& message, const wxArrayString& extraButtons)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main); // the dialog owns the sizer and, through it, the layout of its children
    auto* text = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    main->Add(text, wxSizerFlags(0).Border(wxALL, 5).Center());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // On screen always YES, NO, OK, IGNORE, CANCEL, whatever the order of the bits.
    m_yesButton = AddStandardButton(row, buttons, kAnswerYes, wxID_YES, "YES");
    m_noButton = AddStandardButton(row, buttons, kAnswerNo, wxID_NO, "NO");
    m_okButton = AddStandardButton(row, buttons, kAnswerOk, wxID_OK, "OK");
    m_ignoreButton = AddStandardButton(row, buttons, kAnswerIgnore, wxID_IGNORE, "IGNORE");
    m_cancelButton = AddStandardButton(row, buttons, kAnswerCancel, wxID_CANCEL, "CANCEL");
    for (size_t i = 0; i < extraButtons.size(); ++i) {
        auto* button = new wxButton(this, kAnswerFirstExtra + static_cast<int>(i), extraButtons[i],
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        row->Add(button, ButtonFlags());
    }
    m_extraCount = static_cast<int>(extraButtons.size());
    main->Add(row, ButtonFlags());
    Bind(wxEVT_BUTTON, &wxMsgDialog::OnButton, this);
    Bind(wxEVT_SHOW, &wxMsgDialog::OnShow, this);
}

// Raised once shown, the box lies over every window and has the keyboard, which a window
// merely mapped does not get without a window manager.
void wxMsgDialog::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        Raise();
}

wxButton* wxMsgDialog::AddStandardButton(wxSizer* row, int buttons, int bit, wxWindowID id, const char* labelKey)
{
    if (!(buttons & bit))
        return nullptr;
    auto* button = new wxButton(this, id, LangText(labelKey), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    row->Add(button, ButtonFlags());
    return button;
}

void wxMsgDialog::OnButton(wxCommandEvent& event)
{
    EndModal(event.GetId());
}

void wxMsgDialog::SetExcludedAnswer(int answer)
{
    m_excludedAnswer = answer;
}

void wxMsgDialog::SetDefaultAnswer(int answer)
{
    auto* button = dynamic_cast<wxButton*>(FindWindow(EndCodeForAnswer(answer)));
    if (!button)
        return;
    button->SetDefault();
    button->SetFocus();
}

bool wxMsgDialog::IsDontShowChecked() const
{
    return m_dontShowCheck && m_dontShowCheck->GetValue();
}

// An extra button's meaning is the caller's; the last one is its "go on" or its cancel.
wxWindowID wxMsgDialog::CautiousEndCode() const
{
    if (m_cancelButton)
        return wxID_CANCEL;
    if (m_noButton)
        return wxID_NO;
    if (m_extraCount > 0)
        return kAnswerFirstExtra + m_extraCount - 1;
    if (m_okButton)
        return wxID_OK;
    if (m_ignoreButton)
        return wxID_IGNORE;
    return wxID_CANCEL;
}

void wxMsgDialog::EndUnanswered()
{
    if (!IsModal())
        return;
    m_endedUnanswered = true;
    EndModal(CautiousEndCode());
}

bool wxMsgDialog::ShouldRemember(int answer) const
{
    return !m_endedUnanswered && IsDontShowChecked() && answer != kAnswerCancel && answer != m_excludedAnswer &&
           m_messageNumber != kNeverRememberedMessage;
}

int wxMsgDialog::ShowModal()
{
    if (auto remembered = RememberedAnswers::Find(m_messageNumber))
        return *remembered;
    // The window's deletion would take its child, the box, with it in the middle of the box's
    // own loop.
    if (IsGoing(GetParent()))
        return AnswerForEndCode(CautiousEndCode());
    if (!EnterBusyGate())
        return kAnswerCancel;
    Move(ClearOfPointer(*this, CentredPosition(WindowToStandOver(GetParent()), GetSize())));
    const int answer = AnswerForEndCode(wxDialog::ShowModal());
    if (ShouldRemember(answer))
        RememberedAnswers::Set(m_messageNumber, answer);
    LeaveBusyGate();
    SendRefreshHint();
    return answer;
}

void wxMsgDialog::SendRefreshHint()
{
    if (!m_listener)
        return;
    wxCommandEvent event(wxEVT_REFRESH_HINT, wxID_ANY);
    event.SetEventObject(this);
    // The event does not own its client object; this one lives for the send.
    FlagPairData flags(false, true);
    event.SetClientObject(&flags);
    m_listener->GetEventHandler()->ProcessEvent(event);
}

void wxMsgDialog::SetRememberedAnswer(int messageNumber, int answer)
{
    RememberedAnswers::Set(messageNumber, answer);
}

int wxMsgDialog::GetRememberedCount()
{
    return RememberedAnswers::GetCount();
}

int wxMsgDialog::GetRememberedKey(int index)
{
    return RememberedAnswers::GetKey(index);
}

int wxMsgDialog::GetRememberedAnswer(int index)
{
    return RememberedAnswers::GetAnswer(index);
}

void wxMsgDialog::ClearRemembered()
{
    RememberedAnswers::Clear();
}

void UseMessageBoxForUserQueries()
{
    SetUserQueryHandler([](const UserQuery& query) {
        wxMsgDialog box(query.parent, query.messageNumber, query.showDontAskAgain, query.buttons,
                        query.message, query.title, query.extraButtons);
        box.SetExcludedAnswer(query.excludedAnswer);
        return box.ShowModal();
    });
}
