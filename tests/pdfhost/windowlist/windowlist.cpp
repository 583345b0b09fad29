// Lists the windows shown on the X display for the host program's end-to-end scripts, one
// line each: "ID TOP LEFT WIDTH HEIGHT OVERRIDE" (OVERRIDE is "yes" for pop-ups such as menus
// and lists, else "no"), for the viewable top-level windows wider than 20 pixels, top of the
// stack first, placed by the outer corner of their border as xwininfo places them. One
// connection for the whole list: a tool run per window costs a connection each, which a busy
// display answers slowly.
// With --keyboard it prints only the top-level window that holds the keyboard, or "none".
//
// It also waits, looking ten times a second over its one connection: a script that looked
// itself started a process or two a look, which on a loaded machine cost more than the wait.
//   --wait-titled TITLE [--ending END]  a shown window whose title starts with TITLE (and ends
//                                       with END): prints its id
//   --wait-untitled TITLE               no shown window's title starts with TITLE
//   --wait-gone ID                      the window ID is not shown
// each with --seconds N (the limit) and, optionally, --while PID (the wait ends when that
// process has ended). Exit status: 0 came, 3 the process ended first, 4 the limit passed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

// A window that goes between the query and the look at it raises an error: it is simply
// not listed.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

struct Shown {
    Window id = 0;
    int top = 0, left = 0, width = 0, height = 0;
    bool overrideRedirect = false;
};

// The viewable top-level windows wider than 20 pixels, top of the stack first.
std::vector<Shown> ShownWindows(Display* display, Window rootWindow)
{
    std::vector<Shown> shown;
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, rootWindow, &root, &parent, &list, &count))
        return shown;
    const std::unique_ptr<Window, XFreeDeleter> children(list);
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, list[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable || attributes.width <= 20)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, list[i], rootWindow, 0, 0, &x, &y, &child);
        const int border = attributes.border_width;
        shown.push_back({list[i], y - border, x - border, attributes.width, attributes.height,
                         attributes.override_redirect != 0});
    }
    return shown;
}

// The window's title as the toolkit sets it: the UTF-8 one, else the old one.
std::string Title(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        const std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (type == utf8 && format == 8)
            return std::string(reinterpret_cast<char*>(data), items);
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const std::unique_ptr<char, XFreeDeleter> owned(name);
        return name;
    }
    return {};
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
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

struct Wait {
    std::string mode, subject, ending;
    double seconds = 0;
    pid_t whilePid = 0;
};

// One look: true when the wait is over, with the window found in *found.
bool Came(Display* display, Window rootWindow, const Wait& wait, Window* found)
{
    const std::vector<Shown> shown = ShownWindows(display, rootWindow);
    if (wait.mode == "--wait-gone") {
        const Window id = std::strtoul(wait.subject.c_str(), nullptr, 0);
        for (const Shown& window : shown)
            if (window.id == id)
                return false;
        return true;
    }
    for (const Shown& window : shown) {
        const std::string title = Title(display, window.id);
        if (StartsWith(title, wait.subject) && EndsWith(title, wait.ending)) {
            *found = window.id;
            return wait.mode == "--wait-titled";
        }
    }
    return wait.mode == "--wait-untitled";
}

// Whether the process PID still runs, read from its state: a signal's test also answers yes
// for a process that has ended and that its parent has not collected yet.
bool StillRuns(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The state follows the program's name, which stands in parentheses and may hold spaces.
    const std::string::size_type close = line.rfind(") ");
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

int RunWait(Display* display, Window rootWindow, const Wait& wait)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait.seconds));
    while (true) {
        Window found = 0;
        if (Came(display, rootWindow, wait, &found)) {
            if (found)
                std::printf("0x%lx\n", found);
            return 0;
        }
        if (wait.whilePid > 0 && !StillRuns(wait.whilePid))
            return 3;
        if (Clock::now() >= end)
            return 4;
        usleep(100 * 1000);
    }
}

// The wait the arguments ask for; false, with a message, when they ask for none that is known.
bool ParseWait(int argc, char** argv, Wait* wait)
{
    wait->mode = argv[1];
    wait->subject = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--ending")
            wait->ending = argv[i + 1];
        else if (option == "--seconds")
            wait->seconds = std::atof(argv[i + 1]);
        else if (option == "--while")
            wait->whilePid = static_cast<pid_t>(std::atol(argv[i + 1]));
        else
            return false;
    }
    return argc % 2 == 1 && wait->seconds > 0 &&
           (wait->mode == "--wait-titled" || wait->mode == "--wait-untitled" || wait->mode == "--wait-gone");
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
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--keyboard") {
        if (const Window top = KeyboardTopLevel(display.get(), rootWindow))
            std::printf("0x%lx\n", top);
        else
            std::printf("none\n");
        return 0;
    }
    if (StartsWith(first, "--wait")) {
        Wait wait;
        if (argc < 3 || !ParseWait(argc, argv, &wait)) {
            std::fprintf(stderr, "windowlist: usage: %s --wait-titled|--wait-untitled|--wait-gone SUBJECT "
                                 "[--ending END] --seconds N [--while PID]\n", argv[0]);
            return 2;
        }
        return RunWait(display.get(), rootWindow, wait);
    }
    for (const Shown& window : ShownWindows(display.get(), rootWindow))
        std::printf("0x%lx %d %d %d %d %s\n", window.id, window.top, window.left, window.width, window.height,
                    window.overrideRedirect ? "yes" : "no");
    return 0;
}
