// The last job: written whenever the main window goes, read at the next start.
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/impocontroller.h"
#include "app/jobfilelayout.h"
#include "foundation/fileerrortext.h"
#include "foundation/jobfile.h"
#include "foundation/keptaside.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"

using namespace JobFileLayout;

namespace {

enum StartAction { kStartNew = 0, kStartNewWithHostDocument = 1, kStartLastLayout = 2, kStartLastJob = 3 };

// A folder or a pipe where the last job goes is neither read (a pipe would hold the start)
// nor replaced at exit.
bool IsThereButNoFile(const wxString& path)
{
    return !path.empty() && wxFileName::Exists(path) && !wxFileName::FileExists(path);
}

} // namespace

bool wxImpoController::SaveLastJob()
{
    return KeepLastJob(true) != LastJobKept::kNothing;
}

// The end may come from inside an edit: the host thread fills a group in place while the GUI
// thread waits for it. The job in hand is then no job the user ever had.
wxImpoController::LastJobKept wxImpoController::KeepLastJob(bool hostAtRest)
{
    const wxString path = GetLastJobPath();
    if (path.empty() || IsThereButNoFile(path))
        return LastJobKept::kNothing;
    if (IsDataFolderShared()) {
        std::fprintf(stderr, "Trovane: another program runs on the data folder \"%s\"; this one's job was not kept as "
                             "the last job\n", static_cast<const char*>(m_dataFolder.utf8_str()));
        return LastJobKept::kNothing;
    }
    if (hostAtRest && m_editsUnderWay == 0)
        return SaveJobFile(path, m_jobName, true, true) ? LastJobKept::kJobInHand : LastJobKept::kNothing;
    if (m_undoIndex < 0)
        return LastJobKept::kNothing;
    return SaveLastStep(path) ? LastJobKept::kLastStep : LastJobKept::kNothing;
}

// The job in hand is put aside, not touched: the host may still write into it.
bool wxImpoController::SaveLastStep(const wxString& path)
{
    const UndoStep& step = *m_undoSteps[static_cast<size_t>(m_undoIndex)];
    std::unique_ptr<ImpoJob> inHand = std::exchange(m_job, step.GetSnapshot()->Clone());
    const wxString name = std::exchange(m_jobName, step.GetJobFileName());
    const wxString jobPath = std::exchange(m_jobPath, step.GetJobPath());
    const bool saved = std::exchange(m_savedFlag, step.GetSavedFlag());
    const bool written = SaveJobFile(path, m_jobName, true, true);
    m_job = std::move(inHand);
    m_jobName = name;
    m_jobPath = jobPath;
    m_savedFlag = saved;
    return written;
}

// The window is going, and with the display gone no box could show: the terminal hears of it
// now, the user at the next start.
void wxImpoController::NoteLastJobNotKept(const wxString& path, int error)
{
    m_lastJobNotKept = path;
    m_lastJobNotKeptError = error;
    std::string line = "Trovane: the last job cannot be written to \"" + path.utf8_string() + "\"";
    if (error != 0)
        line += ": " + std::generic_category().message(error);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void wxImpoController::TellLastJobNotKept()
{
    if (m_lastJobNotKept.empty())
        return;
    const wxString text = FileErrorText(LangText("MSG/LASTJOBNOTKEPT"), m_lastJobNotKept, m_lastJobNotKeptError);
    m_lastJobNoteTold = std::exchange(m_lastJobNotKept, wxString());
    m_lastJobNoteToldError = m_lastJobNotKeptError;
    m_lastJobNotKeptError = 0;
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/ERROR");
}

void wxImpoController::TellDataFolderShared()
{
    if (!IsDataFolderShared())
        return;
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                   LangText("MSG/DATAFOLDERSHARED") + "\n" + m_dataFolder + "\n" + LangText("MSG/LASTJOBNOTSHARED"),
                   "MSG/WARNING");
}

bool wxImpoController::OpenLastJob()
{
    TellLastJobNotKept();
    TellDataFolderShared();
    const wxString path = GetLastJobPath();
    // Told whatever the start: the exit will not keep the job there either.
    if (IsThereButNoFile(path))
        AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                       path + "\n" + LangText("MSG/LASTJOBNOTAFILE"), "MSG/ERROR");
    if (m_startAction == kStartNew || m_startAction == kStartNewWithHostDocument)
        return true;
    if (path.empty() || !wxFileName::FileExists(path))
        return m_savedFlag;
    m_heldReadError.clear();
    m_holdReadError = true;
    const bool saved = RestoreLastJob(path);
    m_holdReadError = false;
    // The last job is written again when the window goes: a damaged one is put aside first.
    if (!m_heldReadError.empty())
        KeepDamagedLastJob(path);
    return saved;
}

bool wxImpoController::RestoreLastJob(const wxString& path)
{
    wxString name = m_jobName;
    wxString jobPath = m_jobPath;
    std::int32_t saved = m_savedFlag ? 1 : 0;
    bool hasName = false;
    bool hasPath = false;
    bool hasSaved = false;
    {
        JobFile reader(path, false);
        if (reader.HasFailed()) {
            ShowReadError(reader);
            return true;
        }
        // The load below asks about another version's file, once.
        hasPath = ReadOptionalHeaderString(reader, kLastJobPath, jobPath);
        hasName = ReadOptionalHeaderString(reader, kLastJobName, name);
        hasSaved = ReadHeaderInt(reader, kLastJobSaved, saved, true);
    }
    // Moved sources are also looked for in the last job's own folder.
    if (hasPath)
        m_lastOpenedPath = jobPath;

    auto snapshot = m_job->Clone();
    const wxString oldName = m_jobName;
    const wxString oldPath = m_jobPath;
    bool updated = false;
    const bool layoutOnly = m_startAction == kStartLastLayout;
    const bool loaded = layoutOnly ? LoadTemplateFile(path, wxString(), false, false, false, updated)
                                   : LoadJobFile(path, wxString(), false, updated);
    if (!loaded) {
        RestoreJob(std::move(snapshot));
        m_jobName = oldName;
        m_jobPath = oldPath;
        return true;
    }
    // The last layout over the host's pages is a new job: a plain save must ask for a name
    // rather than write these pages over the last job's own file. Nobody has changed it yet,
    // so closing it at once asks nothing.
    if (layoutOnly) {
        m_jobName.clear();
        m_jobPath.clear();
        return true;
    }
    if (hasName)
        m_jobName = name;
    if (hasPath)
        m_jobPath = jobPath;
    if (hasSaved)
        m_savedFlag = saved != 0;
    return m_savedFlag && !updated;
}

void wxImpoController::KeepDamagedLastJob(const wxString& path)
{
    wxString text = m_heldReadError;
    if (const wxString aside = MoveAside(path); !aside.empty())
        text += "\n\n" + LangText("MSG/LASTJOBKEPT") + "\n" + aside;
    m_heldReadError.clear();
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/ERROR");
}

void wxImpoController::AfterJobLoaded()
{
    DiscardCheckResults();
    m_job->GetImpositions().InvalidateLayouts();
    RefreshImpoTabs();
}
