#pragma once

#include <functional>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// Answers of a question to the user: the standard buttons are bits, extra button i answers 6000 + i.
enum UserAnswer : int {
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerYes = 4,
    kAnswerNo = 8,
    kAnswerIgnore = 16,
    kAnswerFirstExtra = 6000,
};

// Message number whose answers are never remembered.
constexpr int kNeverRememberedMessage = 3;

// Questions with an answer of their own that is never remembered, besides CANCEL.
constexpr int kGenerationQuestion = 9;
constexpr int kGenerationCancelAnswer = kAnswerFirstExtra + 3;
constexpr int kExportResultQuestion = 12;
constexpr int kExportCloseAnswer = kAnswerFirstExtra + 1;

// Whether any message box may have remembered this answer to the message; settings that
// hold another one were not written by us and are not read back.
bool IsRememberableAnswer(int messageNumber, int answer);

// One question or error for the user, as the message box shows it. Message and title are
// shown as given: callers translate language keys first.
struct UserQuery {
    wxWindow* parent = nullptr;
    int messageNumber = kNeverRememberedMessage;
    bool showDontAskAgain = false;
    int buttons = kAnswerOk;
    wxString message;
    wxString title;
    wxArrayString extraButtons;
    // Never remembered, like CANCEL (an extra button that cancels); -1 for none.
    int excludedAnswer = -1;
};

// The model asks the user through this seam so that it never creates a window itself;
// the GUI installs the message box as the handler, tests install a scripted one.
using UserQueryHandler = std::function<int(const UserQuery&)>;

// Installs a handler and returns the one it replaces.
UserQueryHandler SetUserQueryHandler(UserQueryHandler handler);

// A remembered answer for the message number answers at once; otherwise the handler
// answers, or CANCEL when there is none (nobody can be asked).
int AskUser(const UserQuery& query);

// The one way to fill a question and ask it: message number, whether it offers to stop
// asking, answer buttons as UserAnswer bits, the text as shown and the title's language key.
int AskUserMessage(wxWindow* parent, int number, bool dontAskAgain, int buttons, const wxString& text,
                   const char* titleKey);

// The process-wide table of remembered answers, keyed by message number; GUI thread only.
namespace RememberedAnswers {
std::optional<int> Find(int messageNumber);
void Set(int messageNumber, int answer);
int GetCount();
int GetKey(int index);    // -1 when index is out of range
int GetAnswer(int index); // -1 when index is out of range
void Clear();
} // namespace RememberedAnswers
