#include "widgets/busygate.h"

#include <atomic>

namespace {

std::atomic<BusyGate*> g_gate{nullptr};
// The GUI thread's holds and the entries made inside them; only that thread shows windows.
int g_holds = 0;
int g_insideHolds = 0;
// Set by the GUI thread at unload, cleared by the host thread at a launch.
std::atomic<bool> g_refused{false};

} // namespace

BusyGate* BusyGate::Get()
{
    return g_gate.load();
}

void BusyGate::Install(BusyGate* gate)
{
    g_gate.store(gate);
}

bool EnterBusyGate()
{
    if (g_refused)
        return false;
    if (g_holds > 0) {
        ++g_insideHolds;
        return true;
    }
    BusyGate* gate = BusyGate::Get();
    return !gate || gate->Enter();
}

void LeaveBusyGate()
{
    if (g_insideHolds > 0) {
        --g_insideHolds;
        return;
    }
    if (BusyGate* gate = BusyGate::Get())
        gate->Leave();
}

void RefuseBusyGate(bool refused)
{
    g_refused = refused;
}

BusyGateHold::BusyGateHold() : m_held(EnterBusyGate())
{
    if (m_held)
        ++g_holds;
}

BusyGateHold::~BusyGateHold()
{
    if (!m_held)
        return;
    --g_holds;
    LeaveBusyGate();
}
