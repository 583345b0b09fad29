#pragma once

// GUI thread. A control, or a window of controls, that holds what the user typed until the
// keyboard leaves it. A command that reads or replaces the job takes the typed value first,
// through the window that has the keyboard or one of its parents.
class TypedValue {
public:
    // Takes the typed text as the value, as leaving the field does. False when it was refused.
    virtual bool TakeTypedValue() = 0;

protected:
    ~TypedValue() = default;
};
