#pragma once

#include <functional>

#include <wx/string.h>

#include "platform/pdfhost/hostapi.h"

class PdfRequest;

// The PDF engine on the host thread: it executes the requests of the GUI thread and answers
// them with thread events. Every handler runs framed: a host failure ends it with event 2015,
// and a request that the GUI thread waits for is always answered.
namespace PdfEngine {

// The host's services, handed over by the plug-in's setup; an empty record forgets them.
void SetHostServices(const HostServices& host);

// Runs the handler of a request code; codes without a handler are ignored.
void Dispatch(int code, PdfRequest* request);

// Posts a thread event to the GUI thread, or, while the GUI thread blocks on a request
// without a message loop, only signals that the request is done.
void PostThreadEvent(int id, int value, const wxString& text);

// Frees what the engine holds; at shut-down and at unload.
void ReleaseAll();

// Requests 2031 and 2041; they carry no record.
void EndGeneration(PdfRequest* request);
void AbandonOutput(PdfRequest* request);

// The engine's notifications of changed pages, documents and objects (34, 24, 108).
void RegisterNotifications();
void UnregisterNotifications();

// Marks every document open in the viewer with its modified flag in the bridge's map.
void MarkOpenHostDocuments();

// Opens a PDF for reading, reusing a document the engine has open under the same canonical
// path (compared exactly) while the file's size and last-write time are those it was read
// with; a file changed on disk is read again. None when there is no file at the path, or it
// is no file or the host cannot open it (then event 2015 has told the user why).
Document OpenSourceDocument(const wxString& path);
// Runs reading work on a document in a frame of its own. When a host call fails inside it,
// the document is closed and forgotten, so that no later read reuses what failed. False then.
bool ReadFramed(Document document, const std::function<void()>& read);
// One read document, or all of them when given none.
void CloseReadDocuments(Document document = Document());

// Closes the documents opened for placing pages; a document keeps its modified flag when it
// was modified, or has changed, since the engine opened it.
void CloseGenerationSources();

} // namespace PdfEngine
