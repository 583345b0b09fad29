#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include "host/mainframefactory.h"

class WaitDialog;
class wxThreadEvent;

// The main window, as far as the host bridge and the application object need it: start-up
// and shut-down steps, deferred commands and the command timer.
class MainFrame : public wxFrame, public HostMainFrame {
public:
    static constexpr int kCommandTimerId = 1001;

    MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size, long style);
    ~MainFrame() override;

    wxFrame& GetFrame() override { return *this; }

    // Start-up.
    void LoadState() override;
    void DestroyStartupDialog() override;
    void ForgetStartupDialog() override { m_startupDialog = nullptr; }
    void EndStartup() override { m_startingUp = false; }
    bool IsStartingUp() const { return m_startingUp; }
    void FinishStartup() override;
    void ForceNotebookLayout() override;

    void StopBackgroundWork() override;
    bool JobUsesFile(const wxString& path) const override;
    void OnThreadEvent(wxThreadEvent& event) override;

    void RefreshCanvas() override;
    void RefreshCheckPalette();

    void StartCommandTimer(int milliseconds) override;
    const wxString& GetProgramPath() const { return m_programPath; }

private:
    void OnClose(wxCloseEvent& event);
    void OnCommandTimer(wxTimerEvent& event);
    void OnUpdateTitle(wxUpdateUIEvent& event);

    wxString m_programPath;
    WaitDialog* m_startupDialog = nullptr;
    bool m_startingUp = true;
    wxTimer m_commandTimer;
};
