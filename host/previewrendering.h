#pragma once

class PdfRequest;

// Page previews on the host thread.
namespace PdfEngine {

// Request 2042: draws the requested part of the page into the request's pixels, white where
// the page does not reach, and answers 2019 with the preview's identifier and whether the
// page was drawn. A file that cannot be opened, a page beyond the last or a page whose images
// hold more pixels than a preview decodes is not drawn and not reported; a failure while
// drawing is reported with 2015.
void RenderPreview(PdfRequest* request);

} // namespace PdfEngine
