#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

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

    // A remembered answer returns at once; a busy GUI answers CANCEL without showing.
    int ShowModal() override;

    bool IsDontShowChecked() const;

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

    int m_excludedAnswer = -1;
    int m_messageNumber;
    wxButton* m_okButton = nullptr;
    wxButton* m_yesButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_noButton = nullptr;
    wxButton* m_ignoreButton = nullptr;
    wxCheckBox* m_dontShowCheck = nullptr;
    wxWindow* m_listener;
};

// Routes the model's questions (AskUser) to the message box.
void UseMessageBoxForUserQueries();
