#pragma once

#include <wx/string.h>

class wxFrame;
class wxThreadEvent;

// The main window as the host side drives it: start-up and shut-down steps, deferred
// commands and the command timer. The window layer implements it.
class HostMainFrame {
public:
    static constexpr int kWindowId = 4080;

    virtual ~HostMainFrame() = default;

    virtual wxFrame& GetFrame() = 0;

    // Start-up.
    virtual void LoadState() = 0;
    virtual void EndStartup() = 0;
    virtual void DestroyStartupDialog() = 0;
    virtual void ForgetStartupDialog() = 0;
    virtual void FinishStartup() = 0;
    virtual void ForceNotebookLayout() = 0;

    // Thread event 2014: the work that must end before the plug-in unloads.
    virtual void StopBackgroundWork() = 0;
    virtual bool JobUsesFile(const wxString& path) const = 0;

    // Thread event 2022: runs one deferred command.
    virtual void OnThreadEvent(wxThreadEvent& event) = 0;

    virtual void RefreshCanvas() = 0;
    // The job check has new results, or its results were discarded.
    virtual void RefreshCheckPalette() = 0;
    virtual void StartCommandTimer(int milliseconds) = 0;
};

// What the application object needs from the layers above the host: the settings' program
// folder and a new main window. The plug-in library installs one at load.
class MainFrameFactory {
public:
    virtual ~MainFrameFactory() = default;

    // False when the installer named no program folder; problem then names the settings file
    // and what is wrong with it.
    virtual bool ReadProgramPath(wxString& path, wxString& problem) = 0;
    // A new top-level window that the toolkit owns.
    virtual HostMainFrame* CreateMainFrame(const wxString& programPath) = 0;

    // Nothing is installed in a library that has no windows: the launch then opens none.
    static MainFrameFactory* Get();
    static void Install(MainFrameFactory* factory);
};
