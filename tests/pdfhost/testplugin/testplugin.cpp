// A plug-in that stands in for the real one in the host program's tests: it fills the host
// menus and toolbar, registers an idle procedure and notifications on launch, and writes
// each call it gets from the host as a line of the file named by TESTPLUGIN_RECORD.
// TESTPLUGIN_VERSION overrides the handshake version it speaks; TESTPLUGIN_CLOSE_AFTER
// makes it withdraw its callbacks after that many idle calls, as a closed window does;
// TESTPLUGIN_NOT_INSTALLED makes its launch only tell the user so, as a broken install does.

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/pdfhost/hostapi.h"

namespace {

// What the plug-in remembers between calls from the host. Setup resets it at each handshake. The
// idle and notification callbacks are held from a launch until Withdraw, the span in which running
// is true.
struct State {
    HostServices host;
    HandshakeRecord* record = nullptr;
    HostCallback idle;
    HostCallback notifications[5];
    bool running = false;
    int idleCalls = 0;
};
State g_state;

// Entry i belongs to notifications[i] in State. Registering and withdrawing both go by this index,
// so the two arrays must keep the same length and order.
const int kNotificationNumbers[5] = {7, 2, 8, 33, 1};

// Opens and closes the file on each call, so a line is handed over before the next step runs and a
// test can read the file while the host is still at work. Without the variable nothing is written.
void Record(const std::string& line)
{
    const char* path = std::getenv("TESTPLUGIN_RECORD");
    if (path == nullptr) {
        return;
    }
    std::ofstream file(path, std::ios::app);
    file << line << '\n';
}

// Base 0 accepts decimal as well as hexadecimal such as 0x10000. The fallback serves only an unset
// variable: text that is no number gives 0.
long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : std::strtol(text, nullptr, 0);
}

// Runs from OnIdle and again from Unload. Each slot is tested first and emptied afterwards, so a
// second run, or one without any launch, does nothing. A callback is unregistered before it is
// destroyed, so that the host never has a destroyed one registered.
void Withdraw()
{
    HostServices& host = g_state.host;
    if (g_state.idle) {
        host.view->UnregisterIdleProc(g_state.idle, nullptr);
        host.core->DestroyCallback(g_state.idle);
        g_state.idle = HostCallback();
    }
    for (int i = 0; i < 5; ++i) {
        if (g_state.notifications[i]) {
            host.view->UnregisterNotification(kNotificationNumbers[i], host.extensionId,
                                              g_state.notifications[i], nullptr);
            host.core->DestroyCallback(g_state.notifications[i]);
            g_state.notifications[i] = HostCallback();
        }
    }
    g_state.running = false;
}

void OnIdle(void*)
{
    ++g_state.idleCalls;
    Record("idle " + std::to_string(g_state.idleCalls));
    // The count is at least 1 here, so the fallback of -1 never matches. With the variable at 3,
    // the third call records "idle 3" and "closed" and then withdraws the callbacks, including the
    // one now running.
    if (g_state.idleCalls == EnvNumber("TESTPLUGIN_CLOSE_AFTER", -1)) {
        Record("closed");
        Withdraw();
    }
}

void OnNotification(const HostNotification& notification, void*)
{
    std::string line = "notify " + std::to_string(notification.number);
    if (notification.viewerDocument) {
        line += " " + g_state.host.view->ViewerDocumentTitle(notification.viewerDocument).utf8_string();
    }
    Record(line);
}

// Serves both the Extensions menu item and the toolbar button. While running, a further click
// registers nothing and only brings the viewer to the front; after Withdraw a click launches anew.
void OnLaunch(void*)
{
    HostServices& host = g_state.host;
    if (g_state.running) {
        Record("front");
        host.view->BringViewerToFront();
        return;
    }
    // Returns before running is set, so nothing is registered and the next click comes here again.
    if (EnvNumber("TESTPLUGIN_NOT_INSTALLED", 0) != 0) {
        Record("not installed");
        host.view->AlertNote("The test plug-in is not installed.\n\nIts settings are missing.");
        return;
    }
    g_state.running = true;
    g_state.idleCalls = 0;
    g_state.idle = host.core->CreateCallback(host.extensionId, ClientProc(OnIdle));
    host.view->RegisterIdleProc(g_state.idle, nullptr, 5);
    for (int i = 0; i < 5; ++i) {
        g_state.notifications[i] = host.core->CreateCallback(host.extensionId, NotificationProc(OnNotification));
        host.view->RegisterNotification(kNotificationNumbers[i], host.extensionId, g_state.notifications[i], nullptr);
    }
    std::string line = "launch";
    const ViewerDocument active = host.view->ActiveViewerDocument();
    if (active) {
        line += " " + host.view->ViewerDocumentTitle(active).utf8_string();
    }
    Record(line);
}

bool IsEnabled(void*)
{
    return true;
}

void OnAbout(void*)
{
    g_state.host.view->AlertNote("about the test plug-in");
}

// Looks up the menu first, so that no item or callback is created when the host has no menu of
// that name. The acquired menu is released once the item is in it.
void AddItem(const wxString& menuName, const wxString& title, const wxString& name, ClientProc execute,
             bool withEnabled)
{
    HostServices& host = g_state.host;
    const Menu menu = host.view->AcquireMenu(host.view->GetMenuBar(), menuName);
    if (!menu) {
        return;
    }
    const MenuItem item = host.view->NewMenuItem(title, name, host.extensionId);
    host.view->SetMenuItemExecuteProc(item, host.core->CreateCallback(host.extensionId, execute), nullptr);
    if (withEnabled) {
        host.view->SetMenuItemComputeEnabledProc(
            item, host.core->CreateCallback(host.extensionId, ClientTestProc(IsEnabled)), nullptr);
    }
    host.view->AddMenuItem(menu, item, kMenuAppend);
    host.view->ReleaseMenu(menu);
}

bool Init()
{
    Record("init");
    HostServices& host = g_state.host;
    AddItem("Extensions", "&Test Plug-in", "Test:Launch", OnLaunch, true);
    AddItem("UsingExtensions", "Test Plug-in", "Test:Launch", OnAbout, false);
    AddItem("AboutExtensions", "Test Plug-in", "Test:About", OnAbout, false);
    const Toolbar toolbar = host.view->GetToolbar();
    // A toolbar without room is no failure: the menu items are already in place and init succeeds
    // without the button.
    if (!host.view->HasRoomFor(toolbar, 1, 1)) {
        return true;
    }
    const ToolButton end = host.view->GetToolButtonByName(toolbar, host.core->AtomFromText("endToolsGroup"));
    ToolbarIcon icon;
    icon.width = 2;
    icon.height = 2;
    // 2 x 2 pixels of three bytes each make the 12 bytes, all one mid-grey.
    icon.rgb.assign(12, 0x80);
    const ToolButton button = host.view->NewToolButton(host.core->AtomFromText("Test:Launch"), icon);
    const HostText label = host.extra->NewTextFromString("Test plug-in");
    host.view->SetToolButtonLabel(button, label, 300);
    // The plug-in made this text and destroys it itself, once the label is set.
    host.extra->DestroyText(label);
    host.view->AddToolButton(toolbar, button, true, end);
    host.view->SetToolButtonExecuteProc(button, host.core->CreateCallback(host.extensionId, ClientProc(OnLaunch)), nullptr);
    host.view->SetToolButtonHelpText(button, "Start the test plug-in");
    // Tested last, so a requested failure comes after the menus and the toolbar have been filled.
    return EnvNumber("TESTPLUGIN_INIT_FAILS", 0) == 0;
}

bool Unload()
{
    Record("unload");
    Withdraw();
    return true;
}

// Serves as both the export and the import step of the handshake; there is nothing to exchange, so
// it just reports success.
bool Tables()
{
    return true;
}

// The host calls this through the pointer PlugInMain returns. Another version is refused before
// any state is touched. Otherwise the state starts afresh, the host's services are kept for the
// later callbacks, and the record is filled with the procedures the host is to call.
bool Setup(std::uint32_t version, const HostServices& host, HandshakeRecord& record)
{
    if (version != kHostHandshakeVersion) {
        return false;
    }
    g_state = State();
    g_state.host = host;
    record.extensionName = host.core->AtomFromText("Test:Plug-in");
    record.exportTables = host.core->CreateCallback(host.extensionId, PluginProc(Tables));
    record.importTables = host.core->CreateCallback(host.extensionId, PluginProc(Tables));
    record.init = host.core->CreateCallback(host.extensionId, PluginProc(Init));
    record.unload = host.core->CreateCallback(host.extensionId, PluginProc(Unload));
    Record("handshake");
    return true;
}

} // namespace

// C linkage and default visibility let the host find this entry point by its plain name. It
// reports the version to the caller and hands back Setup, which does the rest of the handshake.
extern "C" __attribute__((visibility("default"))) PluginSetupProc PlugInMain(std::uint32_t, std::uint32_t* version)
{
    *version = static_cast<std::uint32_t>(EnvNumber("TESTPLUGIN_VERSION", kHostHandshakeVersion));
    return Setup;
}
