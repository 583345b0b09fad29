/*
 * Admits a page whose image pixels equal the budget and refuses larger ones.
 */
#include "host/previewbudget.h"

#include "host/enginestate.h"

namespace PdfEngine {

bool IsWithinPreviewBudget(Page page)
{
    return Model().PageImagePixels(page) <= kPreviewImagePixelBudget;
}

} // namespace PdfEngine
