#pragma once

#include "widgets/handoverdroptarget.h"

class wxPagesList;
class wxStranaDataObject;

// Takes "wxStrana" page references dropped on a pages list: a reference from a pages list
// moves its pages there; one from the canvas shows the insertion marker but is refused.
class wxPagesDropTarget : public wxHandOverDropTarget {
public:
    explicit wxPagesDropTarget(wxPagesList* list);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    wxStranaDataObject& GetReference() const { return *m_reference; }

protected:
    // The toolkit's fetch of the dragged bytes into the reference.
    virtual bool FetchData();

private:
    wxStranaDataObject* m_reference; // owned by the drop target's base
    wxPagesList* m_list;
};
