#include "widgets/closekey.h"

#include <wx/event.h>
#include <wx/toplevel.h>

bool IsCloseWindowKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT;
}

void CloseOnCloseWindowKey(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_CHAR_HOOK, [&window](wxKeyEvent& event) {
        if (IsCloseWindowKey(event))
            window.Close();
        else
            event.Skip();
    });
}
