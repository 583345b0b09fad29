/*
 * Gathers remarks about settings and language files until a window can show them. NoteSettingsFile
 * puts each new remark in a queue and in a set that stops repeats; its overload for a mended file
 * first turns the outcome of the read into a kind of note. ShowSettingsNotes empties the queue,
 * asks through a message box and puts the notes back if the box was not answered. One mutex guards
 * both containers. It is not recursive, so no function may call another that locks it while
 * holding it.
 */
#include "app/settingsnotes.h"

#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "foundation/langtext.h"
#include "foundation/userquery.h"

namespace {

// The detail is shown as it stands, while detailKey is looked up in the language only when the
// text is built.
struct Note {
    wxString path;
    SettingsNote kind;
    wxString detail;
    wxString detailKey;

    // All four fields count, so the same file and kind with another detail is a separate note.
    bool operator<(const Note& other) const
    {
        return std::tie(path, kind, detail, detailKey) < std::tie(other.path, other.kind, other.detail, other.detailKey);
    }
};

struct Notes {
    std::mutex lock;
    std::set<Note> seen;
    std::vector<Note> waiting;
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
    case SettingsNote::kUnusableValue: return "MSG/SETTINGSVALUE";
    case SettingsNote::kPresetsLeftOut: return "MSG/PRESETSLEFTOUT";
    }
    // Reached only by a value that is none of the enumerators.
    return "MSG/SETTINGSREPAIRED";
}

wxString NoteText(const Note& note)
{
    wxString text = LangText(NoteKey(note.kind));
    // A translation without the place of the name still names the file.
    if (text.Replace("%s", note.path) == 0)
        text << "\n" << note.path;
    if (!note.detailKey.empty())
        text << "\n" << LangText(note.detailKey);
    if (!note.detail.empty())
        text << "\n" << note.detail;
    return text;
}

} // namespace

void NoteSettingsFile(const wxString& path, SettingsNote note, const wxString& detail, const char* detailKey)
{
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    Note added{path, note, detail, detailKey ? wxString(detailKey) : wxString()};
    // A note stays in seen after it was shown, so the same one does not queue again until
    // ForgetSettingsNotes.
    if (notes.seen.insert(added).second)
        notes.waiting.push_back(added);
}

void NoteSettingsFile(const wxString& path, const MendedSettings& found)
{
    if (found.result == MendedSettingsRead::kNotRead) {
        NoteSettingsFile(path, found.read == SettingsFileRead::kTooLarge ? SettingsNote::kTooLarge
                                                                          : SettingsNote::kUnreadable);
        return;
    }
    if (!found.damaged)
        return;
    if (found.writtenBack) {
        NoteSettingsFile(path, SettingsNote::kRepaired, found.keptAside, "MSG/SETTINGSKEPT");
        return;
    }
    // Here the file was damaged and not written back. Only when it was neither read-only nor
    // refused, and keptAside is empty, does the last call below name the failed keeping aside as
    // the reason.
    if (found.readOnly || found.refused || !found.keptAside.empty()) {
        NoteSettingsFile(path, SettingsNote::kNotWrittenBack, wxString(), found.readOnly ? "MSG/READONLYFILE" : nullptr);
        return;
    }
    NoteSettingsFile(path, SettingsNote::kNotWrittenBack, wxString(), "MSG/SETTINGSNOTKEPTASIDE");
}

bool NoteIfReadOnly(const wxString& path)
{
    if (!IsReadOnlyFile(path))
        return false;
    NoteSettingsFile(path, SettingsNote::kNotWritable, wxString(), "MSG/READONLYFILE");
    return true;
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
    // The lock is held while the texts are looked up, so LangText must not lead back to
    // NoteSettingsFile.
    for (const Note& note : notes.waiting)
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
    std::vector<Note> shown;
    {
        Notes& notes = TheNotes();
        std::lock_guard<std::mutex> hold(notes.lock);
        // Taken under the lock, which is released before the box opens: other threads can add
        // notes while it waits for an answer.
        shown.swap(notes.waiting);
    }
    if (AskUserMessage(parent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/WARNING") == kAnswerOk)
        return;
    // Not shown (the program was busy): the notes wait for the next chance.
    Notes& notes = TheNotes();
    std::lock_guard<std::mutex> hold(notes.lock);
    // Put back in front, so they stay ahead of notes added meanwhile. The seen set still holds
    // them, so noting them again would not bring them back.
    notes.waiting.insert(notes.waiting.begin(), shown.begin(), shown.end());
}
