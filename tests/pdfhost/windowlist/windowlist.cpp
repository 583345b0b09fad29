// Lists the windows shown on the X display for the host program's end-to-end scripts, one
// line each: "ID TOP LEFT WIDTH HEIGHT OVERRIDE" (OVERRIDE is "yes" for pop-ups such as menus
// and lists, else "no"), for the viewable top-level windows wider than 20 pixels, top of the
// stack first, placed by the outer corner of their border as xwininfo places them. One
// connection for the whole list: a tool run per window costs a connection each, which a busy
// display answers slowly.
// With --keyboard it prints only the top-level window that holds the keyboard, or "none".
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <string>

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

// The child of the root window that holds the keyboard focus (the toolkit gives it to a
// window of its own inside a top-level one), or 0 when the root or nothing has it.
Window KeyboardTopLevel(Display* display, Window rootWindow)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != None && focus != PointerRoot && focus != rootWindow) {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &list, &count))
            return 0;
        const std::unique_ptr<Window, XFreeDeleter> children(list);
        if (parent == rootWindow)
            return focus;
        focus = parent;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "windowlist: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window rootWindow = DefaultRootWindow(display.get());
    if (argc > 1 && std::string(argv[1]) == "--keyboard") {
        if (const Window top = KeyboardTopLevel(display.get(), rootWindow))
            std::printf("0x%lx\n", top);
        else
            std::printf("none\n");
        return 0;
    }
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
