#pragma once

#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/lengthunit.h"
#include "platform/pdfhost/hostapi.h"

class PdfRequest;
struct ResourceEnumContext;

// The marks of the output pages: lines, circles, squares and texts in process colours or in
// the separations of the job, and the system fonts that texts are set in.
namespace PdfEngine {

// A path element as made for the current page.
struct MarkPath {
    ContentPath path;
    PathPaint paint;
};

// Request 2032; answers nothing.
void AddMarkElement(PdfRequest* request);
// The point is on the sheet with y upward, in unit; the line width in widthUnit. False when
// the colours are not available (no element then).
bool MakeLineElement(int kind, const DPoint& point, double length, double lineWidth, const CmykColour& colour,
                     LengthUnit unit, LengthUnit widthUnit, MarkPath& element);
bool MakeCircleElement(int kind, const DPoint& point, double radius, double lineWidth, const CmykColour& stroke,
                       const CmykColour& fill, LengthUnit unit, LengthUnit widthUnit, MarkPath& element);
bool MakeSquareElement(int kind, const DPoint& point, double side, double lineWidth, const CmykColour& stroke,
                       const CmykColour& fill, LengthUnit unit, LengthUnit widthUnit, MarkPath& element);
// Adds one run to the current text block; the point with y upward.
void AddTextRun(const wxString& text, const DPoint& point, const wxString& faceName, double size,
                const CmykColour& colour, LengthUnit unit, int orientation);

// Request 2036: the faces of the system that the host finds as system fonts; answers 2004.
void ListSystemFonts(PdfRequest* request);

// The text blocks of the finished page go into its content, above everything else, and
// their fonts count as used.
void AddPageTexts();
// Releases the text objects of the current page and forgets its blocks.
void ReleasePageTexts();
// Embeds the fonts that finished pages used (as their mode says), then releases them all.
void EmbedUsedFonts();
// Releases every font of the cache and empties it.
void ReleaseFonts();

// The "Separation" spaces among the resources of a page being placed go into the cache.
void CollectPageSeparations(Document source, int pageIndex);
// One "ColorSpace" resource of the page; always continues.
bool OnColourSpaceResource(const CosObject& object, ResourceEnumContext& context);
// The graphic state of a mark; false when a colour is not available.
bool GetColourSpace(double lineWidth, const CmykColour& strokeColour, const CmykColour& fillColour,
                    GraphicState& state);
ContentColour MakeProcessSpec(const CmykColour& colour);
bool MakeSeparationSpec(const CmykColour& colour, ContentColour& spec);
// The tint transform of a separation the engine makes: tint t prints as CMYK t times the
// given full-tint values; the registration colour "All" takes (1, 1, 1, 1).
CosObject MakeAllTintFunction(Document document);
CosObject MakeTintFunction(Document document, const double fullTint[4]);

} // namespace PdfEngine
