/*
 * Builds the environment a main-window test runs in and takes the frame through its life. Setting
 * up lays out folders under a temporary directory, writes their paths into settings of the test's
 * own and restarts the host bridge; only then can the frame be created and started. The frame
 * pointer is the shared state: it is null until Create runs, and tear-down destroys the frame
 * through it unless a test has cleared it. The other helpers write settings, wait for a frame of
 * the window's clock and photograph windows.
 */
#include "tests/mainwindow/mainframefixture.h"

#include <filesystem>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "host/hostbridge.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowfactory.h"
#include "tests/support/windowshot.h"

namespace fs = std::filesystem;

void MainFrameFixture::SetUp()
{
    fs::create_directories(m_dir.File("program"));
    fs::create_directories(m_dir.File("data"));
    fs::copy_file(fs::path(TROVANE_SOURCE_DIR) / "resources" / "TrovaneEN.lng", m_dir.File("program/TrovaneEN.lng"));
    fs::copy_file(fs::path(TROVANE_HELP_BOOK), m_dir.File("program/TrovaneEN.htb"));
    // The location is set before the settings are opened, so that the two paths written next land
    // in the test's own folder.
    SetSettingsLocation(SettingsLocationInFolder(m_dir.FileWx("settings")));
    auto settings = OpenSettings();
    // Both paths are stored with a trailing slash, the form DataFolder returns too, so a file name
    // can be appended directly.
    settings->Write("/Path/Program Path", m_dir.FileWx("program") + "/");
    settings->Write("/Path/Data Path", m_dir.FileWx("data") + "/");
    settings->Flush();
    HostBridge::Shutdown();
    HostBridge::Start();
    HostBridge::SetStopped(false);
}

void MainFrameFixture::TearDown()
{
    // The frame goes before the bridge does. Where a test let the toolkit close the window and
    // cleared m_frame, this call does nothing.
    DestroyFrame();
    HostBridge::Shutdown();
}

void MainFrameFixture::Create()
{
    MainWindowFactory factory;
    wxString program;
    wxString problem;
    ASSERT_TRUE(factory.ReadProgramPath(program, problem)) << problem;
    m_frame = static_cast<MainFrame*>(factory.CreateMainFrame(program));
}

void MainFrameFixture::Start()
{
    Create();
    m_frame->LoadState();
    m_frame->Show();
    m_frame->EndStartup();
    m_frame->DestroyStartupDialog();
    m_frame->ForgetStartupDialog();
    m_frame->FinishStartup();
    Settle();
}

void MainFrameFixture::DestroyFrame()
{
    if (!m_frame)
        return;
    // The toolkit may put off the deletion of a top-level window until it is idle: the pointer is
    // dropped at once, and Settle gives the deletion its chance to run.
    m_frame->Destroy();
    m_frame = nullptr;
    Settle();
}

bool MainFrameFixture::LaidOutInNextFrame()
{
    Settle();
    auto* window = GTK_WIDGET(m_frame->GetHandle());
    // GTK gives a widget a frame clock only once it is realized; without one there is no frame to
    // wait for.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
    if (!clock)
        return false;
    int layouts = 0;
    bool painted = false;
    // The unary plus makes plain function pointers of the lambdas, as G_CALLBACK needs. They can
    // capture nothing, so the results travel through the user-data argument.
    const auto counted = +[](GtkWidget*, GdkRectangle*, gpointer count) { ++*static_cast<int*>(count); };
    const auto ended = +[](GdkFrameClock*, gpointer done) { *static_cast<bool*>(done) = true; };
    const gulong allocated = g_signal_connect(window, "size-allocate", G_CALLBACK(counted), &layouts);
    const gulong frame = g_signal_connect(clock, "after-paint", G_CALLBACK(ended), &painted);
    // An idle clock need not run a frame by itself, and the wait below ends only on the
    // after-paint signal.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    WaitUntil([&painted] { return painted; }, "the window's next frame");
    // Both handlers write into locals of this function and must be disconnected before it returns.
    g_signal_handler_disconnect(clock, frame);
    g_signal_handler_disconnect(window, allocated);
    return layouts > 0;
}

wxImpoController& MainFrameFixture::Controller()
{
    return m_frame->GetController();
}

wxString MainFrameFixture::DataFolder() const
{
    return m_dir.FileWx("data") + "/";
}

void MainFrameFixture::WriteSetting(const wxString& key, const wxString& value)
{
    auto settings = OpenSettings();
    settings->Write(key, value);
    settings->Flush();
}

void MainFrameFixture::WriteSetting(const wxString& key, long value)
{
    auto settings = OpenSettings();
    settings->Write(key, value);
    settings->Flush();
}

wxImage MainFrameFixture::Photograph(wxWindow& window, const wxString& name)
{
    window.Update();
    // A tooltip where the pointer rests would be photographed over the window. The pointer
    // comes back afterwards: without a window manager the keyboard follows it.
    const wxPoint pointer = MovePointerAway();
    WaitForDrawnFrame(&window);
    // Read from the X server: the toolkit's screen device answers a second reading with the
    // first one's pixels.
    const wxImage image = ShootScreenArea(window.GetScreenRect());
    MovePointerTo(pointer);
    // These checks are EXPECTs because a fatal assertion needs a function returning void; the
    // image is returned even when one fails.
    EXPECT_TRUE(KeepShot(image, name));
    // What is kept shows the window: all of it, drawn.
    EXPECT_EQ(image.GetSize(), window.GetSize()) << name;
    EXPECT_FALSE(IsBlank(image)) << name << " shows one colour only";
    return image;
}
