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
#include "foundation/ownedfiles.h"
#include "foundation/textlines.h"

namespace {

// A damaged file's place taken by what writeMended writes, once the file's bytes are kept
// beside it. A read-only file, or one whose bytes could not be kept, is left as it was.
void WriteBackMended(const wxString& path, const std::string& bytes, const std::function<bool()>& writeMended,
                     MendedSettings& found)
{
    if (found.readOnly)
        return;
    found.keptAside = CopyAside(path, bytes);
    found.writtenBack = !found.keptAside.empty() && writeMended();
}

// Reads and parses the ini file once.
MendedSettings ReadMended(const wxString& path, const SettingsFileRules& rules, std::optional<IniText>& ini)
{
    SettingsFileUse use;
    use.parse = [&](const std::string& bytes) {
        wxString text;
        const bool linesLeftOut = DecodeSettingsText(bytes, text) != SettingsFileRead::kRead;
        ini.emplace(MendedSettingsText(text, linesLeftOut, rules));
        return linesLeftOut || ini->WasRepaired();
    };
    // Used as mended from memory all the same: an installer's machine.ini in a read-only place
    // holds the folders.
    if (rules.takes)
        use.takes = [&] { return rules.takes(*ini); };
    use.writeMended = [&] { return WriteSettingsFile(path, ini->Format()); };
    return ReadSettingsFileForUse(path, use);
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

MendedSettings ReadSettingsFileForUse(const wxString& path, const SettingsFileUse& use)
{
    MendedSettings found;
    std::string bytes;
    found.read = ReadSettingsFileBytes(path, bytes);
    switch (found.read) {
    case SettingsFileRead::kMissing: SetOwnedFileHeld(path, false); return found;
    case SettingsFileRead::kUnreadable:
    case SettingsFileRead::kTooLarge:
        // What the program did not read, a write of its own would lose.
        found.result = MendedSettingsRead::kNotRead;
        SetOwnedFileHeld(path, true);
        return found;
    case SettingsFileRead::kReadWithDamage:
    case SettingsFileRead::kRead: break;
    }
    SetOwnedFileHeld(path, false);
    found.result = MendedSettingsRead::kRead;
    found.readOnly = IsReadOnlyFile(path);
    found.damaged = use.parse(bytes);
    found.refused = found.damaged && use.takes && !use.takes();
    if (found.damaged && !found.refused)
        WriteBackMended(path, bytes, use.writeMended, found);
    SetOwnedFileHeld(path, !found.MayBeWritten());
    return found;
}


SettingsFileWrite UpdateSettingsFile(const wxString& path, const std::function<bool(std::string& bytes)>& change)
{
    const OwnedFileLock lock(path);
    std::string bytes;
    if (FindHeldBytes(path, bytes)) {
        if (change(bytes))
            KeepHeldBytes(path, bytes);
        return SettingsFileWrite::kHeld;
    }
    if (IsOwnedFileHeld(path) || IsReadOnlyFile(path))
        return SettingsFileWrite::kHeld;
    const SettingsFileRead read = ReadSettingsFileBytes(path, bytes);
    // What the program cannot read now, a write would lose.
    if (read != SettingsFileRead::kRead && read != SettingsFileRead::kMissing)
        return SettingsFileWrite::kHeld;
    if (!change(bytes))
        return SettingsFileWrite::kFailed;
    return WriteOwnedFile(path, bytes);
}

bool WriteSettingsFile(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return WriteOwnedFile(path, std::string(utf8.data(), utf8.length())) == SettingsFileWrite::kWritten;
}
