/*
 * Answers questions from a table of remembered answers or passes them to an installed handler.
 * AskUserMessage fills a query for AskUser, which looks in the table first and calls the handler
 * only when nothing is found. Handler and table are function-local statics shared by the whole
 * process. AskUser itself stores no answer; that takes a call to Set.
 */
#include "foundation/userquery.h"

#include "foundation/langtext.h"

#include <utility>
#include <vector>

namespace {

// Built on first use, so a handler can be installed even while other static objects are still
// being initialized.
UserQueryHandler& Handler()
{
    static UserQueryHandler handler;
    return handler;
}

// Parallel vectors: answers[i] belongs to numbers[i], so both must grow and be cleared together.
struct RememberedTable {
    std::vector<int> numbers;
    std::vector<int> answers;
};

RememberedTable& Table()
{
    static RememberedTable table;
    return table;
}

bool InRange(int index)
{
    return index >= 0 && index < RememberedAnswers::GetCount();
}

} // namespace

UserQueryHandler SetUserQueryHandler(UserQueryHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

// Set does not apply this rule itself, so it is for callers to ask first. For message 9 the answer
// 6003 is refused and 6002 accepted; for message 12 it is 6001 that is refused.
bool IsRememberableAnswer(int messageNumber, int answer)
{
    if (messageNumber == kNeverRememberedMessage || answer == kAnswerCancel)
        return false;
    if (messageNumber == kGenerationQuestion)
        return answer != kGenerationCancelAnswer;
    if (messageNumber == kExportResultQuestion)
        return answer != kExportCloseAnswer;
    return true;
}

int AskUser(const UserQuery& query)
{
    if (auto remembered = RememberedAnswers::Find(query.messageNumber))
        return *remembered;
    if (!Handler())
        return kAnswerCancel;
    return Handler()(query);
}

int AskUserMessage(wxWindow* parent, int number, bool dontAskAgain, int buttons, const wxString& text,
                   const char* titleKey)
{
    UserQuery query;
    query.parent = parent;
    query.messageNumber = number;
    query.showDontAskAgain = dontAskAgain;
    query.buttons = buttons;
    query.message = text;
    query.title = LangText(titleKey);
    return AskUser(query);
}

namespace RememberedAnswers {

std::optional<int> Find(int messageNumber)
{
    const RememberedTable& table = Table();
    for (std::size_t i = 0; i < table.numbers.size(); ++i) {
        if (table.numbers[i] == messageNumber)
            return table.answers[i];
    }
    return std::nullopt;
}

// Overwrites in place, so a number occurs only once: Find can stop at its first match, and the
// indexes of the other entries stay the same.
void Set(int messageNumber, int answer)
{
    RememberedTable& table = Table();
    for (std::size_t i = 0; i < table.numbers.size(); ++i) {
        if (table.numbers[i] == messageNumber) {
            table.answers[i] = answer;
            return;
        }
    }
    table.numbers.push_back(messageNumber);
    table.answers.push_back(answer);
}

int GetCount()
{
    return static_cast<int>(Table().numbers.size());
}

int GetKey(int index)
{
    return InRange(index) ? Table().numbers[index] : -1;
}

int GetAnswer(int index)
{
    return InRange(index) ? Table().answers[index] : -1;
}

void Clear()
{
    Table().numbers.clear();
    Table().answers.clear();
}

} // namespace RememberedAnswers
