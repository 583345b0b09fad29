#pragma once

#include <wx/app.h>

#include "host/bridgebusygate.h"
#include "host/bridgehostlink.h"
#include "host/bridgepreviewsuspension.h"
#include "widgets/boxclickguard.h"

class HostMainFrame;
class wxThreadEvent;

// The application object of the GUI thread: it opens and closes the main window on the host
// thread's request and hands every other thread event to the bridge.
class DuzudidApp : public wxApp {
public:
    DuzudidApp();
    ~DuzudidApp() override;

    bool OnInit() override;
    int OnExit() override;

    void OnRequest(wxThreadEvent& event);
    void CreateMainFrame(wxThreadEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    // The job check finished or its results were discarded: the check palette follows.
    void OnCheckFinished(wxCommandEvent& event);

    HostMainFrame* GetMainFrame() const { return m_mainFrame; }

private:
    void CloseMainFrame();
    void OnMainFrameDestroyed(wxWindowDestroyEvent& event);

    bool m_closed = false;
    HostMainFrame* m_mainFrame = nullptr;
    // Compared only: the frame may be half destroyed when its destroy event arrives.
    const void* m_mainFrameObject = nullptr;
    wxString m_programPath;
    BridgeHostLink m_hostLink;
    BridgeBusyGate m_busyGate;
    BridgePreviewSuspension m_previewSuspension;
    BoxClickGuard m_boxClickGuard;
};
