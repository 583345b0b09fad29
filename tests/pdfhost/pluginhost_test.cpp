/*
 * Each test starts with a fresh host and takes it through Load, Init and, where needed, a launch
 * click and Unload, against the library named by TEST_PLUGIN. What the plug-in did is read back
 * from the host's own menu, toolbar and registration state. Environment variables set before those
 * calls choose how the plug-in misbehaves.
 */
#include "platform/pdfhost/pluginhost.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Loads the recording test plug-in into this process.
class PluginHostTest : public ::testing::Test {
protected:
    // The variables belong to the process, so one left set would change the handshake or init of
    // later tests.
    void TearDown() override
    {
        unsetenv("TESTPLUGIN_VERSION");
        unsetenv("TESTPLUGIN_INIT_FAILS");
    }

    wxString TextOf(MenuItem item) { return host.View().Menus().ItemData(item).title; }

    HostLog log;
    // Must stand after log, which it takes by reference: members are built in order of
    // declaration.
    PluginHost host{log};
};

} // namespace

TEST_F(PluginHostTest, InitFillsTheMenusAndTheToolbar)
{
    ASSERT_TRUE(host.Load(TEST_PLUGIN));
    EXPECT_EQ(host.ExtensionName(), "Test:Plug-in");
    ASSERT_TRUE(host.Init());
    const HostMenus& menus = host.View().Menus();
    for (const char* menu : {"Extensions", "UsingExtensions", "AboutExtensions"}) {
        EXPECT_EQ(menus.ItemsOf(menu).size(), 1u) << menu;
    }
    const MenuItem launch = menus.ItemsOf("Extensions").front();
    EXPECT_EQ(TextOf(launch), "&Test Plug-in");
    EXPECT_TRUE(menus.ItemData(launch).procs.computeEnabled);
    EXPECT_EQ(menus.AcquiredCount(), 0);

    const HostToolbar& toolbar = host.View().ToolbarState();
    ASSERT_EQ(toolbar.Placed().size(), 2u);
    const HostToolbar::Button& button = toolbar.ButtonData(toolbar.Placed()[0]);
    EXPECT_EQ(host.Core().TextOfAtom(button.name), "Test:Launch");
    EXPECT_EQ(button.label, "Test plug-in");
    EXPECT_EQ(button.labelPriority, 300);
    EXPECT_EQ(host.Core().TextOfAtom(toolbar.ButtonData(toolbar.Placed()[1]).name), "endToolsGroup");
}

TEST_F(PluginHostTest, LaunchRegistersAndUnloadWithdrawsEverything)
{
    ASSERT_TRUE(host.Load(TEST_PLUGIN));
    ASSERT_TRUE(host.Init());
    ASSERT_TRUE(host.View().ClickLaunchItem(host.Extension()));
    EXPECT_TRUE(host.View().IsIdleRegistered());
    // One idle procedure and five notifications make the six.
    EXPECT_EQ(host.View().RegisteredBy(host.Extension()).size(), 6u);
    host.View().ClickLaunchItem(host.Extension()); // running: brings the viewer to front
    EXPECT_EQ(host.View().BroughtToFrontCount(), 1);
    host.Unload();
    EXPECT_TRUE(host.View().RegisteredBy(host.Extension()).empty());
}

TEST_F(PluginHostTest, RefusesAnotherHandshakeVersion)
{
    // The plug-in parses this with base 0 and reports 65536 as its version.
    setenv("TESTPLUGIN_VERSION", "0x10000", 1);
    EXPECT_FALSE(host.Load(TEST_PLUGIN));
}

TEST_F(PluginHostTest, ReportsAFailedInit)
{
    setenv("TESTPLUGIN_INIT_FAILS", "1", 1);
    // Load still succeeds, as the plug-in reads the variable only at the end of its init callback.
    ASSERT_TRUE(host.Load(TEST_PLUGIN));
    EXPECT_FALSE(host.Init());
}

TEST_F(PluginHostTest, MissingLibraryIsAnError)
{
    EXPECT_FALSE(host.Load("/nonexistent/Trovane.api"));
}
