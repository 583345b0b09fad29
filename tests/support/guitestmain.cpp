// Entry point of test suites that open windows: the toolkit is initialised once,
// and modal loops run inside the tests themselves.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

// The toolkit and the system libraries under it keep allocations for the life of the
// process; they are not ours to free. Built in, so that test discovery sees them too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\n"
           "leak:libgio-2.0\nleak:libfontconfig\nleak:libpango\nleak:libcairo\n"
           "leak:libharfbuzz\nleak:libX11\nleak:libdbus\nleak:libatk\nleak:libatspi\n"
           "leak:libwx_gtk3u_core\nleak:libwx_baseu\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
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
