/*
 * Hands the flag to HostBridge and keeps no copy here.
 */
#include "host/bridgepreviewsuspension.h"

#include "host/hostevents.h"

void BridgePreviewSuspension::SetSuspended(bool suspended)
{
    HostBridge::SetPreviewRenderingSuspended(suspended);
}
