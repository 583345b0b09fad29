/*
 * Holds one job snapshot, which it owns, with its name and file data.
 */
#include "model/undostep.h"

#include <utility>

#include "model/impojob.h"

UndoStep::UndoStep(std::unique_ptr<ImpoJob> snapshot, const wxString& jobFileName, const wxString& jobPath,
                   bool saved, const wxString& name)
    : m_snapshot(std::move(snapshot)),
      m_name(name),
      m_jobFileName(jobFileName),
      m_jobPath(jobPath),
      m_saved(saved)
{
}

// Defined here because deleting the snapshot needs the complete ImpoJob, which the header only
// declares.
UndoStep::~UndoStep() = default;

void UndoStep::SetJobFile(const wxString& jobFileName, const wxString& jobPath)
{
    m_jobFileName = jobFileName;
    m_jobPath = jobPath;
}
