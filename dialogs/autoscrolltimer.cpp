/*
 * Every way of starting the timer ends in the virtual Start, so one override sees them all.
 */
#include "dialogs/autoscrolltimer.h"

bool wxAutoScrollTimer::Start(int milliseconds, bool oneShot)
{
    return wxTimer::Start(milliseconds, oneShot);
}

bool wxAutoScrollTimer::StartDefault()
{
    return Start(kTickMs, wxTIMER_CONTINUOUS);
}

bool wxAutoScrollTimer::StartIfIdle()
{
    // Starting again would restart the interval and put off the next tick.
    if (IsRunning())
        return true;
    return StartDefault();
}
