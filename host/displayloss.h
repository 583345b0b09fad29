#pragma once

// The display can go away under the program: the X server ends, the user logs out, a remote
// session drops. The toolkit then ends the process at once, from inside the display library,
// and the job would be lost with it. The window layer installs what keeps the job first; it
// runs on the GUI thread and touches no window.
class DisplayLossKeeper {
public:
    virtual ~DisplayLossKeeper() = default;

    // What was kept as the last job: the job in hand, or the last one known whole when the job
    // in hand may be half changed.
    enum class Kept { kNothing, kJobInHand, kLastWholeJob };

    // Keeps the job and the settings without a window or the display. hostAtRest false: the
    // host did not come to rest and may still write into the job in hand. The program ends
    // when it returns.
    virtual Kept KeepWithoutDisplay(bool hostAtRest) = 0;

    // GUI thread. One keeper at a time; Uninstall forgets it only when it is the one installed.
    static void Install(DisplayLossKeeper* keeper);
    static void Uninstall(DisplayLossKeeper* keeper);
};

// GUI thread, the display gone: stops the host's work on the job, as far as the host can
// still stop, and lets the installed keeper keep the job once; the terminal hears what was
// kept. True when the job was kept.
bool KeepJobWithoutDisplay();

// GUI thread, once the toolkit has opened its display: from then on a lost display stops the
// host's work on the job, lets the installed keeper keep it, and ends the program as the
// toolkit would have.
void WatchForDisplayLoss();
