/*
 * Decides which entries of a settings file count as ones the program reads. ReadsEntry picks a
 * test by the group's name and applies it to the entry's name, its value or both; a group it does
 * not know has no valid entries. Both rule sets share that test, and the machine file's set adds a
 * check of the whole file. Group and entry names are compared without regard to case.
 */
#include "app/settingsrules.h"

#include <cctype>
#include <initializer_list>

#include "app/impocontroller.h"

namespace {

bool IsOneOf(const wxString& name, std::initializer_list<const char*> names)
{
    for (const char* known : names) {
        if (name.CmpNoCase(known) == 0)
            return true;
    }
    return false;
}

// The whole text must be a decimal number, apart from blanks around it: " -5 " passes, "5px" and
// an empty text do not.
bool IsNumber(const wxString& text)
{
    long value = 0;
    return wxString(text).Trim(true).Trim(false).ToLong(&value);
}

bool IsDigits(const wxString& text)
{
    // Nine digits at most keep the number within a 32-bit long: 999999999 fits, while ten digits
    // might not.
    if (text.empty() || text.length() > 9)
        return false;
    for (const wxUniChar c : text) {
        if (!c.IsAscii() || !std::isdigit(static_cast<unsigned char>(c.GetValue())))
            return false;
    }
    return true;
}

bool IsMainEntry(const IniText::Entry& entry)
{
    if (IsOneOf(entry.name, {"language", "lastImpoPath", "lastTemplPath", "lastPdfPath"}))
        return true;
    return IsOneOf(entry.name, {"mod", "units", "unitsWidth", "start", "undoLevels", "qsave", "close", "toolTip"})
        && IsNumber(entry.value);
}

// The file histories keep their entries as "file1", "file2" and so on.
bool IsHistoryEntry(const IniText::Entry& entry)
{
    // "File12" leaves "12" and passes; "file" alone leaves nothing, which IsDigits refuses.
    return entry.name.Lower().StartsWith("file") && IsDigits(entry.name.Mid(4));
}

bool ReadsEntry(const wxString& group, const IniText::Entry& entry)
{
    if (group.CmpNoCase("Path") == 0)
        return IsOneOf(entry.name, {"Program Path", "Data Path"});
    if (group.CmpNoCase("main") == 0)
        return IsMainEntry(entry);
    if (IsOneOf(group, {"LastTemplate", "LastImpo"}))
        return IsHistoryEntry(entry);
    if (group.CmpNoCase("query") == 0)
        return IsDigits(entry.name) && IsNumber(entry.value);
    if (group.CmpNoCase("colors") == 0)
        return IsDigits(entry.name) && !entry.value.empty();
    if (group.CmpNoCase("windows") == 0) {
        // Only whether the value parses matters; the placement itself is dropped.
        WindowPlacement placement;
        return wxImpoController::ParsePlacement(entry.value, placement);
    }
    // Unlike the digit-only names above, these may carry a sign.
    if (group.CmpNoCase("panels") == 0)
        return IsNumber(entry.name) && IsNumber(entry.value);
    if (group.CmpNoCase("Tools") == 0)
        return !entry.value.empty();
    // The last job that the previous end could not keep, told at the next start.
    if (group.CmpNoCase("LastJobNotKept") == 0)
        return (entry.name.CmpNoCase("path") == 0 && !entry.value.empty())
            || (entry.name.CmpNoCase("error") == 0 && IsNumber(entry.value));
    return false;
}

bool NamesProgramFolder(const IniText& ini)
{
    for (const IniText::Entry& entry : ini.Entries("Path")) {
        // The first entry of this name decides, even if a later one repeats it.
        if (entry.name.CmpNoCase("Program Path") == 0)
            return !entry.value.empty();
    }
    return false;
}

} // namespace

SettingsFileRules UserSettingsRules()
{
    return {ReadsEntry, nullptr};
}

SettingsFileRules MachineSettingsRules()
{
    return {ReadsEntry, NamesProgramFolder};
}
