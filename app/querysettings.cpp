#include "app/querysettings.h"

#include <cctype>

#include <wx/config.h>

#include "foundation/userquery.h"

namespace {

constexpr const char* kQueryGroup = "/query";

// The message number is the whole entry name in decimal digits; anything else names no message.
bool ParseMessageNumber(const wxString& name, int& number)
{
    if (name.empty() || name.length() > 9)
        return false;
    long value = 0;
    for (wxUniChar c : name) {
        if (!c.IsAscii() || !std::isdigit(static_cast<unsigned char>(c.GetValue())))
            return false;
        value = value * 10 + (c.GetValue() - '0');
    }
    number = static_cast<int>(value);
    return true;
}

} // namespace

void LoadRememberedAnswers(wxConfigBase& config)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kQueryGroup);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        long answer = 0;
        int number = 0;
        // An answer no box would remember, whatever the file says, would answer every question
        // of that number without asking.
        if (ParseMessageNumber(name, number) && config.Read(name, &answer)
            && IsRememberableAnswer(number, static_cast<int>(answer)))
            RememberedAnswers::Set(number, static_cast<int>(answer));
    }
    config.SetPath(oldPath);
}

void SaveRememberedAnswers(wxConfigBase& config)
{
    const wxString oldPath = config.GetPath();
    config.DeleteGroup(kQueryGroup);
    config.SetPath(kQueryGroup);
    for (int i = 0; i < RememberedAnswers::GetCount(); ++i)
        config.Write(wxString::Format("%i", RememberedAnswers::GetKey(i)), static_cast<long>(RememberedAnswers::GetAnswer(i)));
    config.SetPath(oldPath);
}
