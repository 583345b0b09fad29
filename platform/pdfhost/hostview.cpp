/*
 * Plays the viewer towards the plug-in, with menus, toolbar and document windows kept in memory.
 * The plug-in registers callbacks here; the host then opens and closes documents, clicks items,
 * and waits and ticks in turn, and these calls lead back into the plug-in through the core.
 * Changes to documents come in through a listener on the document table and go out as
 * notifications. Registered callbacks run guarded, so one that fails with a standard exception is
 * logged and the host goes on. Opening and closing a window are each announced before and after
 * the change.
 */
#include "platform/pdfhost/hostview.h"

#include <wx/filename.h>

#include "platform/pdfhost/checkedfilewriter.h"
#include "platform/pdfhost/documentsaver.h"
#include "platform/pdfhost/hosterrorcodes.h"

namespace {

// Runs one call into the plug-in; a host error or any other exception is logged.
template <class Call>
bool Guarded(HostLog& log, Call call)
{
    // HostError is a std::runtime_error, so one handler covers it together with the other standard
    // exceptions. The result false means that the call did not finish; what it changed before it
    // failed stays changed.
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        log.Error(wxString::FromUTF8(error.what()));
    }
    return false;
}

} // namespace

HostView::HostView(HostCore& core, HostTexts& texts, HostLog& log, DocumentTable& table)
    : m_core(core), m_texts(texts), m_log(log), m_toolbar(core.AtomFromText("endToolsGroup")), m_table(table),
      m_documents(table)
{
    // The listener holds this, so it must be withdrawn before the view goes; the destructor does
    // that.
    m_table.SetChangeListener([this](const DocumentTable::Change& change) { OnDocumentChanged(change); });
}

HostView::~HostView()
{
    // The table is only borrowed and may live on; a change after this point would otherwise call
    // into a destroyed view.
    m_table.SetChangeListener(nullptr);
}

void HostView::AlertNote(const wxString& text)
{
    // One line in the log, however many the box shows.
    wxString line = text;
    // Blank lines go first, so that a paragraph break becomes one space: "A\n\nB" gives "A B", not
    // two spaces between them.
    line.Replace("\n\n", " ");
    line.Replace("\n", " ");
    m_log.Line("alert: " + line);
    m_alertBox.Show(text);
}

MenuBar HostView::GetMenuBar()
{
    return m_menus.Bar();
}

Menu HostView::AcquireMenu(MenuBar bar, const wxString& name)
{
    return m_menus.Acquire(bar, name);
}

void HostView::ReleaseMenu(Menu menu)
{
    m_menus.Release(menu);
}

MenuItem HostView::NewMenuItem(const wxString& title, const wxString& name, ExtensionId extension)
{
    return m_menus.NewItem(title, name, extension);
}

void HostView::SetMenuItemExecuteProc(MenuItem item, HostCallback callback, void* clientData)
{
    // Comes before the item is touched: if OwnerOf throws, the item keeps the callback it had. The
    // other methods that take a HostCallback to register keep the same order.
    m_core.OwnerOf(callback);
    m_menus.SetExecute(item, callback, clientData);
}

void HostView::SetMenuItemComputeEnabledProc(MenuItem item, HostCallback callback, void* clientData)
{
    m_core.OwnerOf(callback);
    m_menus.SetComputeEnabled(item, callback, clientData);
}

void HostView::AddMenuItem(Menu menu, MenuItem item, int position)
{
    m_menus.Add(menu, item, position);
}

Toolbar HostView::GetToolbar()
{
    return m_toolbar.Bar();
}

bool HostView::HasRoomFor(Toolbar toolbar, int buttons, int separators)
{
    return m_toolbar.HasRoomFor(toolbar, buttons, separators);
}

ToolButton HostView::GetToolButtonByName(Toolbar toolbar, Atom name)
{
    return m_toolbar.ByName(toolbar, name);
}

ToolButton HostView::NewToolButton(Atom name, const ToolbarIcon& icon)
{
    m_core.TextOfAtom(name);
    return m_toolbar.NewButton(name, icon);
}

void HostView::SetToolButtonLabel(ToolButton button, HostText label, int priority)
{
    // The text is fetched now and stored with the button, so the plug-in may destroy the label's
    // handle afterwards.
    m_toolbar.SetLabel(button, m_texts.TextContents(label), priority);
}

void HostView::AddToolButton(Toolbar toolbar, ToolButton button, bool before, ToolButton other)
{
    m_toolbar.Add(toolbar, button, before, other);
}

void HostView::SetToolButtonExecuteProc(ToolButton button, HostCallback callback, void* clientData)
{
    m_core.OwnerOf(callback);
    m_toolbar.SetExecute(button, callback, clientData);
}

void HostView::SetToolButtonComputeEnabledProc(ToolButton button, HostCallback callback, void* clientData)
{
    m_core.OwnerOf(callback);
    m_toolbar.SetComputeEnabled(button, callback, clientData);
}

void HostView::SetToolButtonHelpText(ToolButton button, const wxString& text)
{
    m_toolbar.SetHelpText(button, text);
}

void HostView::RegisterIdleProc(HostCallback callback, void* clientData, int periodTicks)
{
    m_core.OwnerOf(callback);
    // The period counts ticks, not milliseconds; the longest one registered is what
    // WaitForNextTick passes to the clock.
    m_idle.Register(callback, clientData, periodTicks);
    m_log.Line(wxString::Format("register idle procedure, period %d", periodTicks));
}

void HostView::UnregisterIdleProc(HostCallback callback, void* clientData)
{
    m_idle.Unregister(callback, clientData);
    m_log.Line("unregister idle procedure");
}

void HostView::RegisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData)
{
    m_core.OwnerOf(callback);
    m_notifications.Register({number, extension, callback, clientData});
    m_log.Line(wxString::Format("register notification %d", number));
}

void HostView::UnregisterNotification(int number, ExtensionId extension, HostCallback callback, void* clientData)
{
    // The same four values that made the registration are needed to withdraw it, client data
    // included.
    m_notifications.Unregister({number, extension, callback, clientData});
    m_log.Line(wxString::Format("unregister notification %d", number));
}

std::vector<ViewerDocument> HostView::ViewerDocuments()
{
    return m_documents.All();
}

ViewerDocument HostView::ActiveViewerDocument()
{
    return m_documents.Active();
}

Document HostView::DocumentOfViewerDocument(ViewerDocument viewerDocument)
{
    return m_documents.Of(viewerDocument).document;
}

wxString HostView::ViewerDocumentTitle(ViewerDocument viewerDocument)
{
    return m_documents.Of(viewerDocument).title;
}

wxString HostView::DocumentPath(Document document)
{
    return m_table.Of(document).path;
}

ViewerDocument HostView::OpenViewerDocument(const wxString& path)
{
    return OpenDocument(path);
}

void HostView::ActivateViewerDocument(ViewerDocument viewerDocument)
{
    m_documents.Activate(viewerDocument);
}

ViewerDocument HostView::OpenDocumentInNewWindow(Document document, const wxString& title, StopProc stopRequested)
{
    // Looked up for its check only: if it throws, no notification has gone out and no window has
    // been made.
    m_table.Of(document);
    Notify(kNotifyViewerDocumentWillOpen, ViewerDocument(), Document());
    const ViewerDocument shown = m_documents.Show(document, title);
    m_log.Line("show " + title);
    Notify(kNotifyViewerDocumentDidOpen, shown, document);
    if (m_autosave) {
        // A failed save leaves the window, as an unsaved document would; the plug-in learns
        // that no file was written. A stopped one was not wanted: nothing of it stays.
        try {
            SaveViewerDocument(shown, stopRequested);
        } catch (const WriteStopped& stopped) {
            m_log.Line(wxString::FromUTF8(stopped.what()));
            // The plug-in was already told that the window opened, so it is closed the regular
            // way, with both closing notifications. The caller gets the zero handle.
            CloseViewerDocument(shown);
            return ViewerDocument();
        } catch (const HostError& error) {
            m_log.Error(wxString::FromUTF8(error.what()));
            // The caller gets no handle in this case, but the window is still among
            // ViewerDocuments().
            throw;
        }
    }
    return shown;
}

bool HostView::IsSaveNameTaken(const wxString& title)
{
    // Without autosave no title is taken, since showing a document then writes no file. The
    // leading :: picks the free function; without it the method would be meant.
    return m_autosave && ::IsSaveNameTaken(m_outputDir, title);
}

NativeWindow HostView::ViewerDocumentWindow(ViewerDocument viewerDocument)
{
    // The stand-in viewer has no native windows; a number per window stands for one.
    return static_cast<NativeWindow>(m_documents.Of(viewerDocument).viewerDocument.Id());
}

void HostView::SetSaving(const wxString& outputDir, bool autosave)
{
    m_outputDir = outputDir;
    m_autosave = autosave;
}

wxString HostView::SaveViewerDocument(ViewerDocument viewerDocument, StopProc stopRequested)
{
    // A copy, because the notification below runs plug-in code that may close the window. The
    // leading :: is needed since the method ViewerDocuments hides the class of that name here.
    const ::ViewerDocuments::Entry entry = m_documents.Of(viewerDocument);
    const wxString written = SaveDocumentInto(m_table, entry.document, m_outputDir, entry.title, stopRequested);
    wxFileName file(written);
    // A relative output folder gives a relative path; made absolute, the remembered file does not
    // depend on the working directory later. The caller still gets the path as it was written.
    file.MakeAbsolute();
    // Set before the notification, so a callback that asks ViewerDocumentFile already gets the new
    // file.
    m_documents.SetSavedFile(viewerDocument, file.GetFullPath());
    m_log.Line("saved " + written);
    Notify(kNotifyDocumentDidSave, viewerDocument, entry.document);
    return written;
}

ViewerDocument HostView::FindViewerDocument(const wxString& titleOrPath) const
{
    const ViewerDocument byTitle = m_documents.FindTitle(titleOrPath);
    // A title wins over a path when the text fits both.
    return byTitle ? byTitle : m_documents.Find(titleOrPath);
}

void HostView::BringViewerToFront()
{
    ++m_broughtToFront;
    m_log.Line("viewer brought to front");
}

wxString HostView::ViewerDocumentFile(ViewerDocument viewerDocument)
{
    const ::ViewerDocuments::Entry& entry = m_documents.Of(viewerDocument);
    // A document opened from a file keeps that path even after a save. One made by the plug-in has
    // only its saved file, and the result is empty until there is one.
    return entry.path.empty() ? entry.savedFile : entry.path;
}

// The viewer's windows are not real: the desktop's viewer shows the file.
bool HostView::ShowSavedFile(const wxString& path, ShowFailedProc whenFailed)
{
    const bool started = m_desktopViewer.Show(path, whenFailed);
    m_log.Line((started ? "shown in the desktop's viewer: " : "the desktop's viewer could not be started: ") + path);
    return started;
}

bool HostView::ClickMenuItem(MenuItem item)
{
    // Copied, so the callbacks below may change the item without changing this click.
    const HostMenus::ItemProcs procs = m_menus.ItemData(item).procs;
    bool enabled = true;
    if (procs.computeEnabled) {
        // An item without this test counts as enabled. If the test throws, enabled keeps its
        // initial true and the click goes on.
        Guarded(m_log, [&] { enabled = m_core.CallTestProc(procs.computeEnabled, procs.computeEnabledData); });
    }
    if (!enabled || !procs.execute) {
        return false;
    }
    // True means that the procedure ran to its end; a disabled item, one without a procedure and a
    // failed call give false.
    return Guarded(m_log, [&] { m_core.CallClientProc(procs.execute, procs.executeData); });
}

bool HostView::ClickLaunchItem(ExtensionId extension)
{
    for (MenuItem item : m_menus.ItemsOf("Extensions")) {
        // The first item of the extension is the one clicked, so the order in the menu decides
        // when it has several.
        if (m_menus.ItemData(item).extension == extension) {
            return ClickMenuItem(item);
        }
    }
    m_log.Error("the plug-in has no item in \"Extensions\" to launch");
    return false;
}

void HostView::WakeIdleLoop()
{
    m_clock.Wake();
}

void HostView::WaitForNextTick()
{
    m_clock.WaitForNextTick(m_idle.LongestPeriod());
}

void HostView::Tick()
{
    for (const IdleScheduler::Entry& entry : m_idle.Tick()) {
        // An idle procedure may have withdrawn another one in this same tick.
        if (m_idle.IsRegistered(entry.callback, entry.clientData)) {
            // Guarded one by one, so a failing procedure does not keep the rest from their turn in
            // this tick.
            Guarded(m_log, [&] { m_core.CallClientProc(entry.callback, entry.clientData); });
        }
    }
}

ViewerDocument HostView::OpenDocument(const wxString& path)
{
    const ViewerDocument existing = m_documents.Find(path);
    // A path that is open already only comes to the front: no second window, and no opening
    // notifications.
    if (existing) {
        m_documents.Activate(existing);
        return existing;
    }
    // Goes out with empty handles, since neither the window nor the document exists yet; the
    // second notification carries both.
    Notify(kNotifyViewerDocumentWillOpen, ViewerDocument(), Document());
    const ViewerDocument opened = m_documents.Open(path);
    m_log.Line("open " + m_documents.Of(opened).path);
    Notify(kNotifyViewerDocumentDidOpen, opened, m_documents.Of(opened).document);
    return opened;
}

void HostView::CloseDocument(const wxString& path)
{
    const ViewerDocument viewerDocument = m_documents.Find(path);
    if (!viewerDocument) {
        // Thrown before any closing notification, so the plug-in hears nothing of a failed close.
        throw HostError(kHostErrorState, ("\"" + path + "\" is not open").utf8_string());
    }
    CloseViewerDocument(viewerDocument);
}

void HostView::CloseViewerDocument(ViewerDocument viewerDocument)
{
    // A copy, since the callbacks of the first notification may change the list of windows before
    // the entry is read again for the log.
    const ::ViewerDocuments::Entry entry = m_documents.Of(viewerDocument);
    Notify(kNotifyViewerDocumentWillClose, viewerDocument, entry.document);
    m_log.Line("close " + (entry.path.empty() ? entry.title : entry.path));
    m_documents.Close(viewerDocument);
    // The handles are empty because the window is gone; a plug-in that needs them has to act on
    // the notification before.
    Notify(kNotifyViewerDocumentDidClose, ViewerDocument(), Document());
}

void HostView::ActivateDocument(const wxString& path)
{
    const ViewerDocument viewerDocument = m_documents.Find(path);
    if (!viewerDocument) {
        throw HostError(kHostErrorState, ("\"" + path + "\" is not open").utf8_string());
    }
    m_documents.Activate(viewerDocument);
    m_log.Line("activate " + m_documents.Of(viewerDocument).path);
}

std::vector<wxString> HostView::RegisteredBy(ExtensionId extension) const
{
    std::vector<wxString> left;
    // Idle procedures and acquired menus are registered without an extension, so their counts
    // cover all extensions; only the notifications are told apart. An empty list means that
    // nothing is left.
    if (m_idle.Count() != 0) {
        left.push_back(wxString::Format("%zu idle procedure(s)", m_idle.Count()));
    }
    for (const NotificationCenter::Registration& registration : m_notifications.All()) {
        if (registration.extension == extension) {
            left.push_back(wxString::Format("notification %d", registration.number));
        }
    }
    if (m_menus.AcquiredCount() != 0) {
        left.push_back(wxString::Format("%d acquired menu(s)", m_menus.AcquiredCount()));
    }
    return left;
}

// Reached through the listener set in the constructor. A change made by the plug-in itself comes
// back to it this way when a window shows the document.
void HostView::OnDocumentChanged(const DocumentTable::Change& change)
{
    // Only what the viewer shows is watched; the plug-in's own documents change unseen.
    const ViewerDocument shown = m_documents.FindDocument(change.document);
    if (shown) {
        Notify(HostNotification{change.number, shown, change.document, change.page, change.object});
    }
}

void HostView::Notify(int number, ViewerDocument viewerDocument, Document document)
{
    // Opening, closing and saving concern a whole document, so page and object stay empty.
    Notify(HostNotification{number, viewerDocument, document, Page(), CosObject()});
}

void HostView::Notify(const HostNotification& notification)
{
    // A copy of the list, so callbacks may register and unregister while it is walked. One
    // registered during the walk first hears the next notification.
    const auto registrations = m_notifications.For(notification.number);
    if (!registrations.empty()) {
        m_log.Line(wxString::Format("notify %d", notification.number));
    }
    for (const NotificationCenter::Registration& registration : registrations) {
        // An earlier callback in this walk may have withdrawn this one, and its client data may be
        // gone with it.
        if (!m_notifications.IsRegistered(registration)) {
            continue;
        }
        Guarded(m_log, [&] {
            m_core.CallNotificationProc(registration.callback, notification, registration.clientData);
        });
    }
}
