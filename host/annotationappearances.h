#pragma once

#include "platform/pdfhost/hostapi.h"

class CosCopier;

// What a printed page shows of its annotations: the normal appearance of every annotation
// that has the Print flag and not the Hidden flag, filled form fields among them.
namespace PdfEngine {

// When the page has such annotations, the form becomes a new stream that draws the page's
// content and then each appearance over it (copied into the output document and placed on
// the annotation's rectangle), and the resources a new dictionary that adds them to the
// page's own, which other forms may share and are left as they are. Otherwise nothing
// changes.
void DrawPrintedAnnotations(const CosObject& pageObject, CosCopier& copier, CosObject& form, CosObject& resources);

} // namespace PdfEngine
