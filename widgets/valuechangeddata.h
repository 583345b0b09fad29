#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>

// A numeric control's value was changed by the user; the client object is a ValueChangedData.
wxDECLARE_EVENT(wxEVT_VALUE_CHANGED, wxCommandEvent);

// Owned by the sending control and reused for each of its events; receivers read it
// during the event only. A sender that sets echo reads the value back afterwards, as a
// receiver may store a corrected value in it.
class ValueChangedData : public wxClientData {
public:
    double value = 0.0;
    bool valid = true;
    bool echo = false;
};
