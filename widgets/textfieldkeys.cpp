#include "widgets/textfieldkeys.h"

#include <memory>
#include <utility>
#include <vector>

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace {

// The toolkit looks for a key's shortcut from the focused window up and takes the first table
// that holds it; a field's own table that holds the editing keys under a command nobody
// answers ends that search at the field, and the key then goes to the field's own editing.
wxAcceleratorTable EditingKeys()
{
    const std::vector<wxAcceleratorEntry> entries{
        {wxACCEL_CTRL, 'A', wxID_NONE},        {wxACCEL_CTRL, 'C', wxID_NONE},
        {wxACCEL_CTRL, 'X', wxID_NONE},        {wxACCEL_CTRL, 'V', wxID_NONE},
        {wxACCEL_NORMAL, WXK_HOME, wxID_NONE}, {wxACCEL_NORMAL, WXK_END, wxID_NONE},
        {wxACCEL_SHIFT, WXK_HOME, wxID_NONE},  {wxACCEL_SHIFT, WXK_END, wxID_NONE},
        {wxACCEL_NORMAL, WXK_DELETE, wxID_NONE}, {wxACCEL_NORMAL, WXK_BACK, wxID_NONE},
        {wxACCEL_NORMAL, WXK_LEFT, wxID_NONE}, {wxACCEL_NORMAL, WXK_RIGHT, wxID_NONE},
        {wxACCEL_NORMAL, WXK_UP, wxID_NONE},   {wxACCEL_NORMAL, WXK_DOWN, wxID_NONE}};
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// The command of an editing key reaches nobody, not even a handler of every command above.
void Unanswered(wxCommandEvent& event)
{
    event.StopPropagation();
    event.Skip();
}

void GiveEditingKeys(wxWindow& field)
{
    if (field.GetAcceleratorTable()->IsOk())
        return;
    field.SetAcceleratorTable(EditingKeys());
    field.Bind(wxEVT_MENU, &Unanswered, wxID_NONE);
    field.Bind(wxEVT_BUTTON, &Unanswered, wxID_NONE);
}

// A key reaches the window's hook before any shortcut is looked for: the field that has the
// keyboard gets its table in time for its first key.
void OnKey(wxKeyEvent& event)
{
    event.Skip();
    auto* field = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* entry = dynamic_cast<wxTextEntry*>(field);
    if (field && entry && entry->IsEditable())
        GiveEditingKeys(*field);
}

} // namespace

void KeepTextKeysInFields(wxWindow& window)
{
    window.Bind(wxEVT_CHAR_HOOK, &OnKey);
}

// The toolkit handles the click as ever (a double or triple click still selects a word or the
// line); once it has let go, the text is selected unless the click dragged over a part of it.
// The selection waits for the program's next rest; on a busy machine the keys typed next come
// first, and the first of them makes the selection before the field takes it, so that they
// replace the text as they do on a quiet machine: typed "2" went to the click's place in
// "1 of 2", and a selection made at the rest after "9" replaced it with the next key ("92"
// became "2"). Another click before the rest leaves the field as the user has it.
void SelectAllOnClickIn(wxTextCtrl& field)
{
    struct Click {
        bool bringing = false; // the press gave the field the keyboard
        bool due = false;      // the selection waits for the program's rest or a key
    };
    auto click = std::make_shared<Click>();
    const auto selectIfDue = [&field, click] {
        if (!std::exchange(click->due, false))
            return;
        long from = 0;
        long to = 0;
        field.GetSelection(&from, &to);
        if (from == to && wxWindow::FindFocus() == &field)
            field.SelectAll();
    };
    field.Bind(wxEVT_LEFT_DOWN, [&field, click](wxMouseEvent& event) {
        event.Skip();
        click->due = false;
        click->bringing = wxWindow::FindFocus() != &field;
    });
    field.Bind(wxEVT_KEY_DOWN, [selectIfDue](wxKeyEvent& event) {
        event.Skip();
        selectIfDue();
    });
    field.Bind(wxEVT_LEFT_UP, [&field, click, selectIfDue](wxMouseEvent& event) {
        event.Skip();
        if (!std::exchange(click->bringing, false))
            return;
        click->due = true;
        field.CallAfter(selectIfDue);
    });
}
