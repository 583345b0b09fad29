#include "widgets/lockbutton.h"

#include <wx/bmpbuttn.h>

#include "foundation/refreshhint.h"
#include "widgets/imagelookup.h"

wxDEFINE_EVENT(wxEVT_LOCK_TOGGLED, wxCommandEvent);

wxBitmapButton* CreateLockButton(wxWindow* parent, wxWindowID id)
{
    const wxBitmap open = LookupBitmap("IDB_ZAMEKO");
    return new wxBitmapButton(parent, id, open, wxDefaultPosition, open.GetSize(), wxBORDER_NONE,
                              wxDefaultValidator, "button");
}

void ShowLockState(wxBitmapButton* button, bool locked)
{
    if (!button)
        return;
    button->SetBitmapLabel(LookupBitmap(locked ? "IDB_ZAMEKZ" : "IDB_ZAMEKO"));
    button->SetBitmapPressed(LookupBitmap(locked ? "IDB_ZAMEKZD" : "IDB_ZAMEKOD"));
}

void SendLockToggled(wxWindow* sender, wxWindowID id, bool locked)
{
    FlagPairData flags(locked, false);
    wxCommandEvent event(wxEVT_LOCK_TOGGLED, id);
    event.SetEventObject(sender);
    event.SetClientObject(&flags);
    sender->GetEventHandler()->ProcessEvent(event);
    event.SetClientObject(nullptr); // the record lives on the stack, not in the event
}
