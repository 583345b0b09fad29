// The command dispatcher: the file, job and imposition commands of the menus and toolbars.
// Each runs on a snapshot of the job that comes back when the command fails, so a half-done
// load or update leaves no trace; every command but quit is one edit with one full notice.
#include <algorithm>
#include <iterator>

#include <wx/clntdata.h>

#include "app/controllerevents.h"
#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "widgets/paletteids.h"

namespace {

using namespace CommandId;

// The dispatcher's range: from the first file command to the quick-mode tool.
constexpr int kFirstCommand = kNewJob;
constexpr int kLastCommand = kQuickModeTool;

// The layout menu's items and the job settings they switch.
struct ModeCommand {
    int command;
    int setting;
};

constexpr ModeCommand kModeCommands[] = {
    {kLayoutOneSided, ControlId::kOneSided},    {kLayoutTwoSided, ControlId::kTwoSided},
    {kLayoutNup, ControlId::kKindNup},           {kLayoutBooklet, ControlId::kKindBooklet},
    {kLayoutCutStack, ControlId::kKindCutStack}, {kLayoutAutoFill, ControlId::kAutoFill},
    {kLayoutBind, ControlId::kBind},             {kLayoutAutoSize, ControlId::kAutoSize},
    {kLayoutMoreSheets, ControlId::kMoreSheets},
};

// The host's notifications after which a document's file may have changed.
constexpr int kDocumentNotifications[] = {2006, 2009, 2011};

constexpr int kSwitchQuickMessage = 3;

} // namespace

void wxImpoController::ExecuteCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Quitting leaves the job to the closing window: no snapshot, no notification.
    if (id == kQuit) {
        if (m_frame)
            m_frame->RequestClose();
        return;
    }
    // One edit: the step a command names, and one notice whatever it did.
    EditScope edit(*this);
    wxString path = GetJobPath();
    wxString name = MakeDefaultName(true, false);
    std::unique_ptr<ImpoJob> snapshot = m_job->Clone();
    const wxString jobName = m_jobName;
    const wxString jobPath = m_jobPath;
    const bool failed = id >= kFirstCommand && id <= kLastCommand
        && RunCommand(id, event.GetInt() != 0, event.GetClientObject(), path, name);
    if (failed) {
        RestoreJob(std::move(snapshot));
        m_jobName = jobName;
        m_jobPath = jobPath;
        edit.RecordNothing();
    }
}

// True when the command failed.
bool wxImpoController::RunCommand(int id, bool state, wxClientData* client, wxString& path, wxString& name)
{
    switch (id) {
    case kGenerate:
        return !Generate();
    case kCheckPages:
        return !VerifySources(true);
    case kPreviews:
        m_previewsOn = state;
        return false;
    case kQuickMode:
    case kQuickModeTool:
        SwitchQuickMode(state);
        return false;
    case kAppendImpo:
        AppendImpoFromNotebook();
        return false;
    default:
        break;
    }
    bool failed = false;
    if (RunFileCommand(id, client, path, name, failed))
        return failed;
    if (!RunImpoEdit(id))
        RunModeCommand(id, state);
    return false;
}

// The current imposition's edits, each recorded by the imposition itself.
bool wxImpoController::RunImpoEdit(int id)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return false;
    switch (id) {
    case kSelectAll:
        current->SelectAll(true);
        return true;
    case kDeselect:
        current->SelectAll(false);
        return true;
    case kDeletePage:
        current->DeletePage();
        return true;
    case kRotateRight:
        current->Rotate(true);
        return true;
    case kRotateLeft:
        current->Rotate(false);
        return true;
    case kResetImpo:
        current->Reset();
        return true;
    default:
        return false;
    }
}

void wxImpoController::RunModeCommand(int id, bool state)
{
    for (const ModeCommand& command : kModeCommands) {
        if (command.command == id) {
            SetJobSetting(command.setting, state ? 1 : 0, true);
            return;
        }
    }
}

void wxImpoController::SwitchQuickMode(bool on)
{
    const int mode = on ? JobMode::kQuick : JobMode::kFull;
    if (!m_job->CanSetJobMode(mode)
        && AskUserMessage(m_dialogParent, kSwitchQuickMessage, false, kAnswerOk | kAnswerCancel,
                          LangText("MSG/SWITCHQUICK"), "MSG/WARNING")
               != kAnswerOk)
        return;
    SetJobMode(mode, true);
}

// The main window creates the notebook when asked for it.
void wxImpoController::AppendImpoFromNotebook()
{
    DiscardCheckResults();
    if (!m_frame || m_frame->AppendImpoTab(false, true))
        return;
    SendEvent(wxEVT_NOTEBOOK_REQUEST, PaletteId::kImpoNotebookCommand);
    m_frame->AppendImpoTab(false, true);
}

void wxImpoController::HandleQueuedCommand(const wxString& path, int code)
{
    HostLink::Get().DiscardDocumentPreviews(path);
    if (std::find(std::begin(kDocumentNotifications), std::end(kDocumentNotifications), code)
        == std::end(kDocumentNotifications))
        return;
    m_job->GetSources().ClearFileStamp(path);
    m_job->GetImpositions().ClearFileStamp(path);
    VerifySources(false);
}
