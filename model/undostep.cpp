#include "model/undostep.h"

#include <utility>

#include "model/impojob.h"

UndoStep::UndoStep(std::unique_ptr<ImpoJob> snapshot, const wxString& jobFileName, const wxString& templateFileName,
                   bool saved, const wxString& name)
    : m_snapshot(std::move(snapshot)),
      m_name(name),
      m_jobFileName(jobFileName),
      m_templateFileName(templateFileName),
      m_saved(saved)
{
}

UndoStep::~UndoStep() = default;
