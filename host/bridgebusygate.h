#pragma once

#include "widgets/busygate.h"

// The message box and the wait dialog enter the bridge's busy state through this gate.
class BridgeBusyGate : public BusyGate {
public:
    bool Enter() override;
    void Leave() override;
};
