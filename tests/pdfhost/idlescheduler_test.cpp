/*
 * Drives the scheduler tick by tick, with no clock: a call to Tick moves the count on by one and
 * returns the entries due, which the tests compare but don't call.
 */
#include "platform/pdfhost/idlescheduler.h"

#include <gtest/gtest.h>

namespace {

// Ticks() is read after Tick(), so the number recorded is that of the tick just run; client data
// is not compared.
std::vector<std::uint64_t> DueTicks(IdleScheduler& scheduler, HostCallback callback, int ticks)
{
    std::vector<std::uint64_t> due;
    for (int i = 0; i < ticks; ++i) {
        for (const IdleScheduler::Entry& entry : scheduler.Tick()) {
            if (entry.callback == callback) {
                due.push_back(scheduler.Ticks());
            }
        }
    }
    return due;
}

} // namespace

TEST(IdleScheduler, RunsEveryPeriodFromRegistration)
{
    IdleScheduler scheduler;
    scheduler.Tick();
    scheduler.Tick();
    scheduler.Register(HostCallback(1), nullptr, 5);
    scheduler.Register(HostCallback(2), nullptr, 1);
    EXPECT_EQ(scheduler.LongestPeriod(), 5);
    // Registered at tick 2 with period 5, it is due at 7 and 12; the 11 ticks run from 3 to 13,
    // short of 17.
    EXPECT_EQ(DueTicks(scheduler, HostCallback(1), 11), (std::vector<std::uint64_t>{7, 12}));
}

TEST(IdleScheduler, UnregisteredProcedureRunsNoMore)
{
    IdleScheduler scheduler;
    scheduler.Register(HostCallback(1), nullptr, 1);
    EXPECT_EQ(scheduler.Tick().size(), 1u);
    scheduler.Unregister(HostCallback(1), nullptr);
    EXPECT_TRUE(scheduler.Tick().empty());
    EXPECT_THROW(scheduler.Unregister(HostCallback(1), nullptr), HostError);
}

TEST(IdleScheduler, RefusesTwiceAndBadPeriods)
{
    IdleScheduler scheduler;
    int client = 0;
    scheduler.Register(HostCallback(1), nullptr, 5);
    EXPECT_THROW(scheduler.Register(HostCallback(1), nullptr, 5), HostError);
    EXPECT_NO_THROW(scheduler.Register(HostCallback(1), &client, 5)); // other client data
    EXPECT_THROW(scheduler.Register(HostCallback(3), nullptr, 0), HostError);
    // Callback and client data together identify an entry, and the refused calls add none.
    EXPECT_EQ(scheduler.Count(), 2u);
}
