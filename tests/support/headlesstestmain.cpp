// Entry point of the test suites that open no window: gtest's own, with the watchdog that names
// a test, or a phase of the process around the tests, that hangs.
#include <gtest/gtest.h>

#include "tests/support/testwatchdog.h"

int main(int argc, char** argv)
{
    const TestWatchdog watchdog; // first: the whole process is watched
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
