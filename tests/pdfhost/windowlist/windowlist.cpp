// Lists the windows shown on the X display for the host program's end-to-end scripts, one
// line each: "ID TOP LEFT WIDTH HEIGHT OVERRIDE" (OVERRIDE is "yes" for pop-ups such as menus
// and lists, else "no"), for the viewable top-level windows wider than 20 pixels, top of the
// stack first, placed by the outer corner of their border as xwininfo places them. One
// connection for the whole list: a tool run per window costs a connection each, which a busy
// display answers slowly.
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

struct XFreeDeleter {
    void operator()(Window* children) const { XFree(children); }
};

// A window that goes between the query and the look at it raises an error: it is simply
// not listed.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main()
{
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "windowlist: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window rootWindow = DefaultRootWindow(display.get());
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display.get(), rootWindow, &root, &parent, &list, &count))
        return 1;
    const std::unique_ptr<Window, XFreeDeleter> children(list);
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display.get(), list[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable || attributes.width <= 20)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display.get(), list[i], rootWindow, 0, 0, &x, &y, &child);
        const int border = attributes.border_width;
        std::printf("0x%lx %d %d %d %d %s\n", list[i], y - border, x - border, attributes.width,
                    attributes.height, attributes.override_redirect ? "yes" : "no");
    }
    return 0;
}
