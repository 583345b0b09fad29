// Entry point of test suites that open windows: the toolkit is initialised once, and every test
// runs inside the application's main loop, as the program's own windows do, so that the modal
// and temporary loops of dialogs nest in a loop that runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <glib.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdisplay.h"
#include "tests/support/testwatchdog.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        // A test closing its last window must not end the loop the next tests run in.
        SetExitOnFrameDelete(false);
        return true;
    }

    // The tests run from the main loop's first turn; the loop ends when they have.
    int OnRun() override
    {
        CallAfter([this] {
            m_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        wxApp::OnRun();
        return m_result;
    }

private:
    int m_result = 1;
};

// A whole suite runs in one process: what a test leaves behind must not reach the next one.
// Each test counts its own abandoned dialogs. An action it left waiting for a dialog that
// never came fails it and is forgotten; a window it left goes, its deletion run now; a loop it
// left marked as running fails it, and the main loop is the running one again.
class EndEachTestsWindows : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { ResetAbandonedModalCount(); }

    // Runs before the result printer's, so a failure is reported with the test.
    void OnTestEnd(const testing::TestInfo& test) override
    {
        CancelModalActions();
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        Settle();
        if (!wxTopLevelWindows.IsEmpty())
            fprintf(stderr, "%s.%s: windows outlived the test\n", test.test_suite_name(), test.name());
        wxEventLoopBase* const main = wxTheApp->GetMainLoop();
        if (wxEventLoopBase::GetActive() != main) {
            ADD_FAILURE() << "an event loop other than the main loop was left running";
            wxEventLoopBase::SetActive(main);
        }
    }
};

// A critical report of the toolkit is a fault of what the running test drove (a control
// squeezed under its minimum, a size below nothing): it fails that test, and is printed as
// before.
GLogWriterOutput FailTestOnCritical(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if ((level & G_LOG_LEVEL_CRITICAL) && testing::UnitTest::GetInstance()->current_test_info()) {
        const char* message = "";
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
                message = static_cast<const char*>(fields[i].value);
        }
        ADD_FAILURE() << "the toolkit reported a critical error: " << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    g_log_set_writer_func(FailTestOnCritical, nullptr, nullptr);
    // Listing the tests runs none: it needs neither the toolkit nor a display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // The desktop's list of recent files, which the toolkit's file history writes for every job
    // a test opens or saves, is the process's own: shared by the suites run side by side, each
    // write had every other process read the whole list again, and a busy machine's dialogs
    // waited on it.
    const TempDir desktopData;
    setenv("XDG_DATA_HOME", desktopData.Path().c_str(), 1);
    // Without the test command's pool of displays, the turn on a shared display may take as
    // long as the other suites on it: the watchdog starts once the turn has come.
    const DisplayTurn display;
    testing::UnitTest::GetInstance()->listeners().Append(new EndEachTestsWindows); // gtest owns it
    // Appended after the clean-up of each test, and so told of a test's end before it: the
    // clean-up is watched, and named, as a phase of its own.
    TestWatchdog watchdog;
    watchdog.Enter("the toolkit's start");
    wxApp::SetInstance(new TestApp); // the toolkit owns and deletes the instance
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 2;
    }
    const int result = wxTheApp->OnRun();
    watchdog.Enter("the toolkit's shutdown");
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
