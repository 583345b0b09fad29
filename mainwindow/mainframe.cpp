#include "mainwindow/mainframe.h"

#include "app/settings.h"
#include "foundation/langtext.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "widgets/msgdialog.h"
#include "widgets/waitdialog.h"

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
    HostBridge::SetClosing(false);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &MainFrame::OnCommandTimer, this, kCommandTimerId);
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateTitle, this, GetId());
}

MainFrame::~MainFrame()
{
    m_commandTimer.Stop();
    if (m_startupDialog)
        m_startupDialog->Destroy();
    HostBridge::SetClosing(true);
    HostBridge::RequestShutdown();
}

void MainFrame::LoadState()
{
    SetSize(FromDIP(wxSize(900, 650)));
    Centre();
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
    HostBridge::Shutdown();
}

bool MainFrame::JobUsesFile(const wxString&) const
{
    return false; // no job yet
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

void MainFrame::OnClose(wxCloseEvent& event)
{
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
    event.Skip();
}
