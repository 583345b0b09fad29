// Entry point of the test suites that open no window: gtest's own, with the watchdog that names
// a test that hangs.
#include <gtest/gtest.h>

#include "tests/support/testwatchdog.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const TestWatchdog watchdog;
    return RUN_ALL_TESTS();
}
