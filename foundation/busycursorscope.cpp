#include "foundation/busycursorscope.h"

#include <wx/app.h>
#include <wx/utils.h>

// Asked of the console application object: the one running may be a console one.
BusyCursorScope::BusyCursorScope()
    : m_started(wxAppConsole::GetInstance() && wxAppConsole::GetInstance()->IsGUI() && !wxIsBusy())
{
    if (m_started)
        wxBeginBusyCursor();
}

BusyCursorScope::~BusyCursorScope()
{
    if (m_started)
        wxEndBusyCursor();
}
