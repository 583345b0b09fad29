// Saving jobs, templates and the last job: the header group and the order of the blocks.
#include <cerrno>

#include "app/impocontroller.h"
#include "app/jobfilefit.h"
#include "app/jobfilelayout.h"
#include "engine/impo.h"
#include "foundation/fileerrortext.h"
#include "foundation/jobfile.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

using namespace JobFileLayout;

namespace {

int KindOf(bool withPages, int impoCount)
{
    if (withPages)
        return impoCount > 1 ? kJobSeveral : kJobOne;
    return impoCount > 1 ? kTemplateSeveral : kTemplateOne;
}

} // namespace

bool wxImpoController::SaveJobFile(const wxString& path, const wxString& name, bool withPages, bool lastJob)
{
    // A file the readers refuse would stand in place of one they take: the old file stays.
    const wxString breach = FindJobFileLimitBreach(*m_job, withPages);
    if (!breach.empty()) {
        if (lastJob)
            NoteLastJobNotKept(path, EFBIG);
        else
            AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                           LangText("MSG/JOBBEYONDLIMITS") + "\n" + path + "\n" + breach, "MSG/ERROR");
        return false;
    }
    JobFile writer(path, true);
    if (writer.HasFailed()) {
        if (lastJob)
            NoteLastJobNotKept(path, writer.GetWriteError());
        else
            ShowWriteError(path, writer.GetWriteError());
        return false;
    }
    ImpoList& impositions = m_job->GetImpositions();
    PageSources& sources = m_job->GetSources();
    writer.WriteInt(0, kHeaderGroup)
        .WriteInt(KindOf(withPages, impositions.GetCount()), kKind)
        .WriteInt(impositions.GetCount(), kImpoCount)
        .WriteInt(m_job->GetAutoFillCheck() ? 1 : 0, kAutoFillCheck)
        .WriteInt(impositions.GetRestrict() ? 1 : 0, kRestrict)
        .WriteDouble(impositions.GetMaxBleed(), kDefaultBleed);
    if (withPages) {
        writer.WriteInt(sources.GetGroupCount(), kGroupIdList);
        for (int i = 0; i < sources.GetGroupCount(); ++i)
            writer.WriteInt(sources.GetGroupIdAt(i), kGroupId);
        writer.EndGroup();
    }
    writer.WriteInt(m_job->GetLengthUnit(), kLengthUnit).WriteInt(m_job->GetWidthUnit(), kWidthUnit);
    if (lastJob) {
        writer.WriteString(m_jobName, kLastJobName).WriteString(m_jobPath, kLastJobPath);
        writer.WriteInt(m_savedFlag ? 1 : 0, kLastJobSaved);
    }
    writer.EndGroup();

    impositions.SaveStripFiles(writer);
    int index = 0;
    for (const Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey())) {
        writer.WriteInt(index++, kImpoGroup);
        impo->Save(writer);
        writer.EndGroup();
    }
    if (withPages)
        SaveSources(writer);

    // Only a file that is complete on disk may count as the job's file.
    if (!writer.Close()) {
        if (lastJob)
            NoteLastJobNotKept(path, writer.GetWriteError());
        else
            ShowWriteError(path, writer.GetWriteError());
        return false;
    }
    if (path == m_dataFolder + kLastJobFileName)
        return true;
    AddToFileHistory(path, withPages);
    // A template holds none of the job's pages: the job is no more saved than it was.
    if (!withPages)
        return true;
    m_jobName = name;
    m_jobPath = path;
    MarkSaved();
    return true;
}

// Which file, and why: a full disk, a read-only folder and a refused right each want another
// remedy.
void wxImpoController::ShowWriteError(const wxString& path, int error)
{
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                   FileErrorText(LangText("MSG/WRITEERROR"), path, error), "MSG/ERROR");
}

void wxImpoController::SaveSources(JobFile& writer)
{
    PageSources& sources = m_job->GetSources();
    sources.PurgeRegistry();
    sources.GetRegistry().Save(writer, SourceFileRegistry::kSourceFilesKey);
    for (int i = 0; i < sources.GetGroupCount(); ++i)
        sources.GetGroup(sources.GetGroupIdAt(i)).Save(writer);
}

// Every step now belongs to the file just written, and only the current one holds its content:
// an undo after Save As never leads back to the old file.
void wxImpoController::MarkSaved()
{
    m_savedFlag = true;
    for (const auto& step : m_undoSteps) {
        step->SetSavedFlag(false);
        step->SetJobFile(m_jobName, m_jobPath);
    }
    if (m_undoIndex >= 0 && m_undoIndex < GetUndoCount())
        m_undoSteps[static_cast<size_t>(m_undoIndex)]->SetSavedFlag(true);
}
