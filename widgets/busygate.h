#pragma once

// A modal window of the system enters the busy state while it is shown, so that deferred
// commands and waiting requests hold back. The bridge installs the gate at start; without
// one nothing else is busy and a window may always show.
class BusyGate {
public:
    virtual ~BusyGate() = default;

    // False when another modal action is running: the window must not show.
    virtual bool Enter() = 0;
    virtual void Leave() = 0;

    static BusyGate* Get();
    static void Install(BusyGate* gate);
};

// Enters the installed gate, if any; true when the caller may go on.
bool EnterBusyGate();
void LeaveBusyGate();

// While refused, every entry fails, inside a hold too: the program is ending and no window
// may wait for an answer.
void RefuseBusyGate(bool refused);

// Holds the busy state while one modal window of the system is shown. The message boxes and
// dialogs that window opens itself come from inside the same modal action: they show, where
// a second action would be refused and its messages would answer Cancel unseen.
class BusyGateHold {
public:
    BusyGateHold();
    ~BusyGateHold();
    BusyGateHold(const BusyGateHold&) = delete;
    BusyGateHold& operator=(const BusyGateHold&) = delete;

    // False when another modal action runs: the window must not show.
    bool IsHeld() const { return m_held; }

private:
    bool m_held;
};
