/*
 * Sets up and ends the application controller, and answers for its folders, names, window
 * placements and current imposition. The constructor reads the data folder from the settings,
 * locks it, clears leftovers and then loads the preferences; the destructor waits for the check
 * and saves them. An empty data folder means there is none, and the paths derived from it are
 * empty too. Most questions about the job go through m_job to its sources or impositions.
 */
#include "app/impocontroller.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/tooltip.h>

#include "app/controllerframe.h"
#include "app/filechooser.h"
#include "app/jobfilelayout.h"
#include "app/pathparts.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "foundation/folderlock.h"
#include "foundation/langtext.h"
#include "foundation/ownedfiles.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

namespace {

// The folders always end with a separator, so that file names can simply be appended.
wxString WithTrailingSeparator(const wxString& folder)
{
    // Empty stays empty: a separator added here would turn "no folder" into the root folder and
    // defeat the later empty() tests. "C:/jobs" gains a separator, "C:/jobs/" is returned as it
    // is.
    if (folder.empty() || wxFileName::IsPathSeparator(folder.Last()))
        return folder;
    return folder + wxFileName::GetPathSeparator();
}

} // namespace

// Without a check control of the caller's, one is made that reports to the application object.
wxImpoController::wxImpoController(const wxString& programFolder, wxWindow* dialogParent, ControllerFrame* frame,
                                   std::unique_ptr<CheckControl> checkControl)
    : m_dialogParent(dialogParent),
      m_checkControl(checkControl ? std::move(checkControl) : std::make_unique<CheckControl>(wxAppConsole::GetInstance())),
      m_programFolder(WithTrailingSeparator(programFolder)),
      m_frame(frame)
{
    std::unique_ptr<wxConfigBase> config = OpenSettings();
    wxString dataFolder;
    config->Read("/Path/Data Path", &dataFolder);
    m_dataFolder = WithTrailingSeparator(dataFolder);
    // The lock must be tried before RemoveTemporariesLeft, which cleans up only when this program
    // holds it. Without a data folder there is no lock object at all.
    if (!m_dataFolder.empty())
        m_dataFolderLock = std::make_unique<FolderLock>(m_dataFolder + JobFileLayout::kDataFolderLockName);
    RemoveTemporariesLeft();
    LoadConfig(*config);
    // Tool tips are switched after LoadConfig, so that the loaded preference takes effect.
    wxToolTip::Enable(m_toolTips);
    m_undoIndex = -1;
    DiscardCheckResults();
}

wxImpoController::~wxImpoController()
{
    // The check thread calls back into the controller, so it must be gone first.
    WaitForCheck();
    // The frame is still asked here, so it must be alive. Its answer can only switch the option
    // on, and it has to come before SaveConfig to be saved with the rest.
    if (m_frame && m_frame->IsCloseAfterExportRemembered())
        m_closeAfterGenerate = true;
    SaveConfig();
}

wxString wxImpoController::GetLastJobPath() const
{
    if (m_dataFolder.empty())
        return wxString();
    return m_dataFolder + JobFileLayout::kLastJobFileName;
}

// A write that was killed left its temporary file beside the file it was to replace. Only the
// program that holds the data folder removes them: another one's write may be under way.
void wxImpoController::RemoveTemporariesLeft()
{
    // Returns before the settings files as well: their temporaries are also left alone unless this
    // program holds the data folder.
    if (!m_dataFolderLock || !m_dataFolderLock->IsHeld())
        return;
    RemoveDataFolderTemporaries(m_dataFolder);
    const SettingsLocation settings = GetSettingsLocation();
    RemoveLeftTemporaries(settings.userFile);
    RemoveLeftTemporaries(settings.machineFile);
}

bool wxImpoController::IsDataFolderShared() const
{
    // False both when this program holds the lock and when there is no data folder to lock.
    return m_dataFolderLock && m_dataFolderLock->IsHeldElsewhere();
}

void wxImpoController::SetToolTips(bool on)
{
    m_toolTips = on;
    wxToolTip::Enable(on);
}

void wxImpoController::SetToolBarTips(bool on)
{
    m_toolBarTips = on;
    if (m_frame)
        m_frame->ApplyToolBarTips(on);
}

wxArrayString wxImpoController::GetSystemFonts() const
{
    return HostLink::Get().RequestFontList();
}

void wxImpoController::AttachCanvas(SheetCanvas* canvas)
{
    // The canvas is kept in two places, the imposition list and the controller, and both must
    // change together; GetCanvas answers from the second.
    m_job->GetImpositions().SetCanvas(canvas);
    m_canvas = canvas;
}

Impo* wxImpoController::GetCurrentImpo() const
{
    return m_job->GetImpositions().GetCurrentImpo();
}

int wxImpoController::GetCurrentUsageKey() const
{
    const Impo* impo = GetCurrentImpo();
    // Without a current imposition the answer is kNoImpo, so callers need no null test of their
    // own.
    return impo ? impo->GetUsageKey() : ImpoList::kNoImpo;
}

PageSources& wxImpoController::GetPageSources()
{
    return m_job->GetSources();
}

ImpoList& wxImpoController::GetImpoList()
{
    return m_job->GetImpositions();
}

ViewTransform& wxImpoController::GetViewTransform()
{
    return GetCurrentImpo()->GetViewTransform();
}

void wxImpoController::ClearCanvasHover()
{
    if (Impo* current = GetCurrentImpo())
        current->ClearHighlightIfOutside();
}

bool wxImpoController::HasSeveralPageGroups() const
{
    const Impo* current = GetCurrentImpo();
    // Without a current imposition the answer is false.
    return current && current->UsesSeveralSources();
}

bool wxImpoController::JobUsesFile(const wxString& path) const
{
    const ImpoJob& job = *m_job;
    // Page sources and impositions keep separate registries, and a file in either counts. FindPath
    // gives an index, so 0 is a hit and only a negative result means not found.
    return job.GetSources().GetRegistry().FindPath(path) >= 0 || job.GetImpositions().GetRegistry().FindPath(path) >= 0;
}

// Updates the entry with this name or appends a new one, so a name stored through here never gets
// a second entry.
void wxImpoController::SetWindowPlacement(const wxString& name, const wxRect& rect, int first, int second, int third)
{
    WindowPlacement* placement = nullptr;
    for (const auto& stored : m_placements) {
        if (stored->name == name) {
            placement = stored.get();
            break;
        }
    }
    if (!placement) {
        m_placements.push_back(std::make_unique<WindowPlacement>());
        placement = m_placements.back().get();
    }
    placement->name = name;
    placement->x = rect.x;
    placement->y = rect.y;
    placement->width = rect.width;
    placement->height = rect.height;
    placement->first = first;
    placement->second = second;
    placement->third = third;
}

// When the name is unknown the outputs are not touched, so a caller can fill in its defaults first
// and ignore the result.
bool wxImpoController::GetWindowPlacement(const wxString& name, wxRect& rect, int& first, int& second,
                                          int& third) const
{
    for (const auto& stored : m_placements) {
        if (stored->name != name)
            continue;
        rect = wxRect(stored->x, stored->y, stored->width, stored->height);
        first = stored->first;
        second = stored->second;
        third = stored->third;
        return true;
    }
    return false;
}

void wxImpoController::PrepareStartJob()
{
    ImpoJob& job = *m_job;
    PageSources& sources = job.GetSources();
    sources.ConvertUnits(job.GetLengthUnit(), job.GetLengthUnit());
    // Group 0 has to exist before LoadPdf below, which fills that group.
    sources.CreateGroup(0);
    if (m_frame)
        m_frame->SetCurrentUnits(job.GetLengthUnit(), job.GetWidthUnit());
    // Only start actions 1 and 2 load pages; with others the sources keep just what the steps
    // above left.
    if (m_startAction == 1 || m_startAction == 2) {
        const Impo* current = GetCurrentImpo();
        // The loaded pages are tied to the current imposition's key, or to key 0 when there is
        // none.
        std::vector<int> keys{current ? current->GetKey() : 0};
        sources.LoadPdf(wxString(), 0, &keys, job.GetLengthUnit());
        // A load that leaves the sources invalid is undone as a whole, so that the start job does
        // not keep half of it.
        if (!sources.AreSourcesValid())
            sources.Reset();
    }
    ImpoList& impositions = job.GetImpositions();
    impositions.ConvertUnits(job.GetLengthUnit(), job.GetLengthUnit());
    impositions.SetMarksWidthUnit(job.GetWidthUnit(), job.GetWidthUnit());
}

// For an unsaved job "Card.trv", stripExtension gives "Card*", and plain as well gives "Card". The
// placeholder of an unnamed job can take the star too.
wxString wxImpoController::MakeDefaultName(bool plain, bool stripExtension) const
{
    wxString name = m_jobName.empty() ? LangText("NONAME") : m_jobName;
    // The extension goes before the star is added, since "Card.trv*" would no longer end in it.
    // Upper makes the test ignore case.
    if (stripExtension && name.Right(4).Upper() == ".TRV")
        name.RemoveLast(4);
    if (!plain && !m_savedFlag)
        name += "*";
    return name;
}

// Without a data folder there is none of its subfolders either, as there is no last job.
wxString wxImpoController::DataSubfolder(const char* name) const
{
    // The data folder already ends with a separator, so "D:/data/" and "Samples" give
    // "D:/data/Samples"; none is added at the end.
    return m_dataFolder.empty() ? wxString() : m_dataFolder + name;
}

// Takes exactly one bit: a combination such as 3 matches no case and gives an empty string.
// CollectFolders is the way to ask for several.
wxString wxImpoController::GetFolder(int type) const
{
    switch (type) {
    case 1:
        return FolderWithSeparatorOf(m_jobPath);
    case 2:
        return m_lastPdfFolder;
    case 4:
        return m_lastJobFolder;
    case 8:
        return m_lastTemplateFolder;
    case 16:
        return m_dataFolder;
    case 32:
        return m_programFolder;
    case 64:
        return DataSubfolder("Samples");
    case 128:
        return DataSubfolder("Templates");
    case 256:
        return FolderWithSeparatorOf(m_lastOpenedPath);
    default:
        return wxString();
    }
}

void wxImpoController::CollectFolders(wxArrayString& folders, int mask) const
{
    // Tries the nine bits from 1 to 256 in rising order, which is also the order of the result
    // whatever the caller prefers. Mask 48 is 16 + 32 and adds the data folder, then the program
    // folder. Higher bits are ignored. A folder that is not known is added as an empty string, so
    // the list has one entry for each bit asked for.
    for (int type = 1; type <= 256; type <<= 1) {
        if (mask & type)
            folders.Add(GetFolder(type));
    }
}
