#pragma once

#include <utility>

#include <wx/string.h>

#include "platform/pdfhost/hostapi.h"

// The engine's error frames: a host call that fails ends the work inside the frame, and the
// user is told why with thread event 2015. Nothing escapes a frame.
namespace PdfEngine {

// Posts event 2015 with the text straight to the application object, in every mode of the
// bridge, so the error reaches the user even while a request is waited for.
void ReportHostError(const wxString& text);

// How many failures have been reported so far. A handler compares it before and after its
// work, since a frame nested inside it may have caught a failure that its own frame never saw.
int ReportedErrorCount();

// Counts the failures reported while it lives.
class ErrorWatch {
public:
    ErrorWatch() : m_before(ReportedErrorCount()) {}
    bool SawErrors() const { return ReportedErrorCount() != m_before; }

private:
    int m_before;
};

// Runs the body inside a host exception frame. False when a failure ended it; the failure
// has been reported.
template <class Body>
bool Framed(Body&& body)
{
    const auto failure = RunHostFrame(std::forward<Body>(body));
    if (!failure)
        return true;
    ReportHostError(failure->text);
    return false;
}

// As Framed, and false also when a frame nested inside the body caught a failure: the work
// of a request is only done when no host call of it failed.
template <class Body>
bool FramedWithoutErrors(Body&& body)
{
    const ErrorWatch watch;
    return Framed(std::forward<Body>(body)) && !watch.SawErrors();
}

} // namespace PdfEngine
