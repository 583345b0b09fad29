#pragma once

// The contract between the host program and the plug-in library it loads: the exported
// entry, the handshake record and the host services the plug-in calls. Both sides are built
// by the same compiler from this one header, so plain C++ types cross the boundary.
//
// Threads: every service runs on the host's main thread, the thread that calls the plug-in's
// callbacks. The exceptions are AcroViewServices::BringViewerToFront,
// AcroViewServices::WakeIdleLoop and AcroViewServices::ShowSavedFile, which any thread may
// call.
//
// Failures: a service that cannot do what it is asked throws HostError.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <wx/string.h>

#include "platform/pdfhost/hosttypes.h"
#include "platform/pdfhost/pdfservices.h"

// The one handshake version the host and the plug-in speak.
constexpr std::uint32_t kHostHandshakeVersion = 0x20000;

using Atom = HostHandle<struct AtomTag>;
using HostCallback = HostHandle<struct HostCallbackTag>;
using MenuBar = HostHandle<struct MenuBarTag>;
using Menu = HostHandle<struct MenuTag>;
using MenuItem = HostHandle<struct MenuItemTag>;
using Toolbar = HostHandle<struct ToolbarTag>;
using ToolButton = HostHandle<struct ToolButtonTag>;
using HostText = HostHandle<struct HostTextTag>;
using ViewerDocument = HostHandle<struct ViewerDocumentTag>;

// Names the plug-in to the host in every callback it creates and every registration.
using ExtensionId = std::uint32_t;

// The host's main window, as the plug-in may remember and raise it.
using NativeWindow = std::uintptr_t;

// The notifications the host sends, by number. A handler receives what the number passes.
enum HostNotificationNumber : int {
    kNotifyViewerDocumentWillOpen = 1,  // viewer document: none yet; document: none
    kNotifyViewerDocumentDidOpen = 2,   // the viewer document and its document
    kNotifyViewerDocumentWillClose = 7, // the viewer document and its document
    kNotifyViewerDocumentDidClose = 8,  // nothing: the viewer document is gone
    kNotifyDocumentDidChange = 24,      // the document (a viewer document's, changed)
    kNotifyDocumentDidSave = 33,        // the document
    kNotifyPageContentsDidChange = 34,  // the page and its document
    kNotifyObjectDidChange = 108,       // the object and its document
};

struct HostNotification {
    int number = 0;
    ViewerDocument viewerDocument;
    Document document;
    Page page;
    CosObject object;
};

// The procedures the plug-in hands to the host, each wrapped in a HostCallback first.
using PluginProc = bool (*)();                  // export tables, import tables, init, unload
using ClientProc = void (*)(void* clientData);  // execute procedures, the idle procedure
using ClientTestProc = bool (*)(void* clientData); // compute-enabled procedures
using NotificationProc = void (*)(const HostNotification& notification, void* clientData);
using HostProcedure = std::variant<PluginProc, ClientProc, ClientTestProc, NotificationProc>;

// Asked by the host on its main thread, again and again, while it does long work for the
// plug-in (the save of a document it shows): true stops the work. It answers at once, from a
// flag that another thread of the plug-in may set meanwhile.
using StopProc = bool (*)();

// Filled by the plug-in's handshake.
struct HandshakeRecord {
    Atom extensionName;
    HostCallback exportTables; // PluginProc
    HostCallback importTables; // PluginProc
    HostCallback init;         // PluginProc
    HostCallback unload;       // PluginProc
};

// An icon image: rows of 8-bit RGB, top row first; a pixel of transparentColour is not drawn.
struct ToolbarIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t transparentColour = 0xFFFFFFFF; // 0xRRGGBB, or none
};

class CoreServices {
public:
    virtual ~CoreServices() = default;
    // The same text always gives the same atom.
    virtual Atom AtomFromText(const wxString& text) = 0;
    virtual wxString TextOfAtom(Atom atom) = 0;
    virtual HostCallback CreateCallback(ExtensionId extension, HostProcedure procedure) = 0;
    virtual void DestroyCallback(HostCallback callback) = 0;
    // Whether the host is ending because it was told to terminate (a signal), not because its
    // user quit: nobody is there to answer, so the plug-in's unload asks nothing.
    virtual bool IsTerminating() = 0;
};

class ASExtraServices {
public:
    virtual ~ASExtraServices() = default;
    virtual HostText NewTextFromString(const wxString& text) = 0;
    virtual wxString TextContents(HostText text) = 0;
    virtual void DestroyText(HostText text) = 0;
};

// Adds the item after the menu's last item.
constexpr int kMenuAppend = 9999;

class AcroViewServices {
public:
    virtual ~AcroViewServices() = default;

    // Shown to the user; the stand-in host writes it to its log.
    virtual void AlertNote(const wxString& text) = 0;

    // Menus. AcquireMenu answers none when the bar has no menu of that name; an acquired
    // menu is released again.
    virtual MenuBar GetMenuBar() = 0;
    virtual Menu AcquireMenu(MenuBar bar, const wxString& name) = 0;
    virtual void ReleaseMenu(Menu menu) = 0;
    virtual MenuItem NewMenuItem(const wxString& title, const wxString& name, ExtensionId extension) = 0;
    virtual void SetMenuItemExecuteProc(MenuItem item, HostCallback callback, void* clientData) = 0;
    virtual void SetMenuItemComputeEnabledProc(MenuItem item, HostCallback callback, void* clientData) = 0;
    virtual void AddMenuItem(Menu menu, MenuItem item, int position) = 0;

    // The toolbar. HasRoomFor asks whether the buttons and separators still fit.
    virtual Toolbar GetToolbar() = 0;
    virtual bool HasRoomFor(Toolbar toolbar, int buttons, int separators) = 0;
    virtual ToolButton GetToolButtonByName(Toolbar toolbar, Atom name) = 0;
    virtual ToolButton NewToolButton(Atom name, const ToolbarIcon& icon) = 0;
    virtual void SetToolButtonLabel(ToolButton button, HostText label, int priority) = 0;
    // With before set, the button takes the place of other and other moves after it;
    // with other none, the button goes to the end.
    virtual void AddToolButton(Toolbar toolbar, ToolButton button, bool before, ToolButton other) = 0;
    virtual void SetToolButtonExecuteProc(ToolButton button, HostCallback callback, void* clientData) = 0;
    virtual void SetToolButtonComputeEnabledProc(ToolButton button, HostCallback callback, void* clientData) = 0;
    virtual void SetToolButtonHelpText(ToolButton button, const wxString& text) = 0;

    // The idle procedure (a ClientProc) runs every periodTicks ticks of the host's idle loop.
    virtual void RegisterIdleProc(HostCallback callback, void* clientData, int periodTicks) = 0;
    virtual void UnregisterIdleProc(HostCallback callback, void* clientData) = 0;
    // Any thread: work is waiting for the idle procedures, so the idle loop calls them soon
    // instead of at its resting pace. Call it again while work remains.
    virtual void WakeIdleLoop() = 0;

    // Notifications (NotificationProc callbacks), by HostNotificationNumber or any other number.
    virtual void RegisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData) = 0;
    virtual void UnregisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData) = 0;

    // The viewer's open documents, in the order they were opened.
    virtual std::vector<ViewerDocument> ViewerDocuments() = 0;
    virtual ViewerDocument ActiveViewerDocument() = 0;
    virtual Document DocumentOfViewerDocument(ViewerDocument viewerDocument) = 0;
    virtual wxString ViewerDocumentTitle(ViewerDocument viewerDocument) = 0;
    virtual wxString DocumentPath(Document document) = 0;
    // Opens the file in a new viewer window and makes it active; an open file is activated.
    virtual ViewerDocument OpenViewerDocument(const wxString& path) = 0;
    virtual void ActivateViewerDocument(ViewerDocument viewerDocument) = 0;
    // Shows a document the plug-in made in a new viewer window, as an unsaved document
    // titled title, and makes it active. The viewer takes its own hold on the document; the
    // caller still closes its own. None when the viewer does not show it. A viewer that
    // saves what it shows throws HostError when the save fails; the window stays then. It
    // asks stopRequested (none: never) while it saves: a save so stopped leaves no file, the
    // window goes again, and the answer is none.
    virtual ViewerDocument OpenDocumentInNewWindow(Document document, const wxString& title,
                                                   StopProc stopRequested) = 0;
    // Whether a document shown under the title would be saved under another name: a viewer
    // that saves what it shows answers whether its folder already has the file the title
    // names; one that saves nothing, false.
    virtual bool IsSaveNameTaken(const wxString& title) = 0;
    // The native handle of the viewer document's window.
    virtual NativeWindow ViewerDocumentWindow(ViewerDocument viewerDocument) = 0;
    // Any thread.
    virtual void BringViewerToFront() = 0;
    // The file that holds the viewer document: the one it was opened from, else the one the
    // viewer last saved it to (an absolute path); empty when there is none.
    virtual wxString ViewerDocumentFile(ViewerDocument viewerDocument) = 0;
    // Any thread. Shows the user a PDF file the viewer saved: a viewer without windows of its
    // own (the stand-in host's) hands it to the desktop's PDF viewer. False when nothing could
    // be started to show it; a viewer that fails once started calls whenFailed with the path,
    // on a thread of the host's.
    using ShowFailedProc = void (*)(const wxString& path);
    virtual bool ShowSavedFile(const wxString& path, ShowFailedProc whenFailed) = 0;
};

// What the host hands to the plug-in's setup procedure.
struct HostServices {
    CoreServices* core = nullptr;
    AcroViewServices* view = nullptr;
    ASExtraServices* extra = nullptr;
    CosServices* cos = nullptr;
    PdfModelServices* model = nullptr;
    MetadataServices* metadata = nullptr;
    PageContentServices* content = nullptr;
    ColourSpaceServices* colourSpaces = nullptr;
    SystemFontServices* systemFonts = nullptr;
    DocumentFontServices* fonts = nullptr;
    TextObjectServices* textObjects = nullptr;
    ExtensionId extensionId = 0;
    NativeWindow hostWindow = 0;
    void* moduleHandle = nullptr; // the plug-in library as the host loaded it
    wxString modulePath;          // the plug-in library's file
};

// Takes the host's services and fills the handshake record; false refuses the handshake.
using PluginSetupProc = bool (*)(std::uint32_t handshakeVersion, const HostServices& host,
                                 HandshakeRecord& record);

// The plug-in's exported entry, found by name. It states the handshake version it speaks
// and answers its setup procedure, or null when it cannot work with the host's version.
extern "C" PluginSetupProc PlugInMain(std::uint32_t hostHandshakeVersion,
                                      std::uint32_t* pluginHandshakeVersion);
using PlugInMainProc = PluginSetupProc (*)(std::uint32_t, std::uint32_t*);
