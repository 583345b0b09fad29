/*
 * Takes pictures of windows from the X server, stores them and measures their pixels. ShootWindow
 * first has the window paint and waits for a finished frame, then turns its client area into
 * screen coordinates for ShootScreenArea. That one returns an invalid image when it can't read the
 * display, which IsBlank counts as blank, so a failed shot doesn't pass for a drawn window.
 * KeepShot and CountPixels work on such an image, whose pixel (0, 0) is the client area's top left
 * corner.
 */
#include "tests/support/windowshot.h"

#include <cstdlib>
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtk/gtk.h>

#include <wx/filename.h>
#include <wx/window.h>

#include "tests/support/guiwait.h"

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

} // namespace

void WaitForDrawnFrame(wxWindow* window)
{
    Settle();
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    // A widget not yet realized has no frame clock; with none, or with the window hidden, there is
    // no frame to wait for.
    GdkFrameClock* clock = widget ? gtk_widget_get_frame_clock(widget) : nullptr;
    if (!clock || !window->IsShownOnScreen())
        return;
    bool painted = false;
    const auto ended = +[](GdkFrameClock*, gpointer done) { *static_cast<bool*>(done) = true; };
    // Connected before the frame is asked for, so that its end isn't missed. The handler writes to
    // a local variable and must be disconnected before this returns.
    const gulong frame = g_signal_connect(clock, "after-paint", G_CALLBACK(ended), &painted);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    WaitUntil([&painted] { return painted; }, "the window's next frame");
    g_signal_handler_disconnect(clock, frame);
    Settle();
}

// Read straight from the X server, through a connection of its own: what is on the screen
// now, not what a toolkit surface may still hold from an earlier frame.
wxImage ShootWindow(wxWindow* window)
{
    window->Update();
    WaitForDrawnFrame(window);
    return ShootScreenArea(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

wxImage ShootScreenArea(const wxRect& area)
{
    const wxSize size = area.GetSize();
    const wxPoint origin = area.GetPosition();
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || size.x <= 0 || size.y <= 0)
        return wxImage();
    XSync(display.get(), False);
    // The area must lie wholly on the screen: the X server answers a part outside it with an
    // error, not with a cut picture.
    std::unique_ptr<XImage, ImageDestroyer> shot(XGetImage(display.get(), DefaultRootWindow(display.get()), origin.x,
                                                           origin.y, static_cast<unsigned>(size.x),
                                                           static_cast<unsigned>(size.y), AllPlanes, ZPixmap));
    if (!shot)
        return wxImage();
    wxImage image(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            // The shifts fit the usual layout of 8 bits a colour with red highest: 0xC86432 gives
            // 200, 100, 50.
            image.SetRGB(x, y, static_cast<unsigned char>((pixel & shot->red_mask) >> 16),
                         static_cast<unsigned char>((pixel & shot->green_mask) >> 8),
                         static_cast<unsigned char>(pixel & shot->blue_mask));
        }
    }
    return image;
}

bool KeepShot(const wxImage& image, const wxString& name)
{
    // CTest runs discovered tests without the variable: the build's folder is the default.
    const char* variable = std::getenv("TROVANE_TEST_OUTPUT");
    const wxString folder = variable ? wxString(variable) : wxString(TROVANE_TEST_OUTPUT_DIR);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFileName file(folder, name);
    // A picture is a PNG file whether or not its name says so.
    if (file.GetExt().Lower() != "png")
        file.SetFullName(name + ".png");
    return image.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG);
}

int CountPixels(const wxImage& image, wxWindow* shot, wxWindow* control,
                const std::function<bool(int red, int green, int blue)>& test, int height)
{
    wxRect area = control->GetScreenRect();
    // From screen to shot coordinates: a control at (150, 230) in a window whose client area
    // starts at (100, 200) is looked for at (50, 30).
    area.Offset(-shot->ClientToScreen(wxPoint(0, 0)));
    if (height > 0)
        area.height = height;
    // A control partly outside the shot is counted only where the image has pixels.
    area.Intersect(wxRect(image.GetSize()));
    int count = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++count;
        }
    }
    return count;
}

bool IsBlank(const wxImage& image)
{
    if (!image.IsOk())
        return true;
    const unsigned char* data = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) * 3;
    // Three bytes a pixel, starting at the second one; an image of a single pixel is therefore
    // blank.
    for (size_t i = 3; i < bytes; i += 3) {
        if (data[i] != data[0] || data[i + 1] != data[1] || data[i + 2] != data[2])
            return false;
    }
    return true;
}
