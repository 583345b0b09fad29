/*
 * Checks the atoms and callbacks of HostCore: equal text yields an equal atom, and a callback runs
 * just through the call that fits its kind until it is destroyed.
 */
#include "platform/pdfhost/hostcore.h"

#include <gtest/gtest.h>

namespace {

int g_calls = 0;
void CountCall(void*) { ++g_calls; }
bool Yes() { return true; }

} // namespace

TEST(HostCore, SameTextGivesSameAtom)
{
    HostCore core;
    const Atom first = core.AtomFromText("VRDL:Trovane");
    EXPECT_EQ(first, core.AtomFromText("VRDL:Trovane"));
    EXPECT_NE(first, core.AtomFromText("endToolsGroup"));
    EXPECT_EQ(core.TextOfAtom(first), "VRDL:Trovane");
    EXPECT_THROW(core.TextOfAtom(Atom()), HostError);
}

TEST(HostCore, CallsOnlyTheKindOfProcedureItWraps)
{
    HostCore core;
    const HostCallback execute = core.CreateCallback(1, ClientProc(CountCall));
    // The counter is global and other tests may have raised it, so it starts from zero here.
    g_calls = 0;
    core.CallClientProc(execute, nullptr);
    EXPECT_EQ(g_calls, 1);
    EXPECT_THROW(core.CallPluginProc(execute), HostError);
    // The result of the wrapped procedure comes back through the call.
    EXPECT_TRUE(core.CallPluginProc(core.CreateCallback(1, PluginProc(Yes))));
}

TEST(HostCore, DestroyedCallbackIsGone)
{
    HostCore core;
    const HostCallback callback = core.CreateCallback(7, ClientProc(CountCall));
    EXPECT_EQ(core.OwnerOf(callback), 7u);
    core.DestroyCallback(callback);
    EXPECT_EQ(core.LiveCallbackCount(), 0u);
    // A destroyed handle is refused by a second destroy as well as by a call, and a null procedure
    // never gets a handle.
    EXPECT_THROW(core.DestroyCallback(callback), HostError);
    EXPECT_THROW(core.CallClientProc(callback, nullptr), HostError);
    EXPECT_THROW(core.CreateCallback(1, ClientProc(nullptr)), HostError);
}
