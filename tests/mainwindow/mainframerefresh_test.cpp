/*
 * Checks that a change reported to the controller reaches the main frame's page windows as exactly
 * one refresh, and that a call with neither flag set and hint 0 does not reach them.
 */
#include <gtest/gtest.h>

#include "app/impocontroller.h"
#include "mainwindow/mainframe.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/countingpagewindow.h"

namespace {

using MainFrameRefreshTest = MainFrameFixture;

// One change is one notice: the page windows follow it once, whatever it says changed.
TEST_F(MainFrameRefreshTest, OneChangeRefreshesThePageWindowsOnce)
{
    Start();
    auto* pages = new CountingPageWindow(&Frame(), &Controller());
    struct Case {
        bool recalculate;
        bool refreshPalettes;
        int hint;
    };
    const Case cases[] = {{true, true, 0}, {true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        // Zeroed for each case, so that the count below belongs to this call alone and is no
        // running total.
        pages->refreshes = 0;
        Controller().Changed(c.recalculate, c.refreshPalettes, c.hint);
        EXPECT_EQ(pages->refreshes, 1) << c.recalculate << c.refreshPalettes << c.hint;
    }
    pages->refreshes = 0;
    Controller().Changed(false, false, 0);
    EXPECT_EQ(pages->refreshes, 0);
    pages->Destroy();
}

} // namespace
