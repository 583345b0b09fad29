#pragma once

#include <wx/string.h>

#include "foundation/settingsfile.h"

class wxWindow;

// What the program did with a settings file it could not take as it was. Each file, kind and
// detail is noted once a run; the notes wait until a window can show them.
enum class SettingsNote {
    kRepaired,   // damaged: what could be read is used, the file written again cleanly
    kNotWrittenBack, // damaged and not to be written: what could be read is used, the file left as it was
    kUnreadable, // cannot be opened: not read, left as it was
    kTooLarge,   // over the limit: not read, left as it was
    kNotWritable,// changes will not be saved
    kLanguage,   // the language file could not be read: the English texts are shown
    kLanguageDamaged, // the language file is damaged: the texts it lost are shown in English
    kUnusableValue, // a value the program cannot use: its default stands in its place
    kPresetsLeftOut, // presets of the file that did not read whole: left out, named in the detail
};

// Under the note's text, each on a line of its own: the text of detailKey, then detail (where the
// file was kept, the value). Texts are taken from the language when the notes are shown: the
// settings are read before the language file.
void NoteSettingsFile(const wxString& path, SettingsNote note, const wxString& detail = wxString(),
                      const char* detailKey = nullptr);

// The notes for what reading a settings file found and did.
void NoteSettingsFile(const wxString& path, const MendedSettings& found);

// A settings file its user made read-only: noted that changes to it will not be kept. False,
// and nothing noted, for any other.
bool NoteIfReadOnly(const wxString& path);

// Shows the waiting notes in one message box and forgets them; nothing when there are none.
// Notes that could not be shown (a busy program) wait for the next call.
void ShowSettingsNotes(wxWindow* parent);

bool HasSettingsNotes();

// The texts of the waiting notes, each naming its file; for tests.
wxString PendingSettingsNotes();
void ForgetSettingsNotes();
