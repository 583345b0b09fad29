#include "host/duzudidapp.h"

#include <wx/utils.h>

#include "host/deferredcommands.h"
#include "host/guithread.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "host/requestwrappers.h"
#include "mainwindow/mainframe.h"
#include "platform/win32/criticalsection.h"
#include "widgets/waitdialog.h"

namespace {

constexpr long kMainFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX
                                 | wxCLOSE_BOX | wxRESIZE_BORDER | wxWANTS_CHARS;

void YieldSafely()
{
    wxSafeYield(nullptr, false);
}

} // namespace

DuzudidApp::DuzudidApp()
{
    // The loop outlives every main window: a later launch opens a new one in it.
    SetExitOnFrameDelete(false);
    Bind(wxEVT_THREAD, &DuzudidApp::OnRequest, this, kFirstThreadEvent, kLastThreadEvent);
    Bind(wxEVT_ACTIVATE_APP, &DuzudidApp::OnActivateApp, this);
    SetThreadEventTarget(this);
}

DuzudidApp::~DuzudidApp()
{
    SetThreadEventTarget(nullptr);
}

bool DuzudidApp::OnInit()
{
    // Here rather than in the constructor: the settings need the toolkit's paths. Without
    // a program folder the launch opens nothing.
    SetProgramInstalled(ReadProgramPath(m_programPath));
    // The model runs on this thread and reaches the bridge only through this link.
    HostLink::Install(&m_hostLink);
    return true;
}

int DuzudidApp::OnExit()
{
    HostLink::Install(nullptr);
    HostBridge::Release();
    SetGuiRunning(false);
    return 0;
}

void DuzudidApp::OnRequest(wxThreadEvent& event)
{
    switch (event.GetId()) {
    case kEventOpenMainFrame:
        CreateMainFrame(event);
        break;
    case kEventCloseMainFrame:
        CloseMainFrame();
        break;
    case kEventDeferredCommand:
        if (m_mainFrame && !HostBridge::IsClosing())
            m_mainFrame->OnThreadEvent(event);
        break;
    default:
        HostBridge::OnHostEvent(event);
        break;
    }
}

void DuzudidApp::CloseMainFrame()
{
    if (!m_closed) {
        m_closed = true;
        if (m_mainFrame && !HostBridge::IsClosing()) {
            m_mainFrame->StopBackgroundWork();
            m_mainFrame->Destroy();
        }
        m_mainFrame = nullptr;
    }
    SetGuiRunning(false);
    ExitMainLoop();
}

void DuzudidApp::CreateMainFrame(wxThreadEvent&)
{
    CriticalSectionLock lock(GuiStartStopLock());
    m_closed = false;
    HostBridge::SetBlockingWait(true);
    YieldSafely();
    m_mainFrame = new MainFrame(nullptr, m_programPath, MainFrame::kWindowId, "Projekt1",
                                wxDefaultPosition, wxDefaultSize, kMainFrameStyle);
    m_mainFrameObject = static_cast<wxObject*>(m_mainFrame);
    m_mainFrame->Bind(wxEVT_DESTROY, &DuzudidApp::OnMainFrameDestroyed, this);
    SetGuiRunning(true);
    YieldSafely();
    HostBridge::SetMainFrame(m_mainFrame);
    SetTopWindow(m_mainFrame);
    m_mainFrame->LoadState();
    HostBridge::SetBlockingWait(false);
    YieldSafely();
    m_mainFrame->Freeze();
    m_mainFrame->Show();
    YieldSafely();
    m_mainFrame->EndStartup();
    if (WaitDialog* startup = m_mainFrame->GetStartupDialog())
        startup->Destroy();
    YieldSafely();
    m_mainFrame->ForgetStartupDialog();
    SetLaunching(false);
    m_mainFrame->Raise();
    YieldSafely();
    m_mainFrame->FinishStartup();
    m_mainFrame->Thaw();
    m_mainFrame->ForceNotebookLayout();
}

void DuzudidApp::OnMainFrameDestroyed(wxWindowDestroyEvent& event)
{
    // Closed by the user: the window is gone, and the next launch opens a new one.
    if (m_mainFrame && static_cast<const void*>(event.GetEventObject()) == m_mainFrameObject) {
        m_mainFrame = nullptr;
        m_mainFrameObject = nullptr;
        SetGuiRunning(false);
    }
    event.Skip();
}

void DuzudidApp::OnActivateApp(wxActivateEvent& event)
{
    if (event.GetActive())
        HostBridge::RestartCommandTimer();
    event.Skip();
}
