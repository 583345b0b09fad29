#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

#include "foundation/initext.h"

// The settings files (user.ini, machine.ini, PageSize.ini, the language file, Marks.trv) are
// small; a larger one is not one of ours, and reading it would hold the program for minutes.
constexpr std::uintmax_t kSettingsFileLimit = 1024 * 1024;

enum class SettingsFileRead {
    kMissing,
    kUnreadable,
    kTooLarge,
    // Read; lines with bytes that were not in the file's encoding were left out.
    kReadWithDamage,
    kRead,
};

// The whole text of a settings file: a byte-order mark chooses UTF-8, UTF-16 or UTF-32,
// otherwise UTF-8. Files over the limit are not read, and neither is a path that is no
// regular file (a folder, a pipe): it is never opened.
SettingsFileRead ReadSettingsFile(const wxString& path, wxString& text);

// The two halves of that: the file's bytes as they are (kRead, or why not), and their text:
// kRead, or kReadWithDamage when lines with bytes not in the file's encoding were left out.
SettingsFileRead ReadSettingsFileBytes(const wxString& path, std::string& bytes);
SettingsFileRead DecodeSettingsText(const std::string& bytes, wxString& text);
SettingsFileRead DecodeSettingsText(const char* bytes, std::size_t size, wxString& text);

// What the program reads of a settings file: a mended file keeps only that.
struct SettingsFileRules {
    // Whether the program reads this entry of the group ("main", "Path") and can parse its
    // value; without a rule every entry is kept.
    std::function<bool(const wxString& group, const IniText::Entry& entry)> reads;
    // Whether the program takes the file as mended; one it refuses (an installer's file that no
    // longer names the program folder) is left exactly as it was. Without a rule, every file.
    std::function<bool(const IniText& ini)> takes;
};

// The text as the program is to see it: damage mended, and, in a damaged file, only the
// entries that the rules read.
IniText MendedSettingsText(const wxString& text, bool damaged, const SettingsFileRules& rules);

enum class MendedSettingsRead {
    kMissing,
    kNotRead,
    kRead,
};

// What reading a settings file for use found and did; the caller tells the user.
struct MendedSettings {
    MendedSettingsRead result = MendedSettingsRead::kMissing;
    // Why a file was left unread: kUnreadable (also a folder or a pipe) or kTooLarge.
    SettingsFileRead read = SettingsFileRead::kMissing;
    // Damaged (bytes not in its encoding, lines that had to be dropped or merged): what could
    // be read is used, mended.
    bool damaged = false;
    // The mended text took the file's place; the damaged bytes were kept first at keptAside.
    bool writtenBack = false;
    wxString keptAside;
    // The file was made read-only: it is never written, renamed over or removed.
    bool readOnly = false;
    // The rules refuse the mended file: it is left as it was.
    bool refused = false;

    // Whether the program may write the file this run: a read-only file never, nor a damaged one
    // left as it was, whose bytes a write would lose.
    bool MayBeWritten() const { return !readOnly && (!damaged || writtenBack); }
};

// A settings file read for use, mended on disk: a damaged one is written again, once, from
// what could be read, after its bytes were kept aside beside it. A damaged file that may not
// or cannot be written again is used as mended, from memory, and left as it was. A file that
// is unreadable or over the limit is left unread.
MendedSettings ReadMendedSettingsFile(const wxString& path, const SettingsFileRules& rules, IniText& ini);

// The same for a reader of its own that reads the file after.
MendedSettings MendSettingsFile(const wxString& path, const SettingsFileRules& rules);

// A damaged file's place taken by what writeMended writes, once the file's bytes are kept beside
// it: found says where they lie and whether the mended file took the place. A read-only file,
// or one whose bytes could not be kept, is left as it was and is not to be written this run.
void WriteBackMended(const wxString& path, const std::string& bytes, const std::function<bool()>& writeMended,
                     MendedSettings& found);

// A file its user or an administrator made read-only: the system forbids writing it, or no one
// may (root, whom modes do not stop, respects that too).
bool IsReadOnlyFile(const wxString& path);

// Writes the text as UTF-8 through a temporary file, so that a failed write leaves the old
// file whole; a read-only file is never replaced. Quiet: false on failure.
bool WriteSettingsFile(const wxString& path, const wxString& text);
