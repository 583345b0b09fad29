// The controller's settings: read once when it is created, written once when it goes.
#include <climits>

#include <wx/config.h>
#include <wx/filename.h>

#include "app/impocontroller.h"
#include "app/querysettings.h"
#include "app/settings.h"
#include "app/settingsnotes.h"
#include "engine/displaycolours.h"
#include "foundation/initext.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "foundation/settingsfile.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {

constexpr int kLastStartAction = 3;
// The last job that the previous end of the program could not write.
constexpr const char* kLastJobNoteGroup = "/LastJobNotKept";

// The file that holds a value: the user's over the installer's, as the settings read them.
wxString FileHolding(const wxString& group, const wxString& key)
{
    const SettingsLocation location = GetSettingsLocation();
    wxString text;
    ReadSettingsFile(location.userFile, text);
    const IniText user(text);
    for (const IniText::Entry& entry : user.Entries(group)) {
        if (entry.name.CmpNoCase(key) == 0)
            return location.userFile;
    }
    return location.machineFile;
}

// A number that is there but that the program cannot use is told, with its file and value:
// its default stands in its place, and the user would not see why.
bool ReadNumber(wxConfigBase& config, const wxString& key, long first, long last, long& value)
{
    if (!config.HasEntry(key))
        return false;
    long read = 0;
    if (config.Read(key, &read) && read >= first && read <= last) {
        value = read;
        return true;
    }
    wxString text;
    config.Read(key, &text);
    const wxString group = config.GetPath().AfterFirst('/');
    NoteSettingsFile(FileHolding(group, key), SettingsNote::kUnusableValue, "[" + group + "] " + key + "=" + text);
    return false;
}

bool ReadFlag(wxConfigBase& config, const wxString& key, bool& flag)
{
    long value = 0;
    if (!ReadNumber(config, key, LONG_MIN, LONG_MAX, value))
        return false;
    flag = value != 0;
    return true;
}

// Reads one value of a placement text; the value is 0 when its field does not convert.
bool ReadPlacementValue(wxString& rest, int& value)
{
    value = 0;
    return TakeIntField(rest, value);
}

} // namespace

void wxImpoController::LoadConfig(wxConfigBase& config)
{
    config.SetPath("/LastTemplate");
    m_templateHistory.Load(config);
    config.SetPath("/LastImpo");
    m_jobHistory.Load(config);

    config.SetPath("/main");
    m_language = "EN";
    wxString language;
    if (config.Read("language", &language) && wxFileName::FileExists(LanguageFilePath(language, m_programFolder)))
        m_language = language;
    // Read before any window shows a text; the note waits until one can show it.
    const LanguageFileRead read = LoadLanguage(m_language, m_programFolder);
    if (read != LanguageFileRead::kRead)
        NoteSettingsFile(LanguageFilePath(m_language, m_programFolder),
                         read == LanguageFileRead::kNotRead ? SettingsNote::kLanguage : SettingsNote::kLanguageDamaged);

    m_job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, this);
    LoadMainSettings(config);

    LoadRememberedAnswers(config);
    ReadDisplayColours(config);
    LoadPlacements(config);
    LoadLastJobNote(config);
    config.SetPath("/");
}

void wxImpoController::LoadMainSettings(wxConfigBase& config)
{
    config.SetPath("/main");
    long value = 0;
    if (ReadNumber(config, "mod", JobMode::kFirst, JobMode::kLast, value))
        m_job->SetJobMode(static_cast<int>(value));
    // A job's lengths and line widths need a real length unit: factor and percent scale nothing.
    if (ReadNumber(config, "units", kUnitMillimetre, kUnitPointB, value)) {
        m_job->SetLengthUnit(static_cast<LengthUnit>(value));
        m_job->GetImpositions().ResetMaxBleed(m_job->GetLengthUnit());
    }
    if (ReadNumber(config, "unitsWidth", kUnitMillimetre, kUnitPointB, value))
        m_job->SetWidthUnit(static_cast<LengthUnit>(value));
    if (ReadNumber(config, "start", 0, kLastStartAction, value))
        m_startAction = static_cast<int>(value);
    ReadFlag(config, "qsave", m_askSaveOnClose);
    ReadFlag(config, "close", m_closeAfterGenerate);
    ReadFlag(config, "toolTip", m_toolTips);
    if (ReadNumber(config, "undoLevels", INT_MIN, INT_MAX, value))
        m_undoLevels = static_cast<int>(value);
    config.Read("lastImpoPath", &m_lastJobFolder);
    config.Read("lastTemplPath", &m_lastTemplateFolder);
    config.Read("lastPdfPath", &m_lastPdfFolder);
}

void wxImpoController::LoadPlacements(wxConfigBase& config)
{
    config.SetPath("/windows");
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        wxString text;
        auto placement = std::make_unique<WindowPlacement>();
        if (!config.Read(name, &text) || !ParsePlacement(text, *placement))
            continue;
        placement->name = name;
        m_placements.push_back(std::move(placement));
    }
}

bool wxImpoController::ParsePlacement(const wxString& text, WindowPlacement& placement)
{
    wxString rest = text;
    int* const required[] = {&placement.x,     &placement.y,     &placement.width,
                             &placement.height, &placement.first, &placement.second};
    for (int* value : required) {
        if (!ReadPlacementValue(rest, *value))
            return false;
    }
    ReadPlacementValue(rest, placement.third);
    return true;
}

wxString wxImpoController::FormatPlacement(const WindowPlacement& placement)
{
    return wxString::Format("%i,%i,%i,%i,%i,%i,%i", placement.x, placement.y, placement.width, placement.height,
                            placement.first, placement.second, placement.third);
}

void wxImpoController::SaveConfig()
{
    std::unique_ptr<wxConfigBase> config = OpenSettings();
    config->SetPath("/LastTemplate");
    m_templateHistory.Save(*config);
    config->SetPath("/LastImpo");
    m_jobHistory.Save(*config);
    SaveMainSettings(*config);
    SaveRememberedAnswers(*config);
    WriteDisplayColours(*config);
    SavePlacements(*config);
    SaveLastJobNote(*config);
    config->SetPath("/");
}

void wxImpoController::SaveMainSettings(wxConfigBase& config) const
{
    config.SetPath("/main");
    config.Write("language", m_language);
    config.Write("mod", static_cast<long>(m_job->GetJobMode()));
    config.Write("units", static_cast<long>(m_job->GetLengthUnit()));
    config.Write("unitsWidth", static_cast<long>(m_job->GetWidthUnit()));
    config.Write("qsave", m_askSaveOnClose);
    config.Write("start", static_cast<long>(m_startAction));
    config.Write("close", m_closeAfterGenerate);
    config.Write("toolTip", m_toolTips);
    config.Write("undoLevels", static_cast<long>(m_undoLevels));
    config.Write("lastImpoPath", m_lastJobFolder);
    config.Write("lastTemplPath", m_lastTemplateFolder);
    config.Write("lastPdfPath", m_lastPdfFolder);
}

void wxImpoController::LoadLastJobNote(wxConfigBase& config)
{
    config.SetPath(kLastJobNoteGroup);
    long error = 0;
    if (config.Read("path", &m_lastJobNotKept) && config.Read("error", &error))
        m_lastJobNotKeptError = static_cast<int>(error);
}

// Kept until a start has told it; gone once told, whichever program told it (one without the
// data folder too: it told the note at every start). Only the note told here goes: another
// program's, written since, stays for the next start.
void wxImpoController::SaveLastJobNote(wxConfigBase& config) const
{
    if (!m_lastJobNotKept.empty()) {
        config.SetPath(kLastJobNoteGroup);
        config.Write("path", m_lastJobNotKept);
        config.Write("error", static_cast<long>(m_lastJobNotKeptError));
        return;
    }
    if (m_lastJobNoteTold.empty())
        return;
    config.SetPath(kLastJobNoteGroup);
    wxString path;
    long error = 0;
    const bool told = config.Read("path", &path) && path == m_lastJobNoteTold && config.Read("error", &error)
        && error == m_lastJobNoteToldError;
    config.SetPath("/");
    if (told)
        config.DeleteGroup(kLastJobNoteGroup);
}

// Entry by entry, without deleting the group: a window that stores nothing this time keeps
// its earlier place.
void wxImpoController::SavePlacements(wxConfigBase& config) const
{
    if (m_placements.empty())
        return;
    config.SetPath("/windows");
    for (const auto& placement : m_placements)
        config.Write(placement->name, FormatPlacement(*placement));
}
