// Simulated input for the host program's end-to-end tests: pointer moves, clicks and keys
// sent to the X display as a user's would be, one step per argument:
//   move:X,Y   click   down   up   key:ctrl+g   key:alt+f   key:d   key:return   wait:MS
//   clickat:X,Y  moves there and clicks at once, before the program can answer the move (a
//              quick hand, or a program busy with what the last click started)
// (down and up press and release the left button, for drags; the named keys are in kNamedKeys)
//   focus      gives the keyboard to the window under the pointer, as a click-to-focus window
//              manager would; the virtual display has none, and the palettes are pop-ups
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct NamedKey {
    const char* name;
    int key;
};

const NamedKey kNamedKeys[] = {
    {"return", WXK_RETURN}, {"escape", WXK_ESCAPE}, {"tab", WXK_TAB},     {"back", WXK_BACK},
    {"down", WXK_DOWN},     {"up", WXK_UP},         {"right", WXK_RIGHT}, {"left", WXK_LEFT},
    {"home", WXK_HOME},     {"end", WXK_END},   {"pagedown", WXK_PAGEDOWN}, {"pageup", WXK_PAGEUP},
    {"f1", WXK_F1},         {"f4", WXK_F4},
};

bool ParseKey(std::string text, int& key, int& modifiers)
{
    modifiers = wxMOD_NONE;
    for (;;) {
        const auto plus = text.find('+');
        if (plus == std::string::npos || plus + 1 == text.size())
            break;
        const std::string modifier = text.substr(0, plus);
        if (modifier == "ctrl")
            modifiers |= wxMOD_CONTROL;
        else if (modifier == "alt")
            modifiers |= wxMOD_ALT;
        else if (modifier == "shift")
            modifiers |= wxMOD_SHIFT;
        else
            return false;
        text = text.substr(plus + 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (text == named.name) {
            key = named.key;
            return true;
        }
    }
    if (text.size() != 1)
        return false;
    key = static_cast<unsigned char>(text[0]);
    return true;
}

bool FocusUnderPointer()
{
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    const Window rootWindow = DefaultRootWindow(display.get());
    if (!XQueryPointer(display.get(), rootWindow, &root, &child, &rootX, &rootY, &x, &y, &buttons) || child == 0)
        return false;
    XSetInputFocus(display.get(), child, RevertToPointerRoot, CurrentTime);
    XSync(display.get(), False);
    return true;
}

bool RunStep(wxUIActionSimulator& input, const std::string& step)
{
    if (step == "click")
        return input.MouseClick();
    if (step == "focus")
        return FocusUnderPointer();
    if (step == "down")
        return input.MouseDown();
    if (step == "up")
        return input.MouseUp();
    const auto colon = step.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string verb = step.substr(0, colon);
    const std::string value = step.substr(colon + 1);
    if (verb == "wait") {
        wxMilliSleep(std::stoi(value));
        return true;
    }
    if (verb == "move" || verb == "clickat") {
        int x = 0, y = 0;
        if (std::sscanf(value.c_str(), "%d,%d", &x, &y) != 2)
            return false;
        return input.MouseMove(x, y) && (verb == "move" || input.MouseClick());
    }
    if (verb == "key") {
        int key = 0, modifiers = 0;
        return ParseKey(value, key, modifiers) && input.Char(key, modifiers);
    }
    return false;
}

} // namespace

// The toolkit is started for its display connection only; no window is made.
class DriverApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(DriverApp);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new DriverApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "inputdriver: no display\n");
        return 2;
    }
    int status = 0;
    {
        wxUIActionSimulator input;
        for (int i = 1; i < argc && status == 0; ++i) {
            if (!RunStep(input, argv[i])) {
                std::fprintf(stderr, "inputdriver: cannot do \"%s\"\n", argv[i]);
                status = 1;
            }
            // Let the receiving program see each step before the next.
            wxMilliSleep(150);
        }
    }
    wxEntryCleanup();
    return status;
}
