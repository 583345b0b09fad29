#include "host/hostbridge.h"

#include <gtest/gtest.h>

namespace {

TEST(HostBridgeBusy, OnlyOneModalActionAtATime)
{
    ASSERT_TRUE(HostBridge::EnterBusy());
    EXPECT_TRUE(HostBridge::IsCommandGateSet());
    EXPECT_FALSE(HostBridge::EnterBusy()); // a second box is refused, the gate stays shut
    EXPECT_TRUE(HostBridge::IsCommandGateSet());
    HostBridge::LeaveBusy();
    EXPECT_FALSE(HostBridge::IsCommandGateSet());

    // Once left, the busy state can be entered again.
    ASSERT_TRUE(HostBridge::EnterBusy());
    HostBridge::LeaveBusy();
}

} // namespace
