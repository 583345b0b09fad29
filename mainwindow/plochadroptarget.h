#pragma once

#include "widgets/handoverdroptarget.h"

class wxPlocha;
class wxStranaDataObject;

// Takes "wxStrana" page references dragged onto the canvas, from a pages list or from the
// canvas itself; the canvas decides what a drop means.
class wxPlochaDropTarget : public wxHandOverDropTarget {
public:
    explicit wxPlochaDropTarget(wxPlocha* canvas);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    wxStranaDataObject& GetReference() const { return *m_reference; }

protected:
    // The toolkit's fetch of the dragged bytes into the reference.
    virtual bool FetchData();

private:
    wxPlocha* m_canvas;
    wxStranaDataObject* m_reference; // owned by the drop target's base
};
