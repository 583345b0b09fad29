#include "host/guithread.h"

#include <cstdio>
#include <cstdlib>

#include <atomic>
#include <mutex>

#include <wx/app.h>
#include <wx/init.h>

#include "host/duzudidapp.h"
#include "host/mainframefactory.h"
#include "platform/win32/criticalsection.h"
#include "platform/win32/systemthread.h"

namespace {

struct GuiThreadState {
    CriticalSection startStopLock;
    SystemThread thread;
    std::atomic<void*> module{nullptr};
    std::atomic<bool> guiRunning{false};
    std::atomic<bool> launching{false};
    std::atomic<bool> unloading{false};
    std::atomic<bool> programInstalled{true};
    // Written on the GUI thread, read by the launch on the host thread.
    std::mutex problemLock;
    wxString installProblem;
};

GuiThreadState& GuiThread()
{
    static GuiThreadState state;
    return state;
}

int GuiThreadProc(const SystemThread::StartSignal& started)
{
    if (!GuiThread().module)
        return 0;
    char programName[] = "Trovane";
    char* argv[] = {programName, nullptr};
    int argc = 1;
    wxApp::SetInstance(new DuzudidApp); // the toolkit owns and deletes it
    if (!wxEntryStart(argc, argv)) {
        // The toolkit's own complaint goes to a log that is never shown when it fails this early.
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "Trovane: the toolkit did not start on the display \"%s\"\n", display ? display : "");
        return 0;
    }
    // The application object reads the settings before the host thread goes on, so the
    // two threads never read them at once.
    if (wxTheApp->CallOnInit()) {
        started();
        wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return 1;
}

} // namespace

CriticalSection& GuiStartStopLock()
{
    return GuiThread().startStopLock;
}

void SetPluginModule(void* module)
{
    GuiThread().module = module;
}

bool ReadProgramPath(wxString& path, wxString& problem)
{
    MainFrameFactory* factory = MainFrameFactory::Get();
    return factory && factory->ReadProgramPath(path, problem);
}

bool StartGuiThread()
{
    CriticalSectionLock lock(GuiStartStopLock());
    GuiThreadState& state = GuiThread();
    if (state.thread.HasThread())
        return true;
    state.unloading = false;
    // The windows draw through Cairo, never through OpenGL: left alone, the toolkit loads the GL
    // driver when it opens the display (in software, a compiler library of tens of megabytes),
    // a third of the start's time and half its memory. Set before the thread that reads it
    // starts; a setting of the user's stays.
    ::setenv("GDK_GL", "disable", 0);
    if (!state.thread.Start(GuiThreadProc))
        return false;
    if (state.thread.WaitUntilStartedOrExited())
        return true;
    state.thread.WaitForExit(); // it ended before it was ready
    return false;
}

bool HasGuiThread()
{
    return GuiThread().thread.HasThread();
}

void WaitForGuiThreadEnd()
{
    GuiThread().thread.WaitForExit();
}

bool IsGuiRunning()
{
    return GuiThread().guiRunning;
}

void SetGuiRunning(bool running)
{
    GuiThread().guiRunning = running;
}

bool IsUnloading()
{
    return GuiThread().unloading;
}

void SetUnloading(bool unloading)
{
    GuiThread().unloading = unloading;
}

bool IsLaunching()
{
    return GuiThread().launching;
}

void SetLaunching(bool launching)
{
    GuiThread().launching = launching;
}

bool IsProgramInstalled()
{
    return GuiThread().programInstalled;
}

void SetProgramInstalled(bool installed, const wxString& problem)
{
    GuiThreadState& state = GuiThread();
    std::lock_guard<std::mutex> hold(state.problemLock);
    state.installProblem = problem.Clone();
    state.programInstalled = installed;
}

wxString GetInstallProblem()
{
    GuiThreadState& state = GuiThread();
    std::lock_guard<std::mutex> hold(state.problemLock);
    return state.installProblem.Clone();
}
