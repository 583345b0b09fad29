#pragma once

#include <vector>

#include <wx/string.h>

#include "foundation/colourantlist.h"
#include "foundation/lengthunit.h"
#include "model/pdfpagedescription.h"
#include "platform/pdfhost/hostapi.h"

class PageSources;
class PdfRequest;
class SourceFileRegistry;

// The reading side of the PDF engine: pages of source PDFs become source pages of a group,
// with their boxes and inks as the host's default matrix shows them.
namespace PdfEngine {

// Request 2026: reads a PDF into a page group and answers 2004. The page sources are marked
// not valid when anything could not be read.
void OpenSource(PdfRequest* request);

// The work of 2026. False when the document could not be opened or a page could not be read;
// the pages read before stay in the group. A negative first page is refused.
bool ReadPdfIntoGroup(const wxString& path, int firstPage, int insertIndex, PageSources& pageSources,
                      SourceFileRegistry& registry, int groupId, LengthUnit unit, const std::vector<int>& keys);

// The boxes and inks of one page, everything but path, page number and usage key. False,
// leaving the boxes alone, for an index outside the document.
bool ReadPageBoxes(Document document, int pageIndex, LengthUnit unit, PdfPageDescription& page);

// Adds one ink of a page to the list; true, so that every ink is taken.
bool CollectInk(const PageInk& ink, ColourantList& colourants);

// The full path of the document's file; empty for none or a document without a file.
wxString GetDocumentPath(Document document);
// The path of the document's file; throws HostError when it has none, so that its pages never
// carry an empty path, which would name the viewer's active document.
wxString DocumentPathOrRefuse(Document document);

// The document at the path, or with an empty path the one in the viewer's active window,
// opened for reading.
Document OpenSourceOrActive(const wxString& path);

// Opens a PDF whose pages are placed as forms, reusing one opened for that before.
Document OpenFormDocument(const wxString& path);

} // namespace PdfEngine
