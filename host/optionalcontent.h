#pragma once

#include "platform/pdfhost/hostapi.h"

class CosCopier;

// Hidden layers stay hidden: a placed page that draws with optional-content groups takes
// them into the output document's /OCProperties, with the visibility its own document gives
// them by default (and its automatic states for viewing, printing and export), so that each
// position shows and prints as its source page does.
namespace PdfEngine {

// The groups the page uses (marked content, XObjects and annotations, in its forms too),
// copied with the copier that copied the page's resources, so that the copies are those its
// content names. Groups already carried are not carried twice.
void CarryOptionalContent(Page page, CosCopier& copier);

} // namespace PdfEngine
