#pragma once

// What the engine needs of the sheet navigation bar: the sheet number the user typed into
// its field (the command that goes to that sheet takes it when it names a sheet).
class SheetNavigation {
public:
    virtual ~SheetNavigation() = default;

    virtual int GetCurrentSheet() const = 0;
};
