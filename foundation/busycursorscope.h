#pragma once

// A busy cursor for the life of the object, unless one is shown already (nested work leaves
// the outer cursor alone) or there is no screen to show it on.
class BusyCursorScope {
public:
    BusyCursorScope();
    ~BusyCursorScope();
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;

private:
    bool m_started;
};
