#include "host/engineframe.h"

#include "host/threadevents.h"

namespace {

// Host thread only, like every frame.
int g_reportedErrors = 0;

} // namespace

namespace PdfEngine {

void ReportHostError(const wxString& text)
{
    ++g_reportedErrors;
    ::PostThreadEvent(kEventHostError, text, 0);
}

int ReportedErrorCount()
{
    return g_reportedErrors;
}

} // namespace PdfEngine
