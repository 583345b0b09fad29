// New job, the question to save changes, the file dialogs and the file histories.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "app/filechooser.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "app/jobfilelayout.h"
#include "app/pathparts.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

namespace {

constexpr long kOpenStyle = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
// With several files chosen, ChooseFile fills paths with more than one entry; the other two styles
// are read through paths[0] alone.
constexpr long kAddPdfStyle = kOpenStyle | wxFD_MULTIPLE;
constexpr long kSaveStyle = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

wxString PdfWildcard()
{
    return LangText("OPEN/PDF") + "|*.pdf";
}

} // namespace

// Takes ownership of the chooser and drops the one before. After a null one, the next ChooseFile
// makes the toolkit's own.
void wxImpoController::SetFileChooser(std::unique_ptr<FileChooser> chooser)
{
    m_fileChooser = std::move(chooser);
}

// True only when at least one path came back, so callers may read paths[0] without a check. The
// array is emptied first, so nothing from an earlier round of SaveJobAs or another caller survives
// a cancel.
bool wxImpoController::ChooseFile(const FileDialogRequest& request, wxArrayString& paths)
{
    if (!m_fileChooser)
        m_fileChooser = std::make_unique<ToolkitFileChooser>();
    paths.clear();
    return m_fileChooser->Choose(request, paths) && !paths.empty();
}

// Asks nothing about unsaved changes: the caller must have had a true from AskSaveChanges first,
// as the new-job command does.
void wxImpoController::NewJob()
{
    DiscardCheckResults();
    ImpoList& impositions = m_job->GetImpositions();
    impositions.Clear();
    const int key = impositions.AddImpo(-1);

    PageSources& sources = m_job->GetSources();
    // Removing the first group shifts the next into its place: of three groups, two go and the
    // last stays. That one is emptied and given id 0 instead of being removed.
    while (sources.GetGroupCount() > 1)
        sources.RemoveGroup(sources.GetGroupIdAt(0));
    if (sources.GetGroupCount() == 1) {
        PageGroup& remaining = sources.GetGroup(sources.GetGroupIdAt(0));
        remaining.SetId(0);
        remaining.Clear();
    }
    sources.PurgeRegistry();

    DiscardCheckResults();
    impositions.SetCurrentImpo(key, false);
    if (Impo* current = GetCurrentImpo())
        current->SetPositionPage(0, -1, 0, false, true);
    // With no path, AskSaveChanges finds no file to save over and lets the user choose one.
    m_jobName.clear();
    m_jobPath.clear();
    m_job->SetAutoFillCheck(false, true);
    EditScope edit(*this, "UNDO/NEW");
    RebuildTabsKeepingSwitch();
    NotifyJobLoaded();
    RefreshUnitDisplays();
}

// True means the caller may discard the job: nothing was unsaved, the question is switched off,
// the user declined to save, or the save succeeded. A cancelled question, a cancelled file dialog
// and a failed save all give false.
bool wxImpoController::AskSaveChanges(bool withCancel)
{
    if (m_savedFlag || !m_askSaveOnClose)
        return true;
    const int buttons = kAnswerYes | kAnswerNo | (withCancel ? kAnswerCancel : 0);
    // Named as the title names the job: a new job has no file name but is "Untitled" there.
    const wxString text = LangText("MSG/SAVE1") + MakeDefaultName(true, false) + LangText("MSG/SAVE2");
    const int answer = AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, buttons, text,
                                      "MSG/WARNING");
    if (answer == kAnswerCancel)
        return false;
    if (answer != kAnswerYes)
        return true;
    // Copies, because SaveJobAs writes into its arguments even when the user then cancels; the
    // job's own name and path stay as they were.
    wxString path = m_jobPath;
    wxString name = m_jobName;
    if (!wxFileName::FileExists(path) && !SaveJobAs(path, name, false))
        return false;
    // A job whose save failed must not be thrown away.
    return SaveJobFile(path, name, true, false);
}

// Path is only an output: it is overwritten with the start folder before the dialog opens, so
// after a cancel it holds that folder while name is untouched. With pdfOnly set, templateFolder
// and withPdf have no effect.
bool wxImpoController::ShowOpenDialog(bool templateFolder, wxString& path, wxString& name, bool withPdf,
                                      bool pdfOnly)
{
    FileDialogRequest request;
    if (pdfOnly) {
        request.wildcard = PdfWildcard();
        path = m_lastPdfFolder;
    } else {
        request.wildcard = LangText("OPEN/TROVANE") + "|*.trv";
        // Filters are pairs of text and pattern joined by bars, so the PDF pair needs its own bar
        // before it.
        if (withPdf)
            request.wildcard += "|" + PdfWildcard();
        path = templateFolder ? m_lastTemplateFolder : m_lastJobFolder;
    }
    request.title = LangText("MSG/OPEN");
    request.folder = path;
    request.style = kOpenStyle;
    wxArrayString paths;
    if (!ChooseFile(request, paths))
        return false;
    path = paths[0];
    name = FileNameOf(path);
    m_lastOpenedPath = path;
    return true;
}

// Path gets the first chosen file, and names gets the bare name of every one, the first included.
// AddPdfFilesFromDialog joins each name to the folder of path, which relies on all of them coming
// from one folder.
bool wxImpoController::ShowAddPdfDialog(wxString& path, wxArrayString& names)
{
    FileDialogRequest request;
    request.title = LangText("MSG/OPEN");
    request.folder = m_lastPdfFolder;
    request.wildcard = PdfWildcard();
    request.style = kAddPdfStyle;
    wxArrayString paths;
    if (!ChooseFile(request, paths))
        return false;
    path = paths[0];
    names.clear();
    for (const wxString& chosen : paths)
        names.Add(FileNameOf(chosen));
    return true;
}

// Only chooses the name; writing the file is left to the caller's SaveJobFile.
bool wxImpoController::SaveJobAs(wxString& path, wxString& name, bool isTemplate)
{
    if (path.empty())
        path = isTemplate ? m_lastTemplateFolder : m_lastJobFolder;
    FileDialogRequest request;
    request.title = LangText("MSG/SAVEAS");
    request.folder = path;
    request.file = name;
    request.wildcard = "*.trv";
    request.style = kSaveStyle;
    // Typing "job" gives "job.trv": if no such file exists the loop ends, otherwise the dialog
    // opens again with "job.trv", which has an extension and ends the loop once accepted.
    for (;;) {
        wxArrayString paths;
        if (!ChooseFile(request, paths))
            return false;
        path = paths[0];
        // The toolkit's dialog keeps a name as typed, and a job saved without its extension
        // would be missing from the open dialog's list.
        if (wxFileName(path).HasExt())
            break;
        path += ".trv";
        if (!wxFileName::FileExists(path))
            break;
        // The dialog asked about the name as typed, not about the file it names now: asked
        // again with the whole name, it asks before that file is replaced.
        request.folder = FolderOf(path);
        request.file = FileNameOf(path);
    }
    (isTemplate ? m_lastTemplateFolder : m_lastJobFolder) = FolderOf(path);
    name = FileNameOf(path);
    return true;
}

// An index outside the history or a cancelled save question returns before the edit scope opens,
// so neither touches the job.
void wxImpoController::OpenJob(int index, bool jobs)
{
    wxFileHistory& history = jobs ? m_jobHistory : m_templateHistory;
    if (index < 0 || static_cast<size_t>(index) >= history.GetCount())
        return;
    if (!AskSaveChanges(true))
        return;
    EditScope edit(*this);
    // A failed load can leave the job half replaced, so the copy must be taken before loading. It
    // does not carry the name and path, which are kept beside it.
    auto snapshot = m_job->Clone();
    const wxString oldName = m_jobName;
    const wxString oldPath = m_jobPath;
    const wxString path = history.GetHistoryFile(static_cast<size_t>(index));
    m_lastOpenedPath = path;
    const wxString name = FileNameOf(path);
    bool updated = false;
    const bool loaded = jobs ? LoadJobFile(path, name, true, updated)
                             : LoadTemplateFile(path, name, false, false, true, updated);
    if (!loaded) {
        RestoreJob(std::move(snapshot));
        m_jobName = oldName;
        m_jobPath = oldPath;
        // The windows may have seen the half-loaded job: they follow the one restored.
        edit.RecordNothing();
        return;
    }
    (jobs ? m_lastJobFolder : m_lastTemplateFolder) = FolderOf(path);
    snapshot.reset();
    DiscardCheckResults();
    m_job->GetImpositions().InvalidateLayouts();
    RefreshImpoTabs();
    edit.Record(LangText(jobs ? "UNDO/LOAD" : "UNDO/LOADTEMPLATE"), !updated);
}

// The assignment destroys the job in hand, so pointers or references into it must not be used
// afterwards. The job's name and path are for the caller to put back.
void wxImpoController::RestoreJob(std::unique_ptr<ImpoJob> snapshot)
{
    DiscardCheckResults();
    m_job = std::move(snapshot);
}

void wxImpoController::AddToFileHistory(const wxString& path, bool jobs)
{
    // Compared as plain joined text, so m_dataFolder must end with a separator for this to match.
    // This keeps the program's own last job out of both lists; the later test by name alone
    // applies to jobs in any folder, not to templates.
    if (path == m_dataFolder + JobFileLayout::kLastJobFileName)
        return;
    if (!jobs) {
        m_templateHistory.AddFileToHistory(path);
        return;
    }
    if (FileNameOf(path) == JobFileLayout::kLastJobFileName)
        return;
    m_jobHistory.AddFileToHistory(path);
}

void wxImpoController::AttachFileHistoryMenu(wxMenu* menu, bool jobs)
{
    if (!menu)
        return;
    wxFileHistory& history = jobs ? m_jobHistory : m_templateHistory;
    // A registered menu also follows files added later; AddFilesToMenu fills this one with those
    // already in the history.
    history.UseMenu(menu);
    history.AddFilesToMenu(menu);
}

// The history keeps a plain pointer to each registered menu, so a menu must be detached before it
// is deleted.
void wxImpoController::DetachFileHistoryMenu(wxMenu* menu, bool jobs)
{
    if (menu)
        (jobs ? m_jobHistory : m_templateHistory).RemoveMenu(menu);
}
