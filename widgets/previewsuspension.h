#pragma once

// While palettes slide into place no page previews are rendered, so that the canvas stays
// cheap to repaint. The bridge installs the switch at start; without one nothing is held back.
class PreviewSuspension {
public:
    virtual ~PreviewSuspension() = default;
    virtual void SetSuspended(bool suspended) = 0;

    static PreviewSuspension* Get();
    static void Install(PreviewSuspension* suspension);
};

// Switches the installed suspension, if any.
void SuspendPreviewRendering(bool suspended);
