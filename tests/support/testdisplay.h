#pragma once

#include <memory>

// Where a test process that opens windows draws them. Under CTest with the display pool
// (scripts/ctest-on-displays.sh) the process gets a display of its own; without it, GUI tests
// on one display take turns, since they share its pointer, keyboard focus and window stack.
class DisplayTurn {
public:
    virtual ~DisplayTurn() = default;
};

// Points DISPLAY at the display CTest allocated, or waits until no other test process holds
// the current display. The turn lasts as long as the returned object.
std::unique_ptr<DisplayTurn> TakeDisplay();
