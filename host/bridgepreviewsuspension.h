#pragma once

#include "widgets/previewsuspension.h"

// The palettes' slide holds back the bridge's preview rendering through this switch.
class BridgePreviewSuspension : public PreviewSuspension {
public:
    void SetSuspended(bool suspended) override;
};
