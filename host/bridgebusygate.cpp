/*
 * Forwards entering and leaving the busy state to HostBridge, unchanged.
 */
#include "host/bridgebusygate.h"

#include "host/hostbridge.h"

bool BridgeBusyGate::Enter()
{
    return HostBridge::EnterBusy();
}

void BridgeBusyGate::Leave()
{
    HostBridge::LeaveBusy();
}
