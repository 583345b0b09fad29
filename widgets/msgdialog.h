#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

class wxButton;
class wxCheckBox;

// The one message box of the system. Standard buttons are chosen by the answer bits
// (1 OK, 2 CANCEL, 4 YES, 8 NO, 16 IGNORE); extra button i answers 6000 + i. A ticked
// "do not ask again" box remembers the answer under the message number.
class wxMsgDialog : public wxDialog {
public:
    wxMsgDialog(wxWindow* parent, int messageNumber, bool showDontAskAgain, int buttons,
                const wxString& message, const wxString& title,
                const wxArrayString& extraButtons = wxArrayString());

    // The answer is never remembered, like CANCEL (for an extra button that cancels).
    void SetExcludedAnswer(int answer);

    // The button of the answer takes Enter and the keyboard focus, which the first one has
    // otherwise.
    void SetDefaultAnswer(int answer);

    // A remembered answer returns at once; a busy GUI answers CANCEL without showing, and a box
    // whose window is already going answers its most cautious answer without showing. Escape,
    // Alt+F4 and closing the window press the button of the most cautious answer.
    int ShowModal() override;

    bool IsDontShowChecked() const;

    // Ends the shown box with its most cautious answer (CANCEL, else NO, else the last extra
    // button, else OK), remembering nothing: nobody is there to answer it.
    void EndUnanswered();

    static void SetRememberedAnswer(int messageNumber, int answer);
    static int GetRememberedCount();
    static int GetRememberedKey(int index);
    static int GetRememberedAnswer(int index);
    static void ClearRemembered();

    // Where a box of the size stands over the window: in its middle, on the screen.
    static wxPoint CentredPosition(const wxWindow* over, const wxSize& size);

private:
    void BuildContents(int buttons, const wxString& message, const wxArrayString& extraButtons);
    wxButton* AddStandardButton(wxSizer* row, int buttons, int bit, wxWindowID id, const char* labelKey);
    void OnButton(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    bool ShouldRemember(int answer) const;
    void SendRefreshHint();

    wxWindowID CautiousEndCode() const;

    int m_excludedAnswer = -1;
    int m_extraCount = 0;
    bool m_endedUnanswered = false;
    int m_messageNumber;
    wxButton* m_okButton = nullptr;
    wxButton* m_yesButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_noButton = nullptr;
    wxButton* m_ignoreButton = nullptr;
    wxCheckBox* m_dontShowCheck = nullptr;
    // The window told to refresh once the box is answered; it may go while the box shows.
    wxWeakRef<wxWindow> m_listener;
};

// Routes the model's questions (AskUser) to the message box.
void UseMessageBoxForUserQueries();
