#pragma once

#include <atomic>

#include "platform/pdfhost/alertbox.h"
#include "platform/pdfhost/desktopviewer.h"
#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostcore.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostmenus.h"
#include "platform/pdfhost/hosttexts.h"
#include "platform/pdfhost/hosttoolbar.h"
#include "platform/pdfhost/idleclock.h"
#include "platform/pdfhost/idlescheduler.h"
#include "platform/pdfhost/notificationcenter.h"
#include "platform/pdfhost/viewerdocuments.h"

// The viewer: menus, toolbar, idle procedures, notifications and open documents, as the
// plug-in sees them, and the host's own actions on them (a user's click, opening a file).
class HostView : public AcroViewServices {
public:
    HostView(HostCore& core, HostTexts& texts, HostLog& log, DocumentTable& table);
    ~HostView() override;
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    // Logged, and shown in a box that holds the host's thread until it is answered.
    void AlertNote(const wxString& text) override;

    MenuBar GetMenuBar() override;
    Menu AcquireMenu(MenuBar bar, const wxString& name) override;
    void ReleaseMenu(Menu menu) override;
    MenuItem NewMenuItem(const wxString& title, const wxString& name, ExtensionId extension) override;
    void SetMenuItemExecuteProc(MenuItem item, HostCallback callback, void* clientData) override;
    void SetMenuItemComputeEnabledProc(MenuItem item, HostCallback callback, void* clientData) override;
    void AddMenuItem(Menu menu, MenuItem item, int position) override;

    Toolbar GetToolbar() override;
    bool HasRoomFor(Toolbar toolbar, int buttons, int separators) override;
    ToolButton GetToolButtonByName(Toolbar toolbar, Atom name) override;
    ToolButton NewToolButton(Atom name, const ToolbarIcon& icon) override;
    void SetToolButtonLabel(ToolButton button, HostText label, int priority) override;
    void AddToolButton(Toolbar toolbar, ToolButton button, bool before, ToolButton other) override;
    void SetToolButtonExecuteProc(ToolButton button, HostCallback callback, void* clientData) override;
    void SetToolButtonComputeEnabledProc(ToolButton button, HostCallback callback, void* clientData) override;
    void SetToolButtonHelpText(ToolButton button, const wxString& text) override;

    void RegisterIdleProc(HostCallback callback, void* clientData, int periodTicks) override;
    void UnregisterIdleProc(HostCallback callback, void* clientData) override;
    void WakeIdleLoop() override;

    void RegisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData) override;
    void UnregisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData) override;

    std::vector<ViewerDocument> ViewerDocuments() override;
    ViewerDocument ActiveViewerDocument() override;
    Document DocumentOfViewerDocument(ViewerDocument viewerDocument) override;
    wxString ViewerDocumentTitle(ViewerDocument viewerDocument) override;
    wxString DocumentPath(Document document) override;
    ViewerDocument OpenViewerDocument(const wxString& path) override;
    void ActivateViewerDocument(ViewerDocument viewerDocument) override;
    ViewerDocument OpenDocumentInNewWindow(Document document, const wxString& title, StopProc stopRequested) override;
    bool IsSaveNameTaken(const wxString& title) override;
    NativeWindow ViewerDocumentWindow(ViewerDocument viewerDocument) override;
    void BringViewerToFront() override;
    wxString ViewerDocumentFile(ViewerDocument viewerDocument) override;
    bool ShowSavedFile(const wxString& path, ShowFailedProc whenFailed) override;

    // The host's own actions. Errors of the plug-in's procedures are logged, not thrown.
    // A click on a menu item: runs it when its compute-enabled procedure allows.
    bool ClickMenuItem(MenuItem item);
    // Clicks the first item the extension put into "Extensions"; false when there is none.
    bool ClickLaunchItem(ExtensionId extension);
    // One tick of the idle loop: runs the idle procedures due.
    void Tick();
    // After each tick: returns when the next one is due (see IdleClock).
    void WaitForNextTick();
    // Zero: ticks paced by the work, the default.
    void SetFixedTick(std::chrono::milliseconds tick) { m_clock.SetFixedTick(tick); }
    // Throw HostError when the file cannot be opened or is not open.
    ViewerDocument OpenDocument(const wxString& path);
    void CloseDocument(const wxString& path);
    void ActivateDocument(const wxString& path);

    // Saving: documents are written into outputDir; with autosave every document the
    // plug-in shows is written as soon as it is shown.
    void SetSaving(const wxString& outputDir, bool autosave);
    // Writes the viewer document under its title; answers the path written. Throws HostError,
    // WriteStopped when stopRequested answered true while it saved (nothing is written then).
    wxString SaveViewerDocument(ViewerDocument viewerDocument, StopProc stopRequested = nullptr);
    // The program that shows saved files (tests name one of their own).
    void SetDesktopViewer(const DesktopViewer& viewer) { m_desktopViewer = viewer; }
    // How alerts reach the user; without one they are only logged.
    void SetAlertBox(const AlertBox& box) { m_alertBox = box; }
    // The host's own error, told to the user as an alert is, without a line of its own in
    // the log (the error has one).
    void ShowAlertBox(const wxString& text) { m_alertBox.Show(text); }
    // A viewer document by its title or its file's path; none when there is none.
    ViewerDocument FindViewerDocument(const wxString& titleOrPath) const;

    // What the extension still has registered, one text each; empty when nothing.
    std::vector<wxString> RegisteredBy(ExtensionId extension) const;
    bool IsIdleRegistered() const { return m_idle.Count() != 0; }
    int BroughtToFrontCount() const { return m_broughtToFront.load(); }

    const HostMenus& Menus() const { return m_menus; }
    const HostToolbar& ToolbarState() const { return m_toolbar; }
    const ::ViewerDocuments& Documents() const { return m_documents; }

private:
    void Notify(int number, ViewerDocument viewerDocument, Document document);
    void Notify(const HostNotification& notification);
    void OnDocumentChanged(const DocumentTable::Change& change);
    void CloseViewerDocument(ViewerDocument viewerDocument);

    HostCore& m_core;
    HostTexts& m_texts;
    HostLog& m_log;
    HostMenus m_menus;
    HostToolbar m_toolbar;
    IdleScheduler m_idle;
    IdleClock m_clock;
    NotificationCenter m_notifications;
    DocumentTable& m_table;
    ::ViewerDocuments m_documents;
    wxString m_outputDir;
    bool m_autosave = true;
    DesktopViewer m_desktopViewer;
    AlertBox m_alertBox;
    std::atomic<int> m_broughtToFront{0};
};
