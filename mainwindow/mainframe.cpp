#include "mainwindow/mainframe.h"

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "app/settings.h"
#include "foundation/langtext.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "widgets/msgdialog.h"
#include "widgets/waitdialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

MainFrame::MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id,
                     const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), m_programPath(programPath),
      m_commandTimer(this, kCommandTimerId)
{
    SetTitle(kProductTitle);
    // From here on the model's questions reach the user through the message box.
    UseMessageBoxForUserQueries();
    m_startupDialog = new WaitDialog(wxID_ANY, LangText("MSG/INIT"), LangText("MSG/INITTITLE"));
    m_startupDialog->Show();
    m_controller = std::make_unique<wxImpoController>(programPath, this, this);
    HostBridge::SetClosing(false);
    // The controller's events travel on from it to this window.
    PushEventHandler(m_controller.get());
    m_controller->BuildAcceleratorTables();
    SetAcceleratorTable(m_controller->GetMainAccelerators());
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_REFRESH_HINT, &MainFrame::OnRefreshHint, this);
    Bind(wxEVT_TIMER, &MainFrame::OnCommandTimer, this, kCommandTimerId);
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateTitle, this, GetId());
}

MainFrame::~MainFrame()
{
    m_commandTimer.Stop();
    if (m_startupDialog)
        m_startupDialog->Destroy();
    PopEventHandler();
    m_controller.reset();
    HostBridge::SetClosing(true);
    HostBridge::RequestShutdown();
}

void MainFrame::LoadState()
{
    m_controller->PrepareStartJob();
    m_controller->ClearUndo();
    m_controller->PushUndo(wxString(), true);
    m_controller->EndInitialLayout();
    SetSize(FromDIP(wxSize(900, 650)));
    Centre();
    m_controller->SetWindowPlacement("main", GetRect(), 0, IsMaximized() ? 0 : 1, m_controller->IsPreviewOn() ? 1 : 0);
}

void MainFrame::DestroyStartupDialog()
{
    if (m_startupDialog)
        m_startupDialog->Destroy();
}

void MainFrame::StartCommandTimer(int milliseconds)
{
    m_commandTimer.Start(milliseconds, wxTIMER_ONE_SHOT);
}

void MainFrame::FinishStartup()
{
    Refresh();
}

void MainFrame::ForceNotebookLayout()
{
    Layout();
}

void MainFrame::StopBackgroundWork()
{
    m_controller->WaitForCheck();
    HostBridge::Shutdown();
}

bool MainFrame::JobUsesFile(const wxString& path) const
{
    return m_controller->JobUsesFile(path);
}

void MainFrame::OnThreadEvent(wxThreadEvent& event)
{
    if (HostBridge::IsStopped())
        return;
    HostBridge::SetDeferredCommandsSuspended(true);
    switch (event.GetInt()) {
    case kCommandShowError:
        HostBridge::ShowError(event.GetString());
        break;
    case kEventChooseColours:
        HostBridge::ChooseColours();
        break;
    default:
        break; // changed documents go to the job, which does not exist yet
    }
    HostBridge::SetDeferredCommandsSuspended(false);
    HostBridge::RunPendingWork();
}

void MainFrame::RefreshCanvas()
{
    Refresh();
}

void MainFrame::RefreshCheckPalette() {}

void MainFrame::RefreshViews()
{
    RefreshCanvas();
}

// Palettes are frames of their own: the controls are looked for among all windows.
void MainFrame::SetControlState(int id, bool state)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        box->SetValue(state);
    else if (auto* button = dynamic_cast<wxRadioButton*>(window))
        button->SetValue(state);
}

void MainFrame::EnableControl(int id, bool enabled)
{
    if (wxWindow* window = wxWindow::FindWindowById(id))
        window->Enable(enabled);
}

void MainFrame::ShowControl(int id, bool shown)
{
    if (wxWindow* window = wxWindow::FindWindowById(id))
        window->Show(shown);
}

bool MainFrame::IsCloseAfterExportRemembered()
{
    return HostBridge::IsCloseAfterExportRemembered();
}

void MainFrame::ResetGenerationState()
{
    HostBridge::ResetGenerationState();
}

void MainFrame::PrepareCloseAfterExport()
{
    HostBridge::PrepareCloseAfterExport();
}

void MainFrame::SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    ::SetCurrentUnits(lengthUnit, widthUnit);
}

void MainFrame::OnRefreshHint(wxCommandEvent&)
{
    RefreshCanvas();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    m_controller->WaitForCheck();
    HostBridge::Shutdown();
    event.Skip(); // the default handler destroys the frame
}

void MainFrame::OnCommandTimer(wxTimerEvent&)
{
    HostBridge::ReleaseHeldCommands();
}

void MainFrame::OnUpdateTitle(wxUpdateUIEvent& event)
{
    HostBridge::RunPendingWork();
    m_controller->StartCheck();
    event.Skip();
}
