#pragma once

#include <memory>

#include <wx/event.h>
#include <wx/string.h>

#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

class PageSources;

// Executes each request as it is posted, on the posting thread.
class DirectSink : public HostBridge::RequestSink {
public:
    bool Post(int code, std::unique_ptr<PdfRequest> request, bool, bool) override;
};

// Plays the application object: the host's answers are dropped.
class DroppedAnswers : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override { std::unique_ptr<wxEvent> owned(event); }
};

// The stand-in host with the engine's services, the bridge executing requests at once and
// the model's link to it: set up for each input, so nothing of one input reaches the next.
struct DirectHost {
    HostLog log;
    HostServiceSet host{log};
    DroppedAnswers answers;
    DirectSink sink;
    BridgeHostLink link;

    DirectHost();
    ~DirectHost();
    DirectHost(const DirectHost&) = delete;
    DirectHost& operator=(const DirectHost&) = delete;
};

// Reads the PDF's pages into group 0 of the sources through the host, each page used by the
// key, as a job takes a file from outside.
void ReadPdfPages(const wxString& path, PageSources& sources, int usageKey);
