// The last job: written whenever the main window goes, read at the next start.
#include <wx/filename.h>

#include "app/impocontroller.h"
#include "app/jobfilelayout.h"
#include "foundation/jobfile.h"
#include "model/impojob.h"
#include "model/impolist.h"

using namespace JobFileLayout;

namespace {

enum StartAction { kStartNew = 0, kStartNewWithHostDocument = 1, kStartLastLayout = 2, kStartLastJob = 3 };

} // namespace

void wxImpoController::SaveLastJob()
{
    const wxString path = GetLastJobPath();
    if (!path.empty())
        SaveJobFile(path, m_jobName, true, true);
}

bool wxImpoController::OpenLastJob()
{
    if (m_startAction == kStartNew || m_startAction == kStartNewWithHostDocument)
        return true;
    const wxString path = GetLastJobPath();
    if (path.empty() || !wxFileName::FileExists(path))
        return m_savedFlag;

    wxString name = m_jobName;
    wxString jobPath = m_jobPath;
    std::int32_t saved = m_savedFlag ? 1 : 0;
    bool hasName = false;
    bool hasPath = false;
    bool hasSaved = false;
    {
        JobFile reader(path, false);
        if (reader.HasFailed() || !CheckFileVersion(reader))
            return true;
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
    const bool loaded = m_startAction == kStartLastLayout
                            ? LoadTemplateFile(path, wxString(), false, false, false, updated)
                            : LoadJobFile(path, wxString(), false, updated);
    if (!loaded) {
        RestoreJob(std::move(snapshot));
        m_jobName = oldName;
        m_jobPath = oldPath;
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

void wxImpoController::AfterJobLoaded()
{
    DiscardCheckResults();
    m_job->GetImpositions().InvalidateLayouts();
    RefreshImpoTabs();
}
