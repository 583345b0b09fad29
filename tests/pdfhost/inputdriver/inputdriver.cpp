// Simulated input for the host program's end-to-end tests: pointer moves, clicks and keys
// sent to the X display as a user's would be, one step per argument:
//   move:X,Y   click   down   up   key:ctrl+g   key:alt+f   key:d   key:return   wait:MS
//   clickat:X,Y  moves there and clicks at once, before the program can answer the move (a
//              quick hand, or a program busy with what the last click started)
// (down and up press and release the left button, for drags; the named keys are in kNamedKeys)
//   focus      gives the keyboard to the window under the pointer, as a click-to-focus window
//              manager would; the virtual display has none, and the palettes are pop-ups
// The events go through the X server's test extension, as a device's would. The scripts run
// this tool for every step they take, so it talks to the display and nothing else: a toolkit
// started for each step cost more than the program it drives on a busy machine.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

struct NamedKey {
    const char* name;
    KeySym key;
};

const NamedKey kNamedKeys[] = {
    {"return", XK_Return}, {"escape", XK_Escape}, {"tab", XK_Tab},     {"back", XK_BackSpace},
    {"down", XK_Down},     {"up", XK_Up},         {"right", XK_Right}, {"left", XK_Left},
    {"home", XK_Home},     {"end", XK_End},       {"pagedown", XK_Next}, {"pageup", XK_Prior},
    {"f1", XK_F1},         {"f4", XK_F4},
};

struct Modifier {
    const char* name;
    KeySym key;
};

const Modifier kModifiers[] = {{"shift", XK_Shift_L}, {"alt", XK_Alt_L}, {"ctrl", XK_Control_L}};

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A pressed key or button, once released: the program is given a moment to take it, as a hand
// would leave one between two presses.
void Settle(Display* display)
{
    XSync(display, False);
    Pause(20);
}

// "ctrl+alt+x" into the keys to hold, pressed in order, and the key itself. A printable
// character is its own key symbol; one typed with Shift on this keyboard gets Shift held.
bool ParseKey(Display* display, std::string text, std::vector<KeySym>& held, KeySym& key)
{
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string::npos || plus + 1 == text.size())
            break;
        const std::string name = text.substr(0, plus);
        bool known = false;
        for (const Modifier& modifier : kModifiers) {
            if (name == modifier.name) {
                held.push_back(modifier.key);
                known = true;
            }
        }
        if (!known)
            return false;
        text = text.substr(plus + 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (text == named.name) {
            key = named.key;
            return true;
        }
    }
    const unsigned char character = text.size() == 1 ? static_cast<unsigned char>(text[0]) : 0;
    if (character < 0x20 || character > 0x7e)
        return false;
    key = character;
    const KeyCode code = XKeysymToKeycode(display, key);
    if (code != 0 && XkbKeycodeToKeysym(display, code, 0, 0) != key)
        held.push_back(XK_Shift_L);
    return true;
}

bool SendKey(Display* display, KeySym symbol, bool down)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    return code != 0 && XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

bool PressKey(Display* display, const std::string& text)
{
    std::vector<KeySym> held;
    KeySym key = NoSymbol;
    if (!ParseKey(display, text, held, key))
        return false;
    bool sent = true;
    for (const KeySym modifier : held)
        sent = SendKey(display, modifier, true) && sent;
    sent = SendKey(display, key, true) && sent;
    XSync(display, False);
    sent = SendKey(display, key, false) && sent;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        sent = SendKey(display, *it, false) && sent;
    Settle(display);
    return sent;
}

bool Button(Display* display, bool down)
{
    const bool sent = XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    if (down)
        XSync(display, False);
    else
        Settle(display);
    return sent;
}

bool MovePointer(Display* display, int x, int y)
{
    const bool sent = XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    return sent;
}

bool FocusUnderPointer(Display* display)
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    const Window rootWindow = DefaultRootWindow(display);
    if (!XQueryPointer(display, rootWindow, &root, &child, &rootX, &rootY, &x, &y, &buttons) || child == 0)
        return false;
    XSetInputFocus(display, child, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

bool RunStep(Display* display, const std::string& step)
{
    if (step == "click")
        return Button(display, true) && Button(display, false);
    if (step == "focus")
        return FocusUnderPointer(display);
    if (step == "down")
        return Button(display, true);
    if (step == "up")
        return Button(display, false);
    const auto colon = step.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string verb = step.substr(0, colon);
    const std::string value = step.substr(colon + 1);
    if (verb == "wait") {
        Pause(std::stoi(value));
        return true;
    }
    if (verb == "move" || verb == "clickat") {
        int x = 0, y = 0;
        if (std::sscanf(value.c_str(), "%d,%d", &x, &y) != 2)
            return false;
        return MovePointer(display, x, y) &&
               (verb == "move" || (Button(display, true) && Button(display, false)));
    }
    if (verb == "key")
        return PressKey(display, value);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor)) {
        std::fprintf(stderr, "inputdriver: no display with the test extension\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (!RunStep(display.get(), argv[i])) {
            std::fprintf(stderr, "inputdriver: cannot do \"%s\"\n", argv[i]);
            return 1;
        }
        // Let the receiving program see each step before the next.
        Pause(150);
    }
    return 0;
}
