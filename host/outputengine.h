#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "platform/pdfhost/hostapi.h"

class CosCopier;
class PdfRequest;

// The writing side of the PDF engine: the output document, its sheet pages and the pages of
// PDF files placed on them as forms.
namespace PdfEngine {

// A host fixed-point length in points.
inline double FixedToPoints(Fixed value)
{
    return value / 65536.0;
}

// The engine's name, at the head of the output's producer.
extern const wxString kProducerName;

// Requests 2027 and 2030.
void BeginOutput(PdfRequest* request);
void FinishOutput(PdfRequest* request);
// Throws the unfinished output document away, with the page being filled.
void DiscardOutputDocument();

// Request 2028; finishing a page answers true when there was none.
void BeginSheetPage(PdfRequest* request);
bool FinishSheetPage();
// Releases the page being filled and its content without writing anything into it.
void ReleaseOutputPage();

// Request 2029.
void PlaceForm(PdfRequest* request);
void PlacePageAsForm(const wxString& path, int pageIndex, const DRect& rect, const DRect& trimRect,
                     const DPoint& point, double scale, int rotation, LengthUnit unit);
// True when the pair came from the form cache.
bool MakeFormXObject(const wxString& path, int pageIndex, Page page, CosCopier& copier, CosObject& form,
                     CosObject& resources);
// The key's value in a page-tree node or its nearest ancestor that has it; a loop of parents
// ends the search.
CosObject FindInheritedKey(const CosObject& node, const std::string& key);

// Creator tool and producer of a placed document, for the output's metadata.
void CollectDocumentInfo(Document document);
void WriteXmpMetadata(Document document);
// Numbers the name, "_1" before its last dot, while a window of the viewer has it as title
// or its file is saved. Throws HostError, saying why, when no number up to a bound frees it.
void MakeFreeOutputName(wxString& name);
std::vector<wxString> CollectWindowTitles();

} // namespace PdfEngine
