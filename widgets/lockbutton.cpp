#include "widgets/lockbutton.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/weakref.h>

#include "foundation/refreshhint.h"
#include "widgets/imagelookup.h"

wxDEFINE_EVENT(wxEVT_LOCK_TOGGLED, wxCommandEvent);

namespace {

// A click leaves the keyboard focus where the user works. The toolkit draws a focused
// button's focus ring inside its picture once a key has been pressed, and on a twelve-pixel
// padlock the ring read as a ghost of the other padlock after an undo by the keyboard. Reached
// by the keyboard, the button keeps the focus and shows the ring as a focused button does.
void KeepFocusOffOnClick(wxBitmapButton* button)
{
    auto before = std::make_shared<wxWeakRef<wxWindow>>();
    button->Bind(wxEVT_LEFT_DOWN, [before](wxMouseEvent& event) {
        *before = wxWindow::FindFocus();
        event.Skip();
    });
    button->Bind(wxEVT_LEFT_UP, [before](wxMouseEvent& event) {
        *before = nullptr;
        event.Skip();
    });
    button->Bind(wxEVT_SET_FOCUS, [button, before](wxFocusEvent& event) {
        event.Skip();
        wxWeakRef<wxWindow> previous = *before;
        *before = nullptr;
        if (!previous || previous == button)
            return;
        button->CallAfter([previous] {
            if (previous)
                previous->SetFocus();
        });
    });
}

} // namespace

wxBitmapButton* CreateLockButton(wxWindow* parent, wxWindowID id)
{
    const wxBitmap open = LookupBitmap("IDB_ZAMEKO");
    auto* button = new wxBitmapButton(parent, id, open, wxDefaultPosition, open.GetSize(), wxBORDER_NONE,
                                      wxDefaultValidator, "button");
    KeepFocusOffOnClick(button);
    return button;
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
