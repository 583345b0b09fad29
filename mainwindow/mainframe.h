#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

class WaitDialog;
class wxThreadEvent;

// The main window, as far as the host bridge and the application object need it: start-up
// and shut-down steps, deferred commands and the command timer.
class MainFrame : public wxFrame {
public:
    static constexpr int kWindowId = 4080;
    static constexpr int kCommandTimerId = 1001;

    MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size, long style);
    ~MainFrame() override;

    // Start-up.
    void LoadState();
    WaitDialog* GetStartupDialog() const { return m_startupDialog; }
    void ForgetStartupDialog() { m_startupDialog = nullptr; }
    void EndStartup() { m_startingUp = false; }
    bool IsStartingUp() const { return m_startingUp; }
    void FinishStartup();
    void ForceNotebookLayout();

    // Thread event 2014: the work that must end before the plug-in unloads.
    void StopBackgroundWork();
    bool JobUsesFile(const wxString& path) const;

    // Thread event 2022: runs one deferred command.
    void OnThreadEvent(wxThreadEvent& event);

    void RefreshCanvas();
    void RefreshCheckPalette();

    wxTimer& GetCommandTimer() { return m_commandTimer; }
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
