// Entry point of test suites that open windows: the toolkit is initialised once,
// and modal loops run inside the tests themselves.
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include "tests/support/guiwait.h"
#include "tests/support/testdisplay.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A whole suite runs in one process: what a test leaves behind must not reach the next one.
// Windows it left go, their deletion run now; a loop it left marked as running, which its
// fixture has freed, is no longer taken for the program's loop.
class EndEachTestsWindows : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& test) override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        Settle();
        if (!wxTopLevelWindows.IsEmpty())
            fprintf(stderr, "%s.%s: windows outlived the test\n", test.test_suite_name(), test.name());
        if (wxEventLoopBase::GetActive()) {
            fprintf(stderr, "%s.%s: an event loop outlived the test\n", test.test_suite_name(), test.name());
            wxEventLoopBase::SetActive(nullptr);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests opens no window, so it waits for no display.
    std::optional<DisplayTurn> display;
    if (!testing::GTEST_FLAG(list_tests))
        display.emplace();
    wxApp::SetInstance(new TestApp); // the toolkit owns and deletes the instance
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 2;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new EndEachTestsWindows); // gtest owns it
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
