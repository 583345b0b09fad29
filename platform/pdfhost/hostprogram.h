#pragma once

#include <csignal>
#include <deque>
#include <string>

#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostoptions.h"
#include "platform/pdfhost/hostscript.h"
#include "platform/pdfhost/pluginhost.h"

// The plug-in builds its documents on the host's main thread and runs its windows on a thread
// of its own. Where the program keeps glibc's allocator (the sanitizer builds), one heap for
// every thread lets what either frees serve both: a generation of 10,000 pages peaks a sixth
// lower at the same speed. Called first by a program that hosts the plug-in, before it starts
// a thread.
void UseOneHeapForAllThreads();

// The host's main thread: loads the plug-in, opens the documents, runs the launch command,
// the script and the idle loop, and unloads the plug-in when the plug-in's main window has
// closed, on "quit" or when stopSignal is set.
class HostProgram {
public:
    HostProgram(const HostOptions& options, const volatile std::sig_atomic_t* stopSignal);

    // The process's exit status: 0 after an orderly unload.
    int Run();

private:
    enum class Step { kGoOn, kQuit };
    wxString PluginPath() const;
    void OpenCommandLineFiles();
    Step RunScript();
    Step RunCommand(const ScriptCommand& command);
    void SaveDocument(const wxString& name);
    bool WindowClosed();

    HostOptions m_options;
    const volatile std::sig_atomic_t* m_stopSignal;
    HostLog m_log;
    PluginHost m_plugin;
    ScriptReader m_script;
    bool m_hasScript = false;
    std::deque<ScriptCommand> m_pending;
    bool m_idleSeen = false;
};
