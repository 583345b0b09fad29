#pragma once

#include <functional>

#include <wx/string.h>

class SpinText;
class wxImpoController;

// A count or a scale below its floor means nothing: such a typed value goes no further, and
// the field shows the imposition's value again.
void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller);
// Nor does a value above the ceiling, which the ceiling itself is not; a box says why, in the
// text of messageKey with the ceiling for %max.
void RefuseAbove(SpinText& field, double ceiling, const char* messageKey, wxImpoController& controller);
// A value that refused answers true for goes no further either, and a box shows the text.
void RefuseSaying(SpinText& field, std::function<bool(double)> refused, const wxString& text,
                  wxImpoController& controller);
