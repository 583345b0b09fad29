/*
 * Alternates event processing with 10 ms sleeps; the limit counts only the sleeps, so slow
 * handlers make the wait longer.
 */
#include "tests/support/displaywait.h"

#include <wx/app.h>
#include <wx/utils.h>

bool YieldUntil(const std::function<bool()>& done, int timeLimitMs)
{
    constexpr int kSliceMs = 10;
    for (int waited = 0; !done() && waited < timeLimitMs; waited += kSliceMs) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(kSliceMs);
    }
    return done();
}
