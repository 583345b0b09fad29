#include "widgets/previewsuspension.h"

namespace {

// Installed and used on the GUI thread only.
PreviewSuspension* g_suspension = nullptr;

} // namespace

PreviewSuspension* PreviewSuspension::Get()
{
    return g_suspension;
}

void PreviewSuspension::Install(PreviewSuspension* suspension)
{
    g_suspension = suspension;
}

void SuspendPreviewRendering(bool suspended)
{
    if (g_suspension)
        g_suspension->SetSuspended(suspended);
}
