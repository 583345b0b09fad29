#include "foundation/settingsfile.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "foundation/initext.h"
#include "foundation/langtext.h"
#include "foundation/replacementfile.h"
#include "foundation/userquery.h"

namespace {

struct Notes {
    std::mutex lock;
    std::set<std::pair<wxString, SettingsNote>> seen;
    std::vector<std::pair<wxString, SettingsNote>> waiting;
};

Notes& TheNotes()
{
    static Notes notes;
    return notes;
}

const char* NoteKey(SettingsNote note)
{
    switch (note) {
    case SettingsNote::kRepaired: return "MSG/SETTINGSREPAIRED";
    case SettingsNote::kNotWrittenBack: return "MSG/SETTINGSNOTWRITTEN";
    case SettingsNote::kUnreadable: return "MSG/SETTINGSUNREADABLE";
    case SettingsNote::kTooLarge: return "MSG/SETTINGSTOOLARGE";
    case SettingsNote::kNotWritable: return "MSG/SETTINGSNOTWRITABLE";
    case SettingsNote::kLanguage: return "MSG/LANGUAGEFILE";
    case SettingsNote::kLanguageDamaged: return "MSG/LANGUAGEDAMAGED";
    }
    return "MSG/SETTINGSREPAIRED";
}

wxString NoteText(const std::pair<wxString, SettingsNote>& note)
{
    wxString text = LangText(NoteKey(note.second));
    // A translation without the place of the name still names the file.
    if (text.Replace("%s", note.first) == 0)
        text << "\n" << note.first;
    return text;
}

// Reads and parses the file once; a damaged one is written again from what was parsed.
MendedSettingsRead ReadMended(const wxString& path, std::optional<IniText>& ini)
{
    wxString text;
    const SettingsFileRead read = ReadSettingsFile(path, text);
    switch (read) {
    case SettingsFileRead::kMissing: return MendedSettingsRead::kMissing;
    case SettingsFileRead::kUnreadable: NoteSettingsFile(path, SettingsNote::kUnreadable); return MendedSettingsRead::kNotRead;
    case SettingsFileRead::kTooLarge: NoteSettingsFile(path, SettingsNote::kTooLarge); return MendedSettingsRead::kNotRead;
    case SettingsFileRead::kReadWithDamage:
    case SettingsFileRead::kRead: break;
    }
    ini.emplace(text);
    if (read == SettingsFileRead::kRead && !ini->WasRepaired())
        return MendedSettingsRead::kRead;
    // A file in a read-only place (an installer's machine.ini with the folders) is used all the
    // same, as mended, from memory.
    const bool written = WriteSettingsFile(path, ini->Format());
    NoteSettingsFile(path, written ? SettingsNote::kRepaired : SettingsNote::kNotWrittenBack);
    return MendedSettingsRead::kRead;
}

} // namespace

bool IsSettingsFileSizeAcceptable(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return true;
    wxLogNull quiet;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size.GetValue() <= kSettingsFileLimit)
        return true;
    NoteSettingsFile(path, SettingsNote::kTooLarge);
    return false;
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
    // Not in its encoding: each byte a character, past a UTF-8 byte-order mark.
    const size_t skip = size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
            && static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF
        ? 3
        : 0;
    text = wxString(bytes + skip, wxConvISO8859_1, size - skip);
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

MendedSettingsRead ReadMendedSettingsFile(const wxString& path, IniText& ini)
{
    std::optional<IniText> read;
    const MendedSettingsRead result = ReadMended(path, read);
    if (read)
        ini = std::move(*read);
    return result;
}

MendedSettingsRead MendSettingsFile(const wxString& path)
{
    std::optional<IniText> read;
    return ReadMended(path, read);
}

bool WriteSettingsFile(const wxString& path, const wxString& text)
{
    ReplacementFile file(path.utf8_string());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return file.IsOpen() && file.Write(utf8.data(), utf8.length()) && file.Commit();
}

void NoteSettingsFile(const wxString& path, SettingsNote note)
{
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    if (notes.seen.insert({path, note}).second)
        notes.waiting.push_back({path, note});
}

bool HasSettingsNotes()
{
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    return !notes.waiting.empty();
}

wxString PendingSettingsNotes()
{
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    wxString text;
    for (const auto& note : notes.waiting)
        text << (text.empty() ? "" : "\n\n") << NoteText(note);
    return text;
}

void ForgetSettingsNotes()
{
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    notes.waiting.clear();
    notes.seen.clear();
}

void ShowSettingsNotes(wxWindow* parent)
{
    const wxString text = PendingSettingsNotes();
    if (text.empty())
        return;
    std::vector<std::pair<wxString, SettingsNote>> shown;
    {
        Notes& notes = TheNotes();
        std::lock_guard<std::mutex> hold(notes.lock);
        shown.swap(notes.waiting);
    }
    if (AskUserMessage(parent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/WARNING") == kAnswerOk)
        return;
    // Not shown (the program was busy): the notes wait for the next chance.
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    notes.waiting.insert(notes.waiting.begin(), shown.begin(), shown.end());
}
