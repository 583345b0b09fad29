#include "app/querysettings.h"

#include <cctype>

#include <wx/config.h>

#include "foundation/userquery.h"

namespace {

constexpr const char* kQueryGroup = "/query";

// The message number is the entry name's leading decimal digits, 0 when it has none.
int LeadingNumber(const wxString& name)
{
    long number = 0;
    for (wxUniChar c : name) {
        if (!c.IsAscii() || !std::isdigit(static_cast<unsigned char>(c.GetValue())))
            break;
        number = number * 10 + (c.GetValue() - '0');
        if (number > 1000000000L)
            break;
    }
    return static_cast<int>(number);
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
        if (config.Read(name, &answer))
            RememberedAnswers::Set(LeadingNumber(name), static_cast<int>(answer));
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
