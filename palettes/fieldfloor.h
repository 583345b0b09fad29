#pragma once

class SpinText;
class wxImpoController;

// A count or a scale below its floor means nothing: such a typed value goes no further, and
// the field shows the imposition's value again.
void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller);
// Nor does a value above the ceiling, which the ceiling itself is not.
void RefuseAbove(SpinText& field, double ceiling, wxImpoController& controller);
