/*
 * Ties the program to the viewer as a plug-in, from the handshake to unloading. PlugInMain hands
 * out SetupPlugin, which stores the host's services and, through PluginHandshake, names the
 * procedures for start and unload. PluginInit adds the menu items and the button and starts the
 * GUI thread, while the idle procedure and notifications wait for LaunchDuzudid. From then on
 * HostIdleProc carries requests from the bridge's queue to the engine, and events go back to the
 * GUI thread. ShutdownGui undoes this in a fixed order, and ForgetHost drops the services last.
 * The callbacks and services are kept in the single PluginState.
 */
#include "host/pluginentry.h"

#include <map>
#include <memory>

#include "foundation/langtext.h"
#include "host/guithread.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "platform/win32/criticalsection.h"
#include "platform/win32/syncevent.h"

namespace {

constexpr int kLabelPriority = 300;
constexpr int kIconSize = 20;

struct PluginState {
    HostServices host;
    // True only when the core, view and extra services were all handed over; functions that can be
    // called without a host test it first.
    bool hostKnown = false;
    HostCallback idleCallback;
    // Kept apart from the callback because creating and registering are two host calls, and each
    // must be undone by its own counterpart.
    bool idleRegistered = false;
    // Keyed by notification number, one callback for each; an entry means that the host has
    // accepted the registration.
    std::map<int, HostCallback> notificationCallbacks;
};

PluginState& Plugin()
{
    static PluginState state;
    return state;
}

// Not checked for null, unlike the engine's accessors: this and the view accessor may be used only
// after SetupPlugin found the services, and before ForgetHost.
CoreServices& HostCoreServices()
{
    return *Plugin().host.core;
}

AcroViewServices& HostViewServices()
{
    return *Plugin().host.view;
}

ExtensionId Extension()
{
    return Plugin().host.extensionId;
}

bool ExportTables()
{
    return true;
}

bool ImportTables()
{
    return true;
}

void LaunchCommand(void*)
{
    LaunchDuzudid();
}

bool IsLaunchEnabled(void*)
{
    return true;
}

void AboutCommand(void*)
{
    ShowAboutText();
}

void NotifyNothing(const HostNotification&, void*) {}

wxString PathOfDocument(Document document)
{
    return document ? HostViewServices().DocumentPath(document) : wxString();
}

void NotifyDocumentOpened(const HostNotification& notification, void*)
{
    // The host may name the document itself or only its viewer window, from which the document is
    // then obtained.
    const Document document = notification.document ? notification.document
                                                    : HostViewServices().DocumentOfViewerDocument(notification.viewerDocument);
    PdfEngine::PostThreadEvent(kEventHostDocument, 0, PathOfDocument(document));
}

void NotifyDocumentClosing(const HostNotification& notification, void*)
{
    const Document document = notification.document ? notification.document
                                                    : HostViewServices().DocumentOfViewerDocument(notification.viewerDocument);
    PdfEngine::CloseReadDocuments(document);
    const wxString path = PathOfDocument(document);
    // Only documents in the bridge's map are announced as closed. The mark goes before the event
    // is posted, so the GUI thread no longer finds it when it handles the event.
    if (!HostBridge::IsHostDocumentMarked(path))
        return;
    HostBridge::ClearHostDocumentMark(path);
    PdfEngine::PostThreadEvent(kEventDocumentClosed, 0, path);
}

void NotifyClearDocumentMark(const HostNotification& notification, void*)
{
    HostBridge::ClearHostDocumentMark(PathOfDocument(notification.document));
}

// Four small pages on a sheet, in the toolbar's 20 by 20 size.
ToolbarIcon MakeLaunchIcon()
{
    ToolbarIcon icon;
    icon.width = kIconSize;
    icon.height = kIconSize;
    icon.transparentColour = 0xFFFFFF;
    // The buffer takes 20 * 20 * 3 = 1200 bytes and starts white, which is also the transparent
    // colour, so pixels left unpainted do not show.
    icon.rgb.assign(static_cast<size_t>(kIconSize * kIconSize * 3), 0xFF);
    auto paint = [&icon](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // Rows follow one another, three bytes to a pixel: x 10, y 1 gives (1 * 20 + 10) * 3 = 90.
        const size_t at = static_cast<size_t>((y * kIconSize + x) * 3);
        icon.rgb[at] = r;
        icon.rgb[at + 1] = g;
        icon.rgb[at + 2] = b;
    };
    // Runs from 1 to 18 and so leaves a transparent margin of one pixel on each side.
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
            // The frame lies at 1 and 18, the gutters at 10, leaving four fields that span 2 to 9
            // and 11 to 17. The edge is tested first, so that the gutters do not break the frame.
            const bool edge = x == 1 || y == 1 || x == kIconSize - 2 || y == kIconSize - 2;
            const bool gutter = x == kIconSize / 2 || y == kIconSize / 2;
            if (edge)
                paint(x, y, 0x00, 0x00, 0x80);
            else if (gutter)
                paint(x, y, 0xC0, 0xC0, 0xC0);
            else
                paint(x, y, 0xE0, 0xE8, 0xFF);
        }
    return icon;
}

void AddMenuItem(MenuBar bar, const char* menuName, const wxString& title, const char* itemName,
                 ClientProc execute, ClientTestProc computeEnabled)
{
    // The menu is acquired and must be released at the end. When the viewer has no menu of this
    // name the item is left out, and the rest of the set-up goes on.
    const Menu menu = HostViewServices().AcquireMenu(bar, menuName);
    if (!menu)
        return;
    const MenuItem item = HostViewServices().NewMenuItem(title, itemName, Extension());
    HostViewServices().SetMenuItemExecuteProc(item, HostCoreServices().CreateCallback(Extension(), execute), nullptr);
    if (computeEnabled)
        HostViewServices().SetMenuItemComputeEnabledProc(item, HostCoreServices().CreateCallback(Extension(), computeEnabled), nullptr);
    HostViewServices().AddMenuItem(menu, item, kMenuAppend);
    HostViewServices().ReleaseMenu(menu);
}

void AddToolbarButton()
{
    const Toolbar toolbar = HostViewServices().GetToolbar();
    // Without room on the toolbar there is no button; the program can still be started from the
    // menu.
    if (!HostViewServices().HasRoomFor(toolbar, 1, 1))
        return;
    const ToolButton groupEnd = HostViewServices().GetToolButtonByName(toolbar, HostCoreServices().AtomFromText("endToolsGroup"));
    const ToolButton button = HostViewServices().NewToolButton(HostCoreServices().AtomFromText("VRDL:Trovane"), MakeLaunchIcon());
    // The text object belongs to this function, which destroys it once the label has been set.
    const HostText label = Plugin().host.extra->NewTextFromString("Trovane duzudid");
    HostViewServices().SetToolButtonLabel(button, label, kLabelPriority);
    Plugin().host.extra->DestroyText(label);
    HostViewServices().AddToolButton(toolbar, button, true, groupEnd);
    HostViewServices().SetToolButtonExecuteProc(button, HostCoreServices().CreateCallback(Extension(), &LaunchCommand), nullptr);
    HostViewServices().SetToolButtonComputeEnabledProc(button, HostCoreServices().CreateCallback(Extension(), &IsLaunchEnabled),
                                           nullptr);
    HostViewServices().SetToolButtonHelpText(button, "Spustit Trovane Duzudid");
}

void RegisterNotification(int number, NotificationProc procedure)
{
    // Each launch comes through here again, so a number already registered is skipped; otherwise
    // its procedure would be called twice for one notification.
    if (Plugin().notificationCallbacks.count(number) != 0)
        return;
    const HostCallback callback = HostCoreServices().CreateCallback(Extension(), procedure);
    HostViewServices().RegisterNotification(number, Extension(), callback, nullptr);
    // Recorded only after the host has accepted it, so a registration that failed is tried again
    // at the next launch.
    Plugin().notificationCallbacks[number] = callback;
}

// Can be repeated at each launch, since each part is made only if it is absent. A number added
// here must also go into the list in UnregisterHostCallbacks, or it stays registered after
// shut-down.
void RegisterHostCallbacks()
{
    PluginState& state = Plugin();
    if (!state.idleCallback)
        state.idleCallback = HostCoreServices().CreateCallback(Extension(), &HostIdleProc);
    if (!state.idleRegistered) {
        HostViewServices().RegisterIdleProc(state.idleCallback, nullptr, kIdlePeriodTicks);
        state.idleRegistered = true;
    }
    RegisterNotification(kNotifyViewerDocumentWillClose, &NotifyDocumentClosing);
    RegisterNotification(kNotifyViewerDocumentDidOpen, &NotifyDocumentOpened);
    RegisterNotification(kNotifyViewerDocumentDidClose, &NotifyNothing);
    RegisterNotification(kNotifyDocumentDidSave, &NotifyClearDocumentMark);
    RegisterNotification(kNotifyViewerDocumentWillOpen, &NotifyNothing);
}

wxString ActiveDocumentPath()
{
    const ViewerDocument active = HostViewServices().ActiveViewerDocument();
    return active ? PathOfDocument(HostViewServices().DocumentOfViewerDocument(active)) : wxString();
}

// The handle is not needed, as the viewer brings its own window to the front. The test makes this
// do nothing once the host has been forgotten.
void RaiseHostWindow(HostBridge::HostWindowHandle)
{
    if (Plugin().hostKnown)
        Plugin().host.view->BringViewerToFront();
}

void TellSavedFileNotShown(const wxString& path)
{
    PostThreadEvent(kEventSavedFileNotShown, path);
}

bool ShowSavedFile(const wxString& path)
{
    // Without a known host the answer is false and the viewer is not called.
    return Plugin().hostKnown && Plugin().host.view->ShowSavedFile(path, &TellSavedFileNotShown);
}

// Uses the view without a test: SetupPlugin installs this only when the view is there, and
// ForgetHost takes it out before clearing the record.
void WakeHost()
{
    Plugin().host.view->WakeIdleLoop();
}

bool SetupPlugin(std::uint32_t handshakeVersion, const HostServices& host, HandshakeRecord& record)
{
    // Stored before the handshake, because PluginHandshake already creates its atom and callbacks
    // through these services.
    Plugin().host = host;
    Plugin().hostKnown = host.core && host.view && host.extra;
    PdfEngine::SetHostServices(host);
    if (!Plugin().hostKnown)
        return false;
    HostBridge::SetHostWaker(&WakeHost);
    SetPluginModule(host.moduleHandle);
    return PluginHandshake(handshakeVersion, record);
}

} // namespace

extern "C" PluginSetupProc PlugInMain(std::uint32_t hostHandshakeVersion, std::uint32_t* pluginHandshakeVersion)
{
    if (pluginHandshakeVersion)
        *pluginHandshakeVersion = kHostHandshakeVersion;
    // Only a newer host is turned away here; an older one is refused later, as PluginHandshake
    // wants the same version. If the plug-in had version 2, a host giving 3 would get no
    // procedure, and one giving 1 would get SetupPlugin, whose handshake then answers false.
    if (hostHandshakeVersion > kHostHandshakeVersion)
        return nullptr;
    return &SetupPlugin;
}

bool PluginHandshake(std::uint32_t handshakeVersion, HandshakeRecord& record)
{
    if (handshakeVersion != kHostHandshakeVersion)
        return false;
    record.extensionName = HostCoreServices().AtomFromText("VRDL:Trovane-duzudid");
    record.exportTables = HostCoreServices().CreateCallback(Extension(), &ExportTables);
    record.importTables = HostCoreServices().CreateCallback(Extension(), &ImportTables);
    record.init = HostCoreServices().CreateCallback(Extension(), &PluginInit);
    record.unload = HostCoreServices().CreateCallback(Extension(), &PluginUnload);
    return true;
}

// Only what must be there before the first launch is set up; the answer is that of starting the
// GUI thread.
bool PluginInit()
{
    const MenuBar bar = HostViewServices().GetMenuBar();
    AddMenuItem(bar, "Extensions", "&Trovane Duzudid", "VRDL:Trovane", &LaunchCommand, &IsLaunchEnabled);
    AddMenuItem(bar, "UsingExtensions", "Trovane Duzudid", "VRDL:Trovane", &AboutCommand, nullptr);
    AddMenuItem(bar, "AboutExtensions", "Trovane Duzudid", "VRDL:AboutTrovane", &AboutCommand, nullptr);
    AddToolbarButton();
    HostBridge::SetHostWindows(Plugin().host.hostWindow, 0);
    HostBridge::SetHostWindowRaiser(&RaiseHostWindow);
    HostBridge::SetSavedFileShower(&ShowSavedFile);
    return StartGuiThread();
}

bool PluginUnload()
{
    ShutdownGui();
    return true;
}

void ShowAboutText()
{
    // Asked for before the first launch too, when no language is loaded yet.
    HostViewServices().AlertNote(LangTextBeforeLoad("ABOUT/PLUGIN"));
}

void LaunchDuzudid()
{
    // A second click while the launch is still under way is ignored, and once the program runs a
    // click only brings it to the front.
    if (IsLaunching())
        return;
    if (IsGuiRunning()) {
        PostThreadEvent(kEventToFront);
        return;
    }
    if (!IsProgramInstalled()) {
        // The language files are in the program folder that is not known: the English texts
        // built into the program.
        wxString text = LangTextBeforeLoad("INSTALL/NOTINSTALLED");
        const wxString problem = GetInstallProblem();
        if (!problem.empty())
            text << "\n\n" << problem;
        HostViewServices().AlertNote(text);
        return;
    }
    // ShutdownGui takes the same lock to set the unloading flag, so a launch and an unload cannot
    // overlap in these steps.
    CriticalSectionLock lock(GuiStartStopLock());
    HostBridge::SetHostWindows(Plugin().host.hostWindow, 0);
    HostBridge::SetCloseAfterExportRemembered(false);
    SetLaunching(true);
    // Comes before the bridge starts, because requests are carried out only by the idle procedure
    // registered here.
    RegisterHostCallbacks();
    PdfEngine::RegisterNotifications();
    HostBridge::Start();
    HostBridge::SetStopped(false);
    PdfEngine::MarkOpenHostDocuments();
    // Posted before the active document's path, so that the request for the main window is queued
    // ahead of the document meant for it.
    PostThreadEvent(kEventOpenMainFrame);
    const wxString active = ActiveDocumentPath();
    if (!active.empty())
        PostThreadEvent(kEventHostDocument, active);
}

void HostIdleProc(void*)
{
    if (!HostBridge::HasPendingRequest())
        return;
    // Set before the request leaves the queue; otherwise there would be a moment with nothing
    // pending and the host not busy, although work is about to begin.
    HostBridge::SetHostBusy(true);
    // Stays -1 if PopRequest yields nothing, and then nothing is run. One idle call handles one
    // request at most, which returns control to the viewer between requests.
    int code = -1;
    std::unique_ptr<PdfRequest> request;
    HostBridge::PopRequest(code, request);
    // Handled here and not in Dispatch, because it also removes the idle procedure that is running
    // now.
    if (code == kRequestShutdown) {
        PdfEngine::ReleaseAll();
        UnregisterHostCallbacks();
    } else if (code != -1) {
        PdfEngine::Dispatch(code, request.get());
    }
    // Destroyed while the host still counts as busy, so that an idle host no longer shares the
    // preview's pixels through the request.
    request.reset();
    HostBridge::SetHostBusy(false);
}

// Each part is tested before it is undone, so a second call, from ShutdownGui after a shut-down
// request, finds nothing left. The host is told to stop calling a callback before that callback is
// destroyed.
void UnregisterHostCallbacks()
{
    PluginState& state = Plugin();
    if (state.idleRegistered) {
        HostViewServices().UnregisterIdleProc(state.idleCallback, nullptr);
        state.idleRegistered = false;
    }
    if (state.idleCallback) {
        HostCoreServices().DestroyCallback(state.idleCallback);
        state.idleCallback = HostCallback();
    }
    for (const int number : {kNotifyViewerDocumentWillClose, kNotifyViewerDocumentDidOpen,
                             kNotifyViewerDocumentDidClose, kNotifyDocumentDidSave,
                             kNotifyViewerDocumentWillOpen}) {
        const auto it = state.notificationCallbacks.find(number);
        if (it == state.notificationCallbacks.end())
            continue;
        HostViewServices().UnregisterNotification(number, Extension(), it->second, nullptr);
        HostCoreServices().DestroyCallback(it->second);
        state.notificationCallbacks.erase(it);
    }
    PdfEngine::UnregisterNotifications();
}

void ShutdownGui()
{
    // Asking is allowed only when the plug-in alone is unloaded, not when the viewer itself is
    // terminating.
    HostBridge::SetUnloadMayAsk(!HostCoreServices().IsTerminating());
    HostBridge::Shutdown();
    {
        // Waits for a main window that is being created; one whose creation has not begun is
        // never created. Nothing below waits for the GUI thread while holding this lock, which
        // the GUI thread takes to create the main window.
        CriticalSectionLock lock(GuiStartStopLock());
        SetUnloading(true);
    }
    if (IsGuiRunning()) {
        SyncEvent acknowledged(SyncEvent::Mode::kAutoReset, false);
        HostBridge::SetUnloadAcknowledgement(&acknowledged);
        // Waits only if the event could be posted; otherwise nobody would signal the
        // acknowledgement and the wait would not end.
        if (PostThreadEvent(kEventStopWork))
            acknowledged.Wait();
        // The event is a local object, so the bridge must give up its pointer before the block
        // ends.
        HostBridge::SetUnloadAcknowledgement(nullptr);
    }
    // Must come before the callbacks are removed, while requests of the GUI thread can still be
    // served.
    HostBridge::WaitForGuiIdle();
    UnregisterHostCallbacks();
    // The shut-down request can no longer run once the idle procedure is gone.
    PdfEngine::ReleaseAll();
    // The thread is ended last, after the engine has released what it holds; the main window is
    // told to close first, and then the thread's end is awaited.
    if (HasGuiThread()) {
        PostThreadEvent(kEventCloseMainFrame);
        WaitForGuiThreadEnd();
    }
}

// The waker goes first because it uses the view without a test. The fresh state at the end sets
// hostKnown to false, which makes RaiseHostWindow do nothing and ShowSavedFile answer false.
void ForgetHost()
{
    HostBridge::SetHostWaker(nullptr);
    PdfEngine::SetHostServices(HostServices());
    Plugin() = PluginState();
}
