#pragma once

#include <memory>

#include <wx/string.h>

class ImpoJob;

// One entry of the undo list: the job as it was after an edit, the edit's name as the menus
// show it (translated when recorded), the job file's name and path and whether that state
// is the one in the saved job file. The snapshot is never changed: restoring works on a copy.
class UndoStep {
public:
    UndoStep(std::unique_ptr<ImpoJob> snapshot, const wxString& jobFileName, const wxString& jobPath, bool saved,
             const wxString& name);
    virtual ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    const ImpoJob* GetSnapshot() const { return m_snapshot.get(); }
    wxString GetName() const { return m_name; }
    wxString GetJobFileName() const { return m_jobFileName; }
    wxString GetJobPath() const { return m_jobPath; }
    // The file a job belongs to is not part of its content: a save gives every step its file.
    void SetJobFile(const wxString& jobFileName, const wxString& jobPath);
    bool GetSavedFlag() const { return m_saved; }
    void SetSavedFlag(bool saved) { m_saved = saved; }

private:
    std::unique_ptr<ImpoJob> m_snapshot;
    wxString m_name;
    wxString m_jobFileName;
    wxString m_jobPath;
    bool m_saved;
};
