#pragma once

// Where a test process that opens windows draws them. Under CTest with the display pool
// (scripts/ctest-on-displays.sh) the process gets a display of its own; without it, GUI tests
// on one display take turns, since they share its pointer, keyboard focus and window stack.
// Made at start, the turn lasts as long as the object.
class DisplayTurn {
public:
    // Points DISPLAY at the display CTest allocated, or waits until no other test process
    // holds the current display.
    DisplayTurn();
    ~DisplayTurn();
    DisplayTurn(const DisplayTurn&) = delete;
    DisplayTurn& operator=(const DisplayTurn&) = delete;

private:
    int m_lock = -1; // held only without an allocated display
};
