#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class CheckControl;
class wxWindow;

// What the job asks of the application controller. The job reaches it only through its own
// forwarders, which a detached copy never passes on; tests implement it to watch them.
class JobController {
public:
    virtual ~JobController() = default;

    // Stores a copy of the job as a new undo step under the translated name.
    virtual void PushUndo(const wxString& name, bool saved) = 0;
    virtual void Changed(bool modified, bool refreshPalettes, int flags) = 0;
    virtual wxString MakeDefaultName(bool plain, bool stripExtension) const = 0;
    virtual bool IsPreviewOn() const = 0;
    virtual bool AreRulersShown() const = 0;
    virtual void RefreshAllViews() = 0;
    // The parent of message boxes; null for none.
    virtual wxWindow* GetParentWindow() const = 0;
    // Appends the folders of the kinds whose bits are set in the mask.
    virtual void CollectFolders(wxArrayString& folders, int mask) const = 0;
    // True when the results were valid.
    virtual bool DiscardCheckResults() = 0;
    // The background check's state, which the check thread reaches through its job copy;
    // none for a controller that runs no checks.
    virtual CheckControl* GetCheckControl() { return nullptr; }
};
