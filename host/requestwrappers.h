#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"

class MarkStrip;
class PageSources;
class SourceFileRegistry;
class SourcePage;

// Each wrapper fills the request record for one request code and posts it with the code's
// waiting rule. While the bridge is stopped, all but the shut-down request return at once.
// The objects passed to a waiting request are written by the host thread while the GUI waits.
namespace HostBridge {

// Drops the failed previews of every document, so that those pages are rendered again.
void ClearPreviewCache();

// Waiting requests.
void RequestOpenSource(const wxString& path, PageSources& pageSources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit lengthUnit, SourceFileRegistry& registry, int firstPage, int insertIndex);
void RequestRefreshPages(PageSources& pageSources, SourceFileRegistry& registry, LengthUnit lengthUnit);
// True when every page still matches its file.
bool RequestCheckPages(PageSources& pageSources, SourceFileRegistry& registry, LengthUnit lengthUnit);
void RequestSourcePageCounts(SourceFileRegistry& registry);
// An empty path reads the document the host has open.
void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                          LengthUnit lengthUnit);
void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry);
// Asks the host only while the list is empty.
const wxArrayString& RequestFontList();

// Generation requests, not waited for. Points and rectangles are passed in sheet space and
// travel relative to the sheet origin.
void RequestShutdown();
void RequestBeginGeneration();
void RequestBeginSheet(const DPoint& origin, const DSize& sheetSize, const DRect& trimBox, const DRect& bleedBox);
// The trim-box position is the page's own, so it is not moved by the origin.
void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                          const DPoint& trimPosition, double scale, int rotation, const DRect& clip);
void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                         const DPoint& trimPosition, double scale, int rotation, const DRect& clip);
void RequestFinishOutput(const wxString& outputPath);
void RequestEndGeneration();
void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                              const CmykColour& colour);
void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                            const CmykColour& colour);
// A shape without fill is always stroked.
void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                      const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked);
void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                         const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked);
// The font size is in points whatever the length unit.
void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                    double fontSize, const CmykColour& colour, int orientation, bool newBlock);

} // namespace HostBridge
