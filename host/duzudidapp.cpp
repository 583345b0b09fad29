#include "host/duzudidapp.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "host/deferredcommands.h"
#include "host/displayloss.h"
#include "host/guithread.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "host/requestwrappers.h"
#include "host/mainframefactory.h"
#include "model/checkthread.h"
#include "platform/win32/criticalsection.h"

namespace {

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
    Bind(CheckFinishedEvent, &DuzudidApp::OnCheckFinished, this);
    SetThreadEventTarget(this);
}

DuzudidApp::~DuzudidApp()
{
    SetThreadEventTarget(nullptr);
}

bool DuzudidApp::OnInit()
{
    // The toolkit's notes to its own developers ("Debug: window ... lost focus even though it
    // didn't have it") are nothing the user can act on: the terminal gets warnings and errors.
    wxLog::SetLogLevel(wxLOG_Info);
    // Here rather than in the constructor: the settings need the toolkit's paths. Without
    // a program folder the launch opens nothing.
    wxString problem;
    const bool installed = ReadProgramPath(m_programPath, problem);
    SetProgramInstalled(installed, problem);
    // The model and the message box run on this thread and reach the bridge only through these.
    HostLink::Install(&m_hostLink);
    BusyGate::Install(&m_busyGate);
    PreviewSuspension::Install(&m_previewSuspension);
    // The toolkit has its display now, and its own handler of a lost one to stand in front of.
    WatchForDisplayLoss();
    return true;
}

int DuzudidApp::OnExit()
{
    PreviewSuspension::Install(nullptr);
    BusyGate::Install(nullptr);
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

void DuzudidApp::OnCheckFinished(wxCommandEvent&)
{
    if (m_mainFrame && !HostBridge::IsClosing())
        m_mainFrame->RefreshCheckPalette();
}

void DuzudidApp::CloseMainFrame()
{
    if (!m_closed) {
        m_closed = true;
        if (m_mainFrame && !HostBridge::IsClosing()) {
            m_mainFrame->StopBackgroundWork();
            m_mainFrame->GetFrame().Destroy();
        }
        m_mainFrame = nullptr;
    }
    SetGuiRunning(false);
    ExitMainLoop();
}

void DuzudidApp::CreateMainFrame(wxThreadEvent&)
{
    CriticalSectionLock lock(GuiStartStopLock());
    if (IsUnloading()) {
        // The unload began before this launch got its window: it is never created.
        SetLaunching(false);
        return;
    }
    m_closed = false;
    HostBridge::SetBlockingWait(true);
    YieldSafely();
    MainFrameFactory* factory = MainFrameFactory::Get();
    m_mainFrame = factory ? factory->CreateMainFrame(m_programPath) : nullptr;
    if (!m_mainFrame) {
        HostBridge::SetBlockingWait(false);
        SetLaunching(false);
        return;
    }
    wxFrame& frame = m_mainFrame->GetFrame();
    m_mainFrameObject = static_cast<wxObject*>(&frame);
    frame.Bind(wxEVT_DESTROY, &DuzudidApp::OnMainFrameDestroyed, this);
    SetGuiRunning(true);
    YieldSafely();
    HostBridge::SetMainFrame(m_mainFrame);
    SetTopWindow(&frame);
    m_mainFrame->LoadState();
    HostBridge::SetBlockingWait(false);
    YieldSafely();
    frame.Freeze();
    frame.Show();
    YieldSafely();
    m_mainFrame->EndStartup();
    m_mainFrame->DestroyStartupDialog();
    YieldSafely();
    m_mainFrame->ForgetStartupDialog();
    SetLaunching(false);
    frame.Raise();
    YieldSafely();
    m_mainFrame->FinishStartup();
    frame.Thaw();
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
