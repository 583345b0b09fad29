#include "foundation/settingsfile.h"

#include <optional>
#include <string>
#include <utility>

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/initext.h"
#include "foundation/keptaside.h"
#include "foundation/replacementfile.h"
#include "foundation/textlines.h"

namespace {

// Reads and parses the file once; a damaged one is written again from what was parsed, its
// bytes kept aside first.
MendedSettings ReadMended(const wxString& path, const SettingsFileRules& rules, std::optional<IniText>& ini)
{
    MendedSettings found;
    std::string bytes;
    found.read = ReadSettingsFileBytes(path, bytes);
    switch (found.read) {
    case SettingsFileRead::kMissing: return found;
    case SettingsFileRead::kUnreadable:
    case SettingsFileRead::kTooLarge: found.result = MendedSettingsRead::kNotRead; return found;
    case SettingsFileRead::kReadWithDamage:
    case SettingsFileRead::kRead: break;
    }
    wxString text;
    const SettingsFileRead decoded = DecodeSettingsText(bytes, text);
    found.result = MendedSettingsRead::kRead;
    found.readOnly = IsReadOnlyFile(path);
    const bool linesLeftOut = decoded != SettingsFileRead::kRead;
    ini.emplace(MendedSettingsText(text, linesLeftOut, rules));
    found.damaged = linesLeftOut || ini->WasRepaired();
    if (!found.damaged)
        return found;
    // Used as mended from memory all the same: an installer's machine.ini in a read-only place
    // holds the folders.
    found.refused = rules.takes && !rules.takes(*ini);
    if (found.refused)
        return found;
    WriteBackMended(path, bytes, [&] { return WriteSettingsFile(path, ini->Format()); }, found);
    return found;
}

} // namespace

IniText MendedSettingsText(const wxString& text, bool damaged, const SettingsFileRules& rules)
{
    IniText ini(text);
    if ((damaged || ini.WasRepaired()) && rules.reads)
        ini.KeepOnly(rules.reads);
    return ini;
}

SettingsFileRead ReadSettingsFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    // A folder or a pipe is never opened: a pipe without a writer would hold the program.
    if (!wxFileName::FileExists(path))
        return wxFileName::Exists(path) ? SettingsFileRead::kUnreadable : SettingsFileRead::kMissing;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return SettingsFileRead::kUnreadable;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return SettingsFileRead::kUnreadable;
    if (static_cast<std::uintmax_t>(length) > kSettingsFileLimit)
        return SettingsFileRead::kTooLarge;
    bytes.resize(static_cast<size_t>(length));
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        bytes.clear();
        return SettingsFileRead::kUnreadable;
    }
    return SettingsFileRead::kRead;
}

SettingsFileRead DecodeSettingsText(const std::string& bytes, wxString& text)
{
    return DecodeSettingsText(bytes.data(), bytes.size(), text);
}

SettingsFileRead DecodeSettingsText(const char* bytes, std::size_t size, wxString& text)
{
    text.clear();
    if (size == 0)
        return SettingsFileRead::kRead;
    // The toolkit's own detection: a byte-order mark, else UTF-8.
    wxConvAuto strict(wxFONTENCODING_MAX);
    text = wxString(bytes, strict, size);
    if (!text.empty())
        return SettingsFileRead::kRead;
    // Not in its encoding: line by line, the lines that do not decode left out rather than
    // taken as other characters (a path would become another path).
    DecodedLines lines = DecodeTextLines(std::string(bytes, size), true);
    for (const wxString& line : lines.lines)
        text << line << "\n";
    return SettingsFileRead::kReadWithDamage;
}

SettingsFileRead ReadSettingsFile(const wxString& path, wxString& text)
{
    text.clear();
    std::string bytes;
    const SettingsFileRead read = ReadSettingsFileBytes(path, bytes);
    if (read != SettingsFileRead::kRead)
        return read;
    return DecodeSettingsText(bytes, text);
}

MendedSettings ReadMendedSettingsFile(const wxString& path, const SettingsFileRules& rules, IniText& ini)
{
    std::optional<IniText> read;
    const MendedSettings found = ReadMended(path, rules, read);
    if (read)
        ini = std::move(*read);
    return found;
}

MendedSettings MendSettingsFile(const wxString& path, const SettingsFileRules& rules)
{
    std::optional<IniText> read;
    return ReadMended(path, rules, read);
}

void WriteBackMended(const wxString& path, const std::string& bytes, const std::function<bool()>& writeMended,
                     MendedSettings& found)
{
    if (found.readOnly)
        return;
    found.keptAside = CopyAside(path, bytes);
    found.writtenBack = !found.keptAside.empty() && writeMended();
}

bool IsReadOnlyFile(const wxString& path)
{
    struct stat file {};
    const wxScopedCharBuffer name = path.utf8_str();
    if (::stat(name, &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name, W_OK) != 0;
}

bool WriteSettingsFile(const wxString& path, const wxString& text)
{
    if (IsReadOnlyFile(path))
        return false;
    ReplacementFile file(path.utf8_string());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return file.IsOpen() && file.Write(utf8.data(), utf8.length()) && file.Commit();
}
