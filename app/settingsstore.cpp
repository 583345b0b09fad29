#include "app/settingsstore.h"

#include <algorithm>
#include <utility>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include "app/settingsnotes.h"
#include "app/settingsrules.h"
#include "foundation/namedmerge.h"
#include "foundation/ownedfiles.h"
#include "foundation/settingsfile.h"
#include "foundation/settingstextconv.h"
#include "platform/win32/filestat.h"

namespace {

// File times in 100-nanosecond ticks. A time on a whole second may come from a file system
// that keeps seconds or two-second steps only, so it needs a wider margin.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kSettleMargin = kTicksPerSecond / 10;
constexpr std::int64_t kCoarseSettleMargin = 3 * kTicksPerSecond;

// Whether the configuration class may read the file: a damaged file is mended and written
// again first (one that may not or cannot be written is read as mended, through the decoding
// below); a file it would take minutes over, or no file at all (a folder, a pipe), is left
// unread.
MendedSettings PrepareSettingsFile(const wxString& path, const SettingsFileRules& rules)
{
    const MendedSettings found = MendSettingsFile(path, rules);
    NoteSettingsFile(path, found);
    return found;
}

// The user's file is where the settings are written at exit; a read-only one never is.
bool CheckWritable(const wxString& path)
{
    const wxFileName file(path);
    if (NoteIfReadOnly(path))
        return false;
    const bool writable = file.FileExists() ? file.IsFileWritable() : wxFileName::IsDirWritable(file.GetPath());
    if (!writable)
        NoteSettingsFile(path, SettingsNote::kNotWritable);
    return true;
}

bool IsSameValue(const IniText::Entry& one, const IniText::Entry& other)
{
    return one.value == other.value;
}

bool IsSameEntries(const std::vector<IniText::Entry>& one, const std::vector<IniText::Entry>& other)
{
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](const IniText::Entry& a, const IniText::Entry& b) { return a.name == b.name && a.value == b.value; });
}

std::vector<wxString> GroupsOfBoth(const IniText& one, const IniText& other)
{
    std::vector<wxString> groups = one.Groups();
    for (const wxString& group : other.Groups())
        groups.push_back(group);
    return groups;
}

// The run's changes to the user's file, from base (as the run read it) to ours, made to the file
// as it stands: keys another program wrote meanwhile stay as it left them. A file no other
// program changed takes ours as it is, the toolkit's own text.
wxString MergedUserText(const wxString& base, const wxString& ours, const std::string& bytes)
{
    wxString text;
    DecodeSettingsText(bytes, text);
    const IniText read(base);
    IniText merged(text);
    const std::vector<wxString> groups = GroupsOfBoth(read, merged);
    if (std::all_of(groups.begin(), groups.end(),
                    [&](const wxString& group) { return IsSameEntries(read.Entries(group), merged.Entries(group)); }))
        return ours;
    const IniText mine(ours);
    for (const wxString& group : GroupsOfBoth(mine, merged)) {
        // A group removed here whole (the note of a last job not kept) stays whole when another
        // program wrote it since: its keys belong together.
        if (mine.Entries(group).empty() && !IsSameEntries(read.Entries(group), merged.Entries(group)))
            continue;
        std::vector<IniText::Entry> entries =
            MergeNamedEntries(read.Entries(group), mine.Entries(group), merged.Entries(group), IsSameValue);
        if (!IsSameEntries(entries, merged.Entries(group)))
            merged.SetEntries(group, std::move(entries));
    }
    return merged.Format();
}

wxString ConfigText(wxFileConfig& config)
{
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    return config.Save(out, wxConvUTF8) ? text : wxString();
}

} // namespace

SettingsStore::SettingsStore(const SettingsLocation& location) : m_location(location)
{
    // Observed before the reads: a file mended here, or changed while read, is read again at
    // the next open rather than taken for unchanged.
    m_userState = Observe(location.userFile);
    m_machineState = Observe(location.machineFile);
    wxLogNull quiet;
    const SettingsFileRules userRules = UserSettingsRules();
    const MendedSettings user = PrepareSettingsFile(location.userFile, userRules);
    const bool userRead = user.result != MendedSettingsRead::kNotRead;
    const bool machineRead = PrepareSettingsFile(location.machineFile, MachineSettingsRules()).result
        != MendedSettingsRead::kNotRead;
    m_userRead = userRead;
    // Its values serve from memory for the run; so do those of a damaged file whose bytes could
    // not be kept aside, which a write would lose.
    m_userReadOnly = userRead && (!CheckWritable(location.userFile) || !user.MayBeWritten());
    // A file left unread is neither read nor written: its settings are the defaults this run.
    long style = 0;
    if (userRead)
        style |= wxCONFIG_USE_LOCAL_FILE;
    if (machineRead)
        style |= wxCONFIG_USE_GLOBAL_FILE;
    m_config = std::make_unique<wxFileConfig>(kProductTitle, kVendorName, userRead ? location.userFile : wxString(),
                                              machineRead ? location.machineFile : wxString(), style,
                                              SettingsTextConv(userRules));
    // Stored paths are taken literally; "$HOME" in a value stays as written.
    m_config->SetExpandEnvVars(false);
    m_userBase = ConfigText(*m_config);
}

// Writes what is due when it goes, quietly: the toolkit's own complaint about a file it cannot
// write would come as a box after the main window has gone and hold the program's end. A
// settings folder that cannot be written is told once, at start.
SettingsStore::~SettingsStore()
{
    if (m_unsaved)
        Flush();
    m_config->DisableAutoSave();
}

SettingsStore::FileState SettingsStore::Observe(const wxString& path)
{
    FileState state;
    FileStat stat;
    if (!GetFileStat(path.utf8_string(), stat)) {
        state.settled = true;
        return state;
    }
    state.present = true;
    state.size = stat.size;
    state.lastWriteTime = stat.lastWriteTime;
    const std::int64_t margin = stat.lastWriteTime % kTicksPerSecond == 0 ? kCoarseSettleMargin : kSettleMargin;
    state.settled = stat.lastWriteTime < CurrentFileTime() - margin;
    return state;
}

bool SettingsStore::IsUnchanged(FileState& state, const wxString& path)
{
    FileState now = Observe(path);
    if (now.present != state.present || now.size != state.size || now.lastWriteTime != state.lastWriteTime)
        return false;
    if (state.settled)
        return true;
    if (!state.textKnown || ReadSettingsFile(path, now.text) != SettingsFileRead::kRead || now.text != state.text)
        return false;
    // Read whole after its time settled: a later change shows in the time.
    if (now.settled)
        state = std::move(now);
    return true;
}

bool SettingsStore::IsCurrentFor(const SettingsLocation& location)
{
    if (location.userFile != m_location.userFile || location.machineFile != m_location.machineFile)
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    // The run's changes to a read-only file live here only.
    if (m_unsaved && m_userReadOnly)
        return true;
    return IsUnchanged(m_userState, m_location.userFile) && IsUnchanged(m_machineState, m_location.machineFile);
}

// The toolkit's own write removes the old file before it renames the new one into its place,
// and writes a file read as UTF-16 back in UTF-16 without its byte-order mark, which reads back
// as damage. The text is written here instead: UTF-8, and the old file stays until the new
// one is whole on disk.
bool SettingsStore::Flush()
{
    if (!m_unsaved || !m_userRead)
        return true;
    if (m_userReadOnly)
        return false;
    wxLogNull quiet;
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    // Saving to a stream counts as written for the toolkit; it stays due here until the
    // file holds it.
    if (!m_config->Save(out, wxConvUTF8))
        return false;
    // Another program on the same settings may have written the file since this one read it.
    const auto change = [&](std::string& bytes) {
        const wxString merged = MergedUserText(m_userBase, text, bytes);
        const wxScopedCharBuffer utf8 = merged.utf8_str();
        bytes.assign(utf8.data(), utf8.length());
        return true;
    };
    if (UpdateSettingsFile(m_location.userFile, change) != SettingsFileWrite::kWritten)
        return false;
    m_unsaved = false;
    m_userBase = text;
    // What was just written is known, once the file is seen to hold it: it spares the
    // toolkit's parse at the next opens while the file's time has not settled. A file that
    // holds another program's keys too is read again.
    m_userState = Observe(m_location.userFile);
    m_userState.textKnown = ReadSettingsFile(m_location.userFile, m_userState.text) == SettingsFileRead::kRead
        && m_userState.text == text;
    return true;
}

bool SettingsStore::Save(wxOutputStream& out, const wxMBConv& conv)
{
    return m_config->Save(out, conv);
}

bool SettingsStore::DeleteAll()
{
    if (m_userReadOnly)
        return false;
    wxLogNull quiet;
    const bool deleted = m_config->DeleteAll();
    m_unsaved = false;
    m_userState = Observe(m_location.userFile);
    return deleted;
}
