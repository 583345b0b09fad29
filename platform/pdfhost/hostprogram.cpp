/*
 * Runs the host from start to finish: it loads the plug-in, opens the files from the command line,
 * then alternates between script commands and ticks of the view until something ends the loop.
 * That can be the stop signal, a quit command or the closing of the plug-in's window. Script
 * commands wait in m_pending, so one that cannot run yet holds back those behind it while the
 * ticks go on. Once the plug-in has loaded, each return from Run unloads it first.
 */
#include "platform/pdfhost/hostprogram.h"

#include <malloc.h>

#include "platform/pdfhost/hosterrorcodes.h"

#include <chrono>
#include <filesystem>

namespace {

// The toolkit's standard paths need an application object, which the host never has.
wxString FileBesideProgram(const char* name)
{
    // Taking the error code keeps read_symlink from throwing; on failure the path is empty and the
    // result is the bare name, relative to the working directory.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return wxString::FromUTF8((program.parent_path() / name).u8string());
}

} // namespace

HostProgram::HostProgram(const HostOptions& options, const volatile std::sig_atomic_t* stopSignal)
    : m_options(options), m_stopSignal(stopSignal), m_plugin(m_log)
{
    m_plugin.View().SetAlertBox(AlertBox(FileBesideProgram("pdfhostalert").utf8_string(), stopSignal));
}

// Returns 2 when the log or script cannot be opened, 1 when the plug-in does not load or start or
// its launch opens no window, and 0 once the loop has been reached.
int HostProgram::Run()
{
    if (!m_options.log.empty() && !m_log.Open(m_options.log.utf8_string())) {
        m_log.Error("cannot write the log \"" + m_options.log + "\"");
        return 2;
    }
    if (!m_options.script.empty()) {
        m_hasScript = m_script.Open(m_options.script.utf8_string());
        if (!m_hasScript) {
            m_log.Error("cannot read the script \"" + m_options.script + "\"");
            return 2;
        }
    }
    m_plugin.View().SetSaving(m_options.outputDir, m_options.autosave);
    if (!m_plugin.Load(PluginPath())) {
        return 1;
    }
    if (!m_plugin.Init()) {
        m_plugin.Unload();
        return 1;
    }
    OpenCommandLineFiles();
    if (m_options.launch) {
        m_plugin.View().ClickLaunchItem(m_plugin.Extension());
        // A plug-in that opens its window keeps an idle procedure for it; one that only told
        // the user why it cannot (a broken install) leaves the host nothing to show.
        if (!m_plugin.View().IsIdleRegistered()) {
            m_log.Error("the launch opened no window");
            m_plugin.Unload();
            return 1;
        }
    }
    m_plugin.View().SetFixedTick(std::chrono::milliseconds(m_options.tickMs));
    // The signal is tested first, so no further script command starts after it. Commands run
    // before the tick, which lets the view act on them in the same round.
    while (*m_stopSignal == 0 && RunScript() == Step::kGoOn) {
        m_plugin.View().Tick();
        if (WindowClosed()) {
            m_log.Line("the plug-in's main window has closed");
            break;
        }
        m_plugin.View().WaitForNextTick();
    }
    // Only a stop by signal is announced as terminating; a script's quit or a closed window goes
    // straight to unloading.
    if (*m_stopSignal != 0) {
        m_log.Line("terminating");
        m_plugin.Core().SetTerminating();
    }
    m_plugin.Unload();
    return 0;
}

wxString HostProgram::PluginPath() const
{
    if (!m_options.plugin.empty()) {
        return m_options.plugin;
    }
    return FileBesideProgram("Trovane.api");
}

void HostProgram::OpenCommandLineFiles()
{
    for (const wxString& file : m_options.openFiles) {
        try {
            m_plugin.View().OpenDocument(file);
        } catch (const std::exception& error) {
            // The user started the program with the file: told on the screen too, as a
            // host tells of a file it cannot open.
            const wxString text = wxString::FromUTF8(error.what());
            m_log.Error(text);
            m_plugin.View().ShowAlertBox(text);
        }
    }
}

// Moves new script lines into the queue and runs what it can. Invalid lines are logged and
// dropped.
HostProgram::Step HostProgram::RunScript()
{
    if (!m_hasScript) {
        return Step::kGoOn;
    }
    for (const std::string& line : m_script.TakeLines()) {
        ScriptCommand command;
        std::string error;
        const ScriptLine kind = ParseScriptLine(line, command, error);
        if (kind == ScriptLine::kInvalid) {
            m_log.Error("script: " + wxString::FromUTF8(error));
        } else if (kind == ScriptLine::kCommand) {
            m_pending.push_back(command);
        }
    }
    while (!m_pending.empty()) {
        const ScriptCommand& command = m_pending.front();
        // Waiting must not block, because documents may open during the ticks. With one document
        // open and a wait for 2, the command stays at the front and is tried again next round.
        if (command.kind == ScriptCommand::kWaitDocuments &&
            m_plugin.View().Documents().All().size() < static_cast<std::size_t>(command.count)) {
            return Step::kGoOn;
        }
        const Step step = RunCommand(command);
        // Removed only after it has run, since command refers to the entry in the queue.
        m_pending.pop_front();
        if (step == Step::kQuit) {
            return step;
        }
    }
    return Step::kGoOn;
}

// A failing command, such as saving a document that is not open, is logged and the script carries
// on; only quit ends the run.
HostProgram::Step HostProgram::RunCommand(const ScriptCommand& command)
{
    HostView& view = m_plugin.View();
    try {
        switch (command.kind) {
        case ScriptCommand::kOpen:
            view.OpenDocument(command.file);
            break;
        case ScriptCommand::kActivate:
            view.ActivateDocument(command.file);
            break;
        case ScriptCommand::kClose:
            view.CloseDocument(command.file);
            break;
        case ScriptCommand::kSave:
            SaveDocument(command.file);
            break;
        // RunScript has already seen enough documents open, so only the log line is left. It gives
        // the number waited for, which may be lower than the number open.
        case ScriptCommand::kWaitDocuments:
            m_log.Line(wxString::Format("script: %d document(s) open", command.count));
            break;
        case ScriptCommand::kLaunch:
            view.ClickLaunchItem(m_plugin.Extension());
            break;
        case ScriptCommand::kQuit:
            m_log.Line("script: quit");
            return Step::kQuit;
        }
    } catch (const std::exception& error) {
        m_log.Error(wxString::FromUTF8(error.what()));
    }
    return Step::kGoOn;
}

void HostProgram::SaveDocument(const wxString& name)
{
    HostView& view = m_plugin.View();
    const ViewerDocument document = view.FindViewerDocument(name);
    if (!document) {
        throw HostError(kHostErrorState, ("\"" + name + "\" is not open").utf8_string());
    }
    view.SaveViewerDocument(document);
}

// Must be called once a round, as it compares with the round before: registered and then not
// registered is a close, while never registered is not.
bool HostProgram::WindowClosed()
{
    // Closing its main window makes the plug-in withdraw its idle procedure; a launch
    // registers it again, so only a withdrawal after it was seen counts.
    const bool registered = m_plugin.View().IsIdleRegistered();
    const bool closed = m_idleSeen && !registered;
    m_idleSeen = registered;
    return closed;
}

void UseOneHeapForAllThreads()
{
    // With glibc, threads otherwise get heaps of their own, and memory freed in one is not readily
    // reused by another. The limit does not merge heaps that already exist, so the call belongs
    // before threads start; the price is that threads share one heap lock.
    mallopt(M_ARENA_MAX, 1);
}
