#pragma once

#include "platform/pdfhost/hostapi.h"

// How much a preview may decode. A page's images may declare far more pixels than their
// file holds; drawing them would hold the host thread for minutes, so such a page is not
// previewed. Generation copies images without decoding them and is not bound by this.
namespace PdfEngine {

// Image pixels a preview decodes at most, over every image the page draws.
constexpr double kPreviewImagePixelBudget = 268435456.0; // 2^28

bool IsWithinPreviewBudget(Page page);

} // namespace PdfEngine
