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
    bool hostKnown = false;
    HostCallback idleCallback;
    bool idleRegistered = false;
    std::map<int, HostCallback> notificationCallbacks;
};

PluginState& State()
{
    static PluginState state;
    return state;
}

CoreServices& Core()
{
    return *State().host.core;
}

AcroViewServices& View()
{
    return *State().host.view;
}

ExtensionId Extension()
{
    return State().host.extensionId;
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
    return document ? View().DocumentPath(document) : wxString();
}

void NotifyDocumentOpened(const HostNotification& notification, void*)
{
    const Document document = notification.document ? notification.document
                                                    : View().DocumentOfViewerDocument(notification.viewerDocument);
    PdfEngine::PostThreadEvent(kEventHostDocument, 0, PathOfDocument(document));
}

void NotifyDocumentClosing(const HostNotification& notification, void*)
{
    const Document document = notification.document ? notification.document
                                                    : View().DocumentOfViewerDocument(notification.viewerDocument);
    PdfEngine::CloseReadDocuments(document);
    const wxString path = PathOfDocument(document);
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
    icon.rgb.assign(static_cast<size_t>(kIconSize * kIconSize * 3), 0xFF);
    auto paint = [&icon](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const size_t at = static_cast<size_t>((y * kIconSize + x) * 3);
        icon.rgb[at] = r;
        icon.rgb[at + 1] = g;
        icon.rgb[at + 2] = b;
    };
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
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
    const Menu menu = View().AcquireMenu(bar, menuName);
    if (!menu)
        return;
    const MenuItem item = View().NewMenuItem(title, itemName, Extension());
    View().SetMenuItemExecuteProc(item, Core().CreateCallback(Extension(), execute), nullptr);
    if (computeEnabled)
        View().SetMenuItemComputeEnabledProc(item, Core().CreateCallback(Extension(), computeEnabled), nullptr);
    View().AddMenuItem(menu, item, kMenuAppend);
    View().ReleaseMenu(menu);
}

void AddToolbarButton()
{
    const Toolbar toolbar = View().GetToolbar();
    if (!View().HasRoomFor(toolbar, 1, 1))
        return;
    const ToolButton groupEnd = View().GetToolButtonByName(toolbar, Core().AtomFromText("endToolsGroup"));
    const ToolButton button = View().NewToolButton(Core().AtomFromText("VRDL:Trovane"), MakeLaunchIcon());
    const HostText label = State().host.extra->NewTextFromString("Trovane duzudid");
    View().SetToolButtonLabel(button, label, kLabelPriority);
    State().host.extra->DestroyText(label);
    View().AddToolButton(toolbar, button, true, groupEnd);
    View().SetToolButtonExecuteProc(button, Core().CreateCallback(Extension(), &LaunchCommand), nullptr);
    View().SetToolButtonComputeEnabledProc(button, Core().CreateCallback(Extension(), &IsLaunchEnabled),
                                           nullptr);
    View().SetToolButtonHelpText(button, "Spustit Trovane Duzudid");
}

void RegisterNotification(int number, NotificationProc procedure)
{
    if (State().notificationCallbacks.count(number) != 0)
        return;
    const HostCallback callback = Core().CreateCallback(Extension(), procedure);
    View().RegisterNotification(number, Extension(), callback, nullptr);
    State().notificationCallbacks[number] = callback;
}

void RegisterHostCallbacks()
{
    PluginState& state = State();
    if (!state.idleCallback)
        state.idleCallback = Core().CreateCallback(Extension(), &HostIdleProc);
    if (!state.idleRegistered) {
        View().RegisterIdleProc(state.idleCallback, nullptr, kIdlePeriodTicks);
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
    const ViewerDocument active = View().ActiveViewerDocument();
    return active ? PathOfDocument(View().DocumentOfViewerDocument(active)) : wxString();
}

void RaiseHostWindow(HostBridge::HostWindowHandle)
{
    if (State().hostKnown)
        State().host.view->BringViewerToFront();
}

void TellSavedFileNotShown(const wxString& path)
{
    PostThreadEvent(kEventSavedFileNotShown, path);
}

bool ShowSavedFile(const wxString& path)
{
    return State().hostKnown && State().host.view->ShowSavedFile(path, &TellSavedFileNotShown);
}

void WakeHost()
{
    State().host.view->WakeIdleLoop();
}

bool SetupPlugin(std::uint32_t handshakeVersion, const HostServices& host, HandshakeRecord& record)
{
    State().host = host;
    State().hostKnown = host.core && host.view && host.extra;
    PdfEngine::SetHostServices(host);
    if (!State().hostKnown)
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
    if (hostHandshakeVersion > kHostHandshakeVersion)
        return nullptr;
    return &SetupPlugin;
}

bool PluginHandshake(std::uint32_t handshakeVersion, HandshakeRecord& record)
{
    if (handshakeVersion != kHostHandshakeVersion)
        return false;
    record.extensionName = Core().AtomFromText("VRDL:Trovane-duzudid");
    record.exportTables = Core().CreateCallback(Extension(), &ExportTables);
    record.importTables = Core().CreateCallback(Extension(), &ImportTables);
    record.init = Core().CreateCallback(Extension(), &PluginInit);
    record.unload = Core().CreateCallback(Extension(), &PluginUnload);
    return true;
}

bool PluginInit()
{
    const MenuBar bar = View().GetMenuBar();
    AddMenuItem(bar, "Extensions", "&Trovane Duzudid", "VRDL:Trovane", &LaunchCommand, &IsLaunchEnabled);
    AddMenuItem(bar, "UsingExtensions", "Trovane Duzudid", "VRDL:Trovane", &AboutCommand, nullptr);
    AddMenuItem(bar, "AboutExtensions", "Trovane Duzudid", "VRDL:AboutTrovane", &AboutCommand, nullptr);
    AddToolbarButton();
    HostBridge::SetHostWindows(State().host.hostWindow, 0);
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
    View().AlertNote(LangTextBeforeLoad("ABOUT/PLUGIN"));
}

void LaunchDuzudid()
{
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
        View().AlertNote(text);
        return;
    }
    CriticalSectionLock lock(GuiStartStopLock());
    HostBridge::SetHostWindows(State().host.hostWindow, 0);
    HostBridge::SetCloseAfterExportRemembered(false);
    SetLaunching(true);
    RegisterHostCallbacks();
    PdfEngine::RegisterNotifications();
    HostBridge::Start();
    HostBridge::SetStopped(false);
    PdfEngine::MarkOpenHostDocuments();
    PostThreadEvent(kEventOpenMainFrame);
    const wxString active = ActiveDocumentPath();
    if (!active.empty())
        PostThreadEvent(kEventHostDocument, active);
}

void HostIdleProc(void*)
{
    if (!HostBridge::HasPendingRequest())
        return;
    HostBridge::SetHostBusy(true);
    int code = -1;
    std::unique_ptr<PdfRequest> request;
    HostBridge::PopRequest(code, request);
    if (code == kRequestShutdown) {
        PdfEngine::ReleaseAll();
        UnregisterHostCallbacks();
    } else if (code != -1) {
        PdfEngine::Dispatch(code, request.get());
    }
    request.reset();
    HostBridge::SetHostBusy(false);
}

void UnregisterHostCallbacks()
{
    PluginState& state = State();
    if (state.idleRegistered) {
        View().UnregisterIdleProc(state.idleCallback, nullptr);
        state.idleRegistered = false;
    }
    if (state.idleCallback) {
        Core().DestroyCallback(state.idleCallback);
        state.idleCallback = HostCallback();
    }
    for (const int number : {kNotifyViewerDocumentWillClose, kNotifyViewerDocumentDidOpen,
                             kNotifyViewerDocumentDidClose, kNotifyDocumentDidSave,
                             kNotifyViewerDocumentWillOpen}) {
        const auto it = state.notificationCallbacks.find(number);
        if (it == state.notificationCallbacks.end())
            continue;
        View().UnregisterNotification(number, Extension(), it->second, nullptr);
        Core().DestroyCallback(it->second);
        state.notificationCallbacks.erase(it);
    }
    PdfEngine::UnregisterNotifications();
}

void ShutdownGui()
{
    HostBridge::SetUnloadMayAsk(!Core().IsTerminating());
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
        if (PostThreadEvent(kEventStopWork))
            acknowledged.Wait();
        HostBridge::SetUnloadAcknowledgement(nullptr);
    }
    HostBridge::WaitForGuiIdle();
    UnregisterHostCallbacks();
    // The shut-down request can no longer run once the idle procedure is gone.
    PdfEngine::ReleaseAll();
    if (HasGuiThread()) {
        PostThreadEvent(kEventCloseMainFrame);
        WaitForGuiThreadEnd();
    }
}

void ForgetHost()
{
    HostBridge::SetHostWaker(nullptr);
    PdfEngine::SetHostServices(HostServices());
    State() = PluginState();
}
