// Entry point of test suites that open windows: the toolkit is initialised once,
// and modal loops run inside the tests themselves.
#include <optional>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include "tests/support/testdisplay.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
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
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
