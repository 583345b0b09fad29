#include "foundation/busycursorscope.h"

#include <wx/app.h>
#include <wx/utils.h>

BusyCursorScope::BusyCursorScope() : m_started(wxTheApp && wxTheApp->IsGUI() && !wxIsBusy())
{
    if (m_started)
        wxBeginBusyCursor();
}

BusyCursorScope::~BusyCursorScope()
{
    if (m_started)
        wxEndBusyCursor();
}
