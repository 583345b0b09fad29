#pragma once

#include <functional>

// Lets the display and the toolkit's pending work run until done() holds or the time
// limit has passed; answers done() at the end. For tests that go through the X server.
bool YieldUntil(const std::function<bool()>& done, int timeLimitMs = 2000);
