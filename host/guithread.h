#pragma once

#include <wx/string.h>

class CriticalSection;

// The GUI thread: it runs the toolkit and the application object for as long as the
// plug-in is loaded. Started and ended on the host thread.

// Held while the GUI thread starts, while a launch registers the host callbacks, while the
// main window is created and while the plug-in unloads.
CriticalSection& GuiStartStopLock();

// The plug-in library as the host loaded it; the GUI thread does not start without it.
void SetPluginModule(void* module);

// Starts the GUI thread once; its application object reads whether the program folder is
// installed before this returns. False when the thread could not be started or ended
// before it was ready.
bool StartGuiThread();

bool HasGuiThread();
// Waits without a time limit for the GUI thread to end, then forgets it.
void WaitForGuiThreadEnd();

// True while the main window exists; set and cleared on the GUI thread, read by the host.
bool IsGuiRunning();
void SetGuiRunning(bool running);

// Set by the unload inside the start/stop lock: no main window is created from then on, so
// the unload never waits for a GUI thread that needs the lock. Cleared when a new GUI thread
// starts.
bool IsUnloading();
void SetUnloading(bool unloading);

// True from the start of a launch until the main window has finished its start-up.
bool IsLaunching();
void SetLaunching(bool launching);

// False when the settings name no program folder: the launch then opens nothing and tells
// why, in the words of problem.
bool IsProgramInstalled();
void SetProgramInstalled(bool installed, const wxString& problem);
wxString GetInstallProblem();

// The settings value "Path/Program Path"; false when it is missing, with the reason in problem.
bool ReadProgramPath(wxString& path, wxString& problem);
