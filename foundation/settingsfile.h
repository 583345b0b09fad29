#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

#include "foundation/initext.h"
#include "foundation/ownedfiles.h"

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

    // Whether the program may write the file this run: a file it did not read whole never (its
    // writes would lose what it did not read), nor a read-only one, nor a damaged one left as
    // it was, whose bytes a write would lose.
    bool MayBeWritten() const
    {
        return result != MendedSettingsRead::kNotRead && !readOnly && (!damaged || writtenBack);
    }
};

// How one kind of settings file is read for use.
struct SettingsFileUse {
    // Reads the file's bytes for the program; true when something of them was left out or had
    // to be mended.
    std::function<bool(const std::string& bytes)> parse;
    // Whether the program takes the mended file; one it refuses is left as it was. Without a
    // rule, every file.
    std::function<bool()> takes;
    // Writes what was read in the file's place.
    std::function<bool()> writeMended;
};

// The one reading of a settings file for use: its bytes read whole or the file left unread; a
// damaged one written again, once, from what could be read, after its bytes were kept aside
// beside it. A file the run may not write (not read whole, read-only, damaged and not written
// again) is held: no write of the run reaches it.
MendedSettings ReadSettingsFileForUse(const wxString& path, const SettingsFileUse& use);

// The same for the ini files: the text as the program is to see it, mended, in ini.
MendedSettings ReadMendedSettingsFile(const wxString& path, const SettingsFileRules& rules, IniText& ini);

// The same for a reader of its own that reads the file after.
MendedSettings MendSettingsFile(const wxString& path, const SettingsFileRules& rules);

// The file's bytes as they stand on disk (none for a missing file) handed to change, and what
// change leaves written, all under the file's lock (foundation/ownedfiles.h); nothing is
// written when change refuses (kFailed). A held file's change goes to what the run has for it
// (kHeld); a file that cannot be read whole now is left as it is (kHeld).
SettingsFileWrite UpdateSettingsFile(const wxString& path, const std::function<bool(std::string& bytes)>& change);

// Text written whole as UTF-8 through the owned files' write (foundation/ownedfiles.h). Quiet:
// false when not written.
bool WriteSettingsFile(const wxString& path, const wxString& text);
