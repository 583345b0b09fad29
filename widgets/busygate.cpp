#include "widgets/busygate.h"

#include <atomic>

namespace {

std::atomic<BusyGate*> g_gate{nullptr};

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
    BusyGate* gate = BusyGate::Get();
    return !gate || gate->Enter();
}

void LeaveBusyGate()
{
    if (BusyGate* gate = BusyGate::Get())
        gate->Leave();
}
