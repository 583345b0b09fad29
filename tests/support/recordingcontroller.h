/*
 * Stands in for the job's controller in tests. Calls that report or request something are stored
 * in public fields for the test to read afterwards, and queries return public fields that the test
 * can set beforehand. Only SetJobMode reaches further: it passes the mode on to a job, if the test
 * has attached one.
 */
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/impojob.h"
#include "model/jobcontroller.h"

// A controller that records what the job passes on to it and answers with set values.
class RecordingController : public JobController {
public:
    struct ChangedCall {
        bool modified;
        bool refreshPalettes;
        int flags;
    };

    void PushUndo(const wxString& name, bool saved) override
    {
        // Names pile up over the calls, while lastSaved keeps only the latest flag.
        undoNames.push_back(name);
        lastSaved = saved;
    }
    void Changed(bool modified, bool refreshPalettes, int flags) override
    {
        changes.push_back({modified, refreshPalettes, flags});
    }
    wxString MakeDefaultName(bool, bool) const override { return defaultName; }
    bool IsPreviewOn() const override { return previewOn; }
    bool AreRulersShown() const override { return rulersShown; }
    void RefreshAllViews() override { ++refreshCount; }
    wxWindow* GetParentWindow() const override { return parent; }
    void CollectFolders(wxArrayString& out, int mask) const override
    {
        // The mask is only recorded and filters nothing: every folder is added after what out
        // already holds. lastMask is mutable because this method is const.
        lastMask = mask;
        for (const wxString& folder : folders)
            out.Add(folder);
    }
    bool DiscardCheckResults() override
    {
        ++discardCount;
        return false;
    }
    // Switches the job it was given, as the controller would.
    void SetJobMode(int mode, bool record) override
    {
        modeSwitches.push_back({mode, record});
        // The job is not owned and must outlive the calls made here; while it is null, a switch is
        // recorded and nothing else happens.
        if (job)
            job->SetJobMode(mode);
    }

    std::vector<wxString> undoNames;
    bool lastSaved = true;
    bool previewOn = true;
    bool rulersShown = true;
    std::vector<ChangedCall> changes;
    int refreshCount = 0;
    int discardCount = 0;
    wxString defaultName = "NONAME";
    wxWindow* parent = nullptr;
    wxArrayString folders;
    mutable int lastMask = 0;
    struct ModeSwitch {
        int mode;
        bool record;
    };
    std::vector<ModeSwitch> modeSwitches;
    ImpoJob* job = nullptr;
};
