#pragma once

class SpinText;
class wxImpoController;

// A count or a scale below its floor means nothing: such a typed value goes no further, and
// the field shows the imposition's value again.
void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller);
