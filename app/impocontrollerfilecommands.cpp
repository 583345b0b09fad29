// The dispatcher's file commands: new, open, save, templates and adding pages from PDF files
// or from the document open in the host.
#include <wx/clntdata.h>
#include <wx/filename.h>

#include "app/editscope.h"
#include "app/impocontroller.h"
#include "app/pathparts.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/pagesources.h"

namespace {

using namespace CommandId;

constexpr int kOpenTemplateMessage = 17;

// A name ending in the three letters, with or without a dot before them.
bool IsPdfName(const wxString& path)
{
    return path.Right(3).Upper() == "PDF";
}

} // namespace

// True when the id is a file command; failed tells whether it failed.
bool wxImpoController::RunFileCommand(int id, wxClientData* client, wxString& path, wxString& name, bool& failed)
{
    failed = false;
    switch (id) {
    case kNewJob:
        if (AskSaveChanges(true))
            NewJob();
        return true;
    case kOpen:
        failed = OpenFromDialog(path, name);
        return true;
    case kSave:
        if (wxFileName::FileExists(path) || SaveJobAs(path, name, false))
            SaveJobFile(path, name, true, false);
        return true;
    case kSaveAs:
    case kSaveAsTemplate:
        if (SaveJobAs(path, name, id == kSaveAsTemplate))
            SaveJobFile(path, name, id == kSaveAs, false);
        return true;
    case kOpenAsTemplate:
    case kAppendFromTemplate:
        failed = LoadTemplateFromDialog(id == kAppendFromTemplate, path, name);
        return true;
    case kAppendPdf:
    case kReplacePdf:
    case kImportPdf:
    case kNewGroupPdf:
        failed = AddPdfFilesFromDialog(id, path);
        return true;
    case kAppendHostDocument:
    case kReplaceHostDocument:
    case kImportHostDocument:
    case kNewGroupHostDocument:
        failed = LoadHostDocument(id, client);
        return true;
    default:
        return false;
    }
}

// A job, a template or a PDF file whose pages replace those of the current group. True when
// the load failed.
bool wxImpoController::OpenFromDialog(wxString& path, wxString& name)
{
    if (!AskSaveChanges(true) || !ShowOpenDialog(false, path, name, true, false))
        return false;
    if (IsPdfName(path)) {
        m_lastPdfFolder = FolderOf(path);
        int groupId = -1;
        return LoadPdfPages(path, true, false, true, groupId);
    }
    const bool isTemplate = IsTemplateFile(path);
    bool updated = false;
    if (isTemplate) {
        if (AskUserMessage(m_dialogParent, kOpenTemplateMessage, true, kAnswerYes | kAnswerCancel,
                           LangText("MSG/OPENTEMPLATE"), "MSG/WARNING")
            == kAnswerCancel)
            return false;
        updated = true;
    }
    if (!LoadJobFile(path, name, true, updated))
        return true;
    (isTemplate ? m_lastTemplateFolder : m_lastJobFolder) = FolderOf(path);
    EditScope edit(*this);
    AfterJobLoaded();
    edit.Record(LangText("UNDO/LOAD"), !updated);
    return false;
}

// A template opened as the job, or one imposition of it appended. True when the load failed.
bool wxImpoController::LoadTemplateFromDialog(bool append, wxString& path, wxString& name)
{
    if (!append && !AskSaveChanges(true))
        return false;
    if (!ShowOpenDialog(true, path, name, false, false))
        return false;
    bool updated = false;
    if (!LoadTemplateFile(path, name, append, append, true, updated))
        return true;
    m_lastTemplateFolder = FolderOf(path);
    EditScope edit(*this, "UNDO/LOADTEMPLATE");
    AfterJobLoaded();
    return false;
}

// The chosen files in the dialog's order, one undo step after the last. True when a file
// failed: the loop stops there and the dispatcher takes back every file of the command.
bool wxImpoController::AddPdfFilesFromDialog(int id, wxString& path)
{
    wxArrayString names;
    // Said before the files are chosen, not after.
    if ((id == kNewGroupPdf && RefusePageGroupGrowth()) || !ShowAddPdfDialog(path, names))
        return false;
    const wxString folder = FolderOf(path);
    m_lastPdfFolder = folder;
    int groupId = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool first = i == 0;
        const bool clear = first && (id == kReplacePdf || id == kImportPdf);
        const bool newGroup = first && id == kNewGroupPdf;
        if (LoadPdfPages(wxFileName(folder, names[i]).GetFullPath(), clear, newGroup, i + 1 == names.size(),
                         groupId))
            return true;
    }
    if (id == kNewGroupPdf)
        OpenGroupWindow(groupId);
    return false;
}

// The event keeps its client object: whoever built the event owns it and deletes it.
bool wxImpoController::LoadHostDocument(int id, wxClientData* client)
{
    const auto* document = dynamic_cast<const wxStringClientData*>(client);
    if (!document)
        return false;
    const bool clear = id == kReplaceHostDocument || id == kImportHostDocument;
    const bool newGroup = id == kNewGroupHostDocument;
    int groupId = -1;
    if (LoadPdfPages(document->GetData(), clear, newGroup, true, groupId))
        return true;
    if (newGroup)
        OpenGroupWindow(groupId);
    return false;
}

// The main window opens the window of the group whose menu command arrives.
void wxImpoController::OpenGroupWindow(int groupId)
{
    wxCommandEvent open(wxEVT_MENU, m_job->GetSources().GetGroupCommandId(groupId));
    open.SetEventObject(this);
    ProcessEvent(open);
}

bool wxImpoController::LoadPdfPages(const wxString& path, bool clearGroup, bool newGroup, bool finalStep,
                                    int& groupId)
{
    bool updated = false;
    if (!LoadPagesFromFile(path, clearGroup, newGroup, true, groupId, updated))
        return true;
    if (finalStep) {
        EditScope edit(*this, "UNDO/LOADPAGES");
        AfterJobLoaded();
    }
    return false;
}
