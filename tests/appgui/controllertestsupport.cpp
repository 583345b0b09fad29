/*
 * Stands in for the program's main window in controller tests and sets up the surroundings a
 * controller needs. The frame turns calls and events reaching it into short text entries in a log,
 * or into strings holding the latest state, so a test can compare plain text. The fixture points
 * the settings at its own folder, then builds the controller on first use with the frame as its
 * next event handler. Settings and a check control therefore have to be in place before that first
 * use. A free function fills page sources with numbered pages.
 */
#include "tests/appgui/controllertestsupport.h"

#include <fstream>

#include <wx/fileconf.h>
#include <wx/filefn.h>

#include "app/controllerevents.h"
#include "app/settings.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

RecordingFrame::RecordingFrame()
{
    for (const auto* type : {&wxEVT_REFRESH_HINT, &wxEVT_JOB_CHANGED, &wxEVT_NOTEBOOK_REQUEST, &wxEVT_MODE_CHANGED})
        Bind(*type, &RecordingFrame::OnEvent, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { log.push_back("menu " + std::to_string(event.GetId())); });
}

bool RecordingFrame::RebuildImpoTabs()
{
    // The entry is written whatever the result, so a test sees the attempt even when there is no
    // notebook and false is returned.
    log.push_back("tabs");
    return hasNotebook;
}

void RecordingFrame::SelectImpoTab(int impoKey)
{
    log.push_back("select " + std::to_string(impoKey));
}

void RecordingFrame::SetImpoTabName(int impoKey, const wxString& name)
{
    log.push_back("tab " + std::to_string(impoKey) + " " + name.ToStdString());
}

bool RecordingFrame::AppendImpoTab(bool atEnd, bool recordUndo)
{
    // A refused call leaves no log entry, unlike RebuildImpoTabs.
    if (!hasNotebook)
        return false;
    log.push_back(std::string("append tab") + (atEnd ? " at end" : "") + (recordUndo ? " with undo" : ""));
    return true;
}

void RecordingFrame::ShowChange(int changes)
{
    std::string entry = "show";
    const std::pair<int, const char*> names[] = {{kLayoutChanged, " layout"}, {kPagesChanged, " pages"},
                                                 {kAllChanged, " all"}};
    for (const auto& [change, name] : names) {
        // One shared bit is enough for a name to be added, so a single call can list several
        // names, and a value matching none logs a bare "show".
        if (changes & change)
            entry += name;
    }
    log.push_back(entry);
    Step("views");
}

int RecordingFrame::CountShown(const std::string& change) const
{
    int count = 0;
    for (const std::string& entry : log) {
        // The spaces around the name make it match whole words only, and the one added to the
        // entry lets its last word match too: "pages" is found in "show layout pages", but "page"
        // is not. An entry counts once at most.
        if (entry.rfind("show", 0) == 0 && (entry + " ").find(" " + change + " ") != std::string::npos)
            ++count;
    }
    return count;
}

void RecordingFrame::ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last)
{
    Step("navigation");
    // Overwritten at each call, so only the latest position is kept, for example "sheet 1/4 of 8
    // first".
    sheetPosition = ("sheet " + std::to_string(sheet) + "/" + std::to_string(sheetCount) + " of " + std::to_string(total)
                  + (first ? " first" : "") + (last ? " last" : ""));
}

void RecordingFrame::ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    log.push_back("units " + std::to_string(lengthUnit) + "," + std::to_string(widthUnit));
    Step("units");
}

void RecordingFrame::ShowSelectedPage(int source, int page, bool severalSources, bool booklet, bool common)
{
    selectedPage = std::to_string(source) + " " + std::to_string(page) + (severalSources ? " several" : "")
                   + (booklet ? " booklet" : "") + (common ? " common" : "");
    Step("order number");
}

void RecordingFrame::ShowSelectedOrder(bool fromBeginning, bool booklet, bool common)
{
    selectedOrder = std::string(fromBeginning ? "from beginning" : "from end") + (booklet ? " booklet" : "")
                    + (common ? " common" : "");
    Step("order direction");
}

void RecordingFrame::SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    log.push_back("current units " + std::to_string(lengthUnit) + "," + std::to_string(widthUnit));
}

void RecordingFrame::OnEvent(wxCommandEvent& event)
{
    if (event.GetEventType() == wxEVT_REFRESH_HINT) {
        // The cast gives null when the event carries no client object or one of another type; both
        // log a plain "hint".
        const auto* flags = dynamic_cast<FlagPairData*>(event.GetClientObject());
        log.push_back(flags && flags->IsChanged() ? "hint changed" : "hint");
    } else if (event.GetEventType() == wxEVT_JOB_CHANGED) {
        log.push_back("job changed");
    } else if (event.GetEventType() == wxEVT_MODE_CHANGED) {
        log.push_back("mode " + std::to_string(event.GetId()));
    } else {
        log.push_back("notebook request");
        // Once true this stays true, so a request can make later RebuildImpoTabs and AppendImpoTab
        // calls succeed but never takes the notebook away.
        hasNotebook = hasNotebook || notebookOnRequest;
    }
}

ControllerTest::ControllerTest()
{
    SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(settingsDir.Path().string())));
    RememberedAnswers::Clear();
}

ControllerTest::~ControllerTest()
{
    // The controller holds a plain pointer to the frame, so it goes first, before any member of
    // the fixture is destroyed.
    m_controller.reset();
    RememberedAnswers::Clear();
}

wxImpoController& ControllerTest::Controller()
{
    // Later calls return the same controller until CloseController; the call after that builds a
    // new one, which reads the surroundings afresh. The check control is moved into the first, so
    // a second needs another UseCheckControl call.
    if (!m_controller) {
        m_controller =
            std::make_unique<wxImpoController>(ProgramFolder(), nullptr, &frame, std::move(m_nextCheckControl));
        // Events the controller does not handle travel on to the frame, which logs the types it
        // has bound.
        m_controller->SetNextHandler(&frame);
        // Without a language file in the program folder texts show as their keys, not as the
        // English built into the program, so that a test names the text it expects.
        if (!wxFileExists(LanguageFilePath(m_controller->GetLanguage(), ProgramFolder())))
            UnloadLanguage();
    }
    return *m_controller;
}

void ControllerTest::UseCheckControl(std::unique_ptr<CheckControl> checkControl)
{
    m_nextCheckControl = std::move(checkControl);
}

void ControllerTest::CloseController()
{
    m_controller.reset();
}

void ControllerTest::WriteUserSettings(const std::string& text)
{
    // The temporary stream replaces earlier content and closes at the end of the statement, so the
    // text is written out before a controller is built.
    std::ofstream(settingsDir.File("user.ini")) << text;
}

wxString ControllerTest::ReadUserSetting(const wxString& key)
{
    // Stays empty when the key is missing, so a missing key and an empty value look the same to
    // the caller.
    wxString value;
    OpenSettings()->Read(key, &value);
    return value;
}

wxString ControllerTest::ProgramFolder() const
{
    return wxString::FromUTF8(programDir.Path().string());
}

void AddSourcePages(PageSources& sources, int groupId, int count, const std::vector<int>& usageKeys,
                    const std::optional<DRect>& trimBox, const wxString& file)
{
    sources.CreateGroup(groupId);
    // Room for every page at once, as the reader of a document makes it: a group at the job
    // file's limit is otherwise copied whole at every growth.
    sources.GetGroup(groupId).ReservePages(count);
    // Page numbers start at 1: a count of 3 inserts pages 1, 2 and 3 of the same file, and a count
    // of 0 leaves the group without new pages.
    for (int number = 1; number <= count; ++number) {
        SourcePage page = SourcePage::SourcePageForFile(file, number);
        if (trimBox)
            page.SetTrimBox(*trimBox);
        for (int key : usageKeys)
            page.Include(key);
        sources.InsertPage(page, groupId, -1);
    }
}
