#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

class wxWindow;

// The settings files (user.ini, machine.ini, PageSize.ini, the language file, Marks.trv) are
// small; a larger one is not one of ours, and reading it would hold the program for minutes.
constexpr std::uintmax_t kSettingsFileLimit = 1024 * 1024;

enum class SettingsFileRead {
    kMissing,
    kUnreadable,
    kTooLarge,
    // Read; bytes that were not in the file's encoding were taken as Latin-1.
    kReadWithDamage,
    kRead,
};

// The whole text of a settings file: a byte-order mark chooses UTF-8, UTF-16 or UTF-32,
// otherwise UTF-8. Files over the limit are not read, and neither is a path that is no
// regular file (a folder, a pipe): it is never opened.
SettingsFileRead ReadSettingsFile(const wxString& path, wxString& text);

// The two halves of that: the file's bytes as they are (kRead, or why not), and their text:
// kRead, or kReadWithDamage when bytes were not in the file's encoding.
SettingsFileRead ReadSettingsFileBytes(const wxString& path, std::string& bytes);
SettingsFileRead DecodeSettingsText(const std::string& bytes, wxString& text);
SettingsFileRead DecodeSettingsText(const char* bytes, std::size_t size, wxString& text);

class IniText;

// A settings file read for use, mended on disk: a damaged one (bytes not in its encoding,
// lines that had to be dropped or merged) is written again cleanly, once. A damaged file that
// cannot be written again is used as mended, and left as it is; both are noted. A file that
// is unreadable or over the limit is noted and left unread.
enum class MendedSettingsRead {
    kMissing,
    kNotRead,
    kRead,
};
MendedSettingsRead ReadMendedSettingsFile(const wxString& path, IniText& ini);

// The same for a reader of its own that reads the file after: whether it may.
MendedSettingsRead MendSettingsFile(const wxString& path);

// False when the file is over the limit (it is noted as refused); true when it is missing.
bool IsSettingsFileSizeAcceptable(const wxString& path);

// Writes the text as UTF-8 through a temporary file, so that a failed write leaves the old
// file whole. Quiet: false on failure.
bool WriteSettingsFile(const wxString& path, const wxString& text);

// What the program did with a settings file it could not take as it was. Each file and
// kind is noted once a run; the notes wait until a window can show them.
enum class SettingsNote {
    kRepaired,   // damaged: what could be read is used, the file written again cleanly
    kNotWrittenBack, // damaged and not writable: what could be read is used, the file left as it was
    kUnreadable, // cannot be opened: not read, left as it was
    kTooLarge,   // over the limit: not read, left as it was
    kNotWritable,// changes will not be saved
    kLanguage,   // the language file could not be read: the English texts are shown
    kLanguageDamaged, // the language file is damaged: the texts it lost are shown in English
};
void NoteSettingsFile(const wxString& path, SettingsNote note);

// Shows the waiting notes in one message box and forgets them; nothing when there are none.
// Notes that could not be shown (a busy program) wait for the next call.
void ShowSettingsNotes(wxWindow* parent);

bool HasSettingsNotes();

// The texts of the waiting notes, each naming its file; for tests.
wxString PendingSettingsNotes();
void ForgetSettingsNotes();
