#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <wx/string.h>

// The process-wide table of language texts. Filled once at start-up on the GUI thread and
// only read afterwards, from any thread, without a lock.

// The language file of a code in the program folder. A code that is not made of letters,
// digits, '_' and '-' becomes "EN", so it can never point outside the folder.
wxString LanguageFilePath(const wxString& code, const wxString& programFolder);

enum class LanguageFileRead {
    kRead,
    // Lines with bytes that are not in the file's encoding, or a last line cut off: they are
    // left out, and the English texts stand for their keys.
    kReadWithDamage,
    // Missing, unreadable, too large, or without a text.
    kNotRead,
};

// Replaces the table by the English texts built into the program and, over them, the texts
// of the language file.
LanguageFileRead LoadLanguage(const wxString& code, const wxString& programFolder);

// The same from the bytes of a language file.
LanguageFileRead LoadLanguageBytes(const std::string& bytes);

// Empties the table, as it is before the start: every key shows as itself.
void UnloadLanguage();

// The text of the key, compared without regard to case, or the key itself.
wxString LangText(const wxString& key);

// The same for a text that may be shown before any language is loaded (the program folder,
// and so its language files, not known yet): until then, the English text built into the
// program from its English language file.
wxString LangTextBeforeLoad(const wxString& key);

// The same with the placeholder ("%s") replaced by the value, a path or a name; a text without
// the placeholder (a translation that lost it, or no language) tells the value on a line of its
// own after it, so the file or name it speaks of is never lost.
wxString LangTextNaming(const wxString& key, const wxString& placeholder, const wxString& value);

// The same with each named placeholder ("%max") replaced by its number.
wxString LangTextWith(const wxString& key, std::initializer_list<std::pair<const char*, long long>> numbers);

// Told of every key that LangText answers with the key itself, a text the language file
// lacks. Installed before a second thread asks for texts.
using MissingLangTextObserver = void (*)(const wxString& key);
void SetMissingLangTextObserver(MissingLangTextObserver observer);

// Adds a text, or replaces the text of a key already present (keeping its spelling).
void AddLangText(const wxString& key, const wxString& text);

// The display name from the file's "[lang=" line; empty without such a line or file.
wxString ReadLanguageName(const wxString& code, const wxString& programFolder);

// The same from a language file at a path: false when the file cannot be read; the name is
// left empty (no value) when the file has no "[lang=" line.
bool ReadLanguageFileName(const wxString& path, std::optional<wxString>& name);

// The name from the bytes of a language file; no value without a "[lang=" line.
std::optional<wxString> LanguageNameInBytes(const std::string& bytes);
