#pragma once

#include <wx/string.h>

class PdfRequest;

// The PDF engine on the host thread. It executes no request yet: a waiting request is
// answered as not executed, so its caller fails instead of reading unset results.
namespace PdfEngine {

void Dispatch(int code, PdfRequest* request);

// Posts a thread event to the GUI thread, or, while the GUI thread blocks on a request
// without a message loop, only signals that the request is done.
void PostThreadEvent(int id, int value, const wxString& text);

// Frees what the engine holds; at shut-down and at unload.
void ReleaseAll();

} // namespace PdfEngine
