#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "foundation/jobmode.h"
#include "foundation/lengthunit.h"

class ImpoList;
class JobController;
class PageSources;
class wxWindow;

// The root of the data model: the page sources, the impositions, the job's units, the
// automatic-filling check and the job mode. Every edit reaches the application through the
// forwarders below; a detached job (no controller, or a copy told so) passes nothing on.
class ImpoJob {
public:
    ImpoJob(LengthUnit lengthUnit, LengthUnit widthUnit, JobController* controller);
    virtual ~ImpoJob();
    ImpoJob(const ImpoJob&) = delete;
    ImpoJob& operator=(const ImpoJob&) = delete;

    // A whole copy that shares nothing it owns with this job.
    std::unique_ptr<ImpoJob> Clone() const;

    PageSources& GetSources() { return *m_sources; }
    const PageSources& GetSources() const { return *m_sources; }
    void SetSources(std::unique_ptr<PageSources> sources);
    ImpoList& GetImpositions() { return *m_impositions; }
    const ImpoList& GetImpositions() const { return *m_impositions; }
    void SetImpositions(std::unique_ptr<ImpoList> impositions);

    // Stored only: the controller converts before it sets a new unit.
    LengthUnit GetLengthUnit() const { return m_lengthUnit; }
    void SetLengthUnit(LengthUnit unit) { m_lengthUnit = unit; }
    LengthUnit GetWidthUnit() const { return m_widthUnit; }
    void SetWidthUnit(LengthUnit unit) { m_widthUnit = unit; }

    bool GetAutoFillCheck() const { return m_autoFillCheck; }
    void SetAutoFillCheck(bool on, bool apply);
    int GetJobMode() const { return m_jobMode; }
    bool CanSetJobMode(int mode) const;
    // Returns the recalculation's result.
    bool SetJobMode(int mode);

    // Also on a detached job: the check thread reaches its results through it.
    JobController* GetController() const { return m_controller; }
    bool IsDetached() const { return m_detached; }
    void SetDetached(bool detached) { m_detached = detached; }
    // Empty for a key that no imposition has.
    wxString GetImpoName(int key) const;

    // Forwarders to the controller.
    void RecordUndo(const wxString& name, bool saved = false);
    void Changed(bool modified, bool refreshPalettes);
    wxString MakeDefaultName(bool plain, bool stripExtension) const;
    bool IsPreviewOn() const;
    bool AreRulersShown() const;
    void RefreshAllViews();
    wxWindow* GetParentWindow() const;
    bool ReadStripPage(const wxString& path);
    // Through the controller, which refreshes around the switch; a job without one switches
    // by itself, so the caller finds the job in the mode either way.
    void SwitchJobMode(int mode, bool record);
    // Forwarded whether or not the job is detached.
    void CollectFolders(wxArrayString& folders, int mask) const;

private:
    bool IsAttached() const { return !m_detached && m_controller != nullptr; }

    std::unique_ptr<PageSources> m_sources;
    JobController* m_controller;
    std::unique_ptr<ImpoList> m_impositions;
    LengthUnit m_lengthUnit;
    LengthUnit m_widthUnit;
    bool m_autoFillCheck = false;
    bool m_detached;
    int m_jobMode = JobMode::kQuick;
};
