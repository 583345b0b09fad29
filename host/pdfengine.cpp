#include "host/pdfengine.h"

#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"

namespace {

bool IsWaitingRequest(int code)
{
    switch (code) {
    case kRequestOpenSource:
    case kRequestRefreshPages:
    case kRequestSourcePageCounts:
    case kRequestCheckPages:
    case kRequestFontList:
    case kRequestReadStripPage:
    case kRequestStripPageCount:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace PdfEngine {

void Dispatch(int code, PdfRequest* request)
{
    if (IsWaitingRequest(code)) {
        HostBridge::ReportRequestNotExecuted();
        PostThreadEvent(kEventRequestDone, request ? request->tag : 0, wxString());
        return;
    }
    // A generation that cannot run still ends, so the GUI closes its progress dialog.
    if (code == kRequestEndGeneration || code == kRequestAbandonOutput)
        PostThreadEvent(kEventGenerationEnded, 0, wxString());
}

void PostThreadEvent(int id, int value, const wxString& text)
{
    if (HostBridge::IsBlockingWait()) {
        HostBridge::SignalRequestDone();
        return;
    }
    ::PostThreadEvent(id, text, value);
}

void ReleaseAll() {}

} // namespace PdfEngine
