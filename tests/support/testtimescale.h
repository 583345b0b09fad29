#pragma once

#include <chrono>

// Every time limit of the tests is a base for a quiet machine times one factor, which the test
// command works out from the build and the machine's load (scripts/test-time-scale.sh) and
// hands over in TROVANE_TEST_TIME_SCALE; 1 when it is not set. A limit only catches a hang.
double TestTimeScale();

// BASE times the factor, rounded up, never below a millisecond.
std::chrono::milliseconds ScaledTime(std::chrono::milliseconds base);
int ScaledMs(int baseMs);
