#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/clntdata.h>
#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"

class MarkStrip;
class PageSources;
class SourceFileRegistry;
struct RgbPixels;

// Request codes from the GUI thread to the host thread.
enum RequestCode : int {
    kRequestShutdown = 2025,
    kRequestOpenSource = 2026,
    kRequestBeginGeneration = 2027,
    kRequestBeginSheet = 2028,
    kRequestPlaceForm = 2029,
    kRequestFinishOutput = 2030,
    kRequestEndGeneration = 2031,
    kRequestAddMark = 2032,
    kRequestRefreshPages = 2033,
    kRequestSourcePageCounts = 2034,
    kRequestCheckPages = 2035,
    kRequestFontList = 2036,
    kRequestReadStripPage = 2037,
    kRequestStripPageCount = 2040,
    kRequestAbandonOutput = 2041,
    kRequestPreview = 2042,
};

// Kinds of a mark element (request 2032).
enum MarkElementKind : int {
    kElementHorizontalLine = 0,
    kElementVerticalLine = 1,
    kElementCircleStrokedFilled = 4,
    kElementCircleStroked = 5,
    kElementCircleFilled = 6,
    kElementSquareStrokedFilled = 7,
    kElementSquareStroked = 8,
    kElementSquareFilled = 9,
    kElementTextContinued = 10,
    kElementTextNewBlock = 11,
};

// The parameters of one request to the host thread; each code uses some fields and leaves
// the others as created. The record refers to the caller's objects without owning them:
// the caller keeps them alive until a waiting request is answered.
class PdfRequest : public wxClientData {
public:
    PdfRequest() = default;

    int tag = 0;
    int page = -1; // 0-based page index in a file
    wxString path;
    wxString text;
    double size = 0;
    double lineWidth = 0;
    DRect rect;
    DPoint point;
    DRect trimRect;
    DRect bleedRect;
    // 2042: the pixels the page is drawn into, shared with the preview cache.
    std::shared_ptr<RgbPixels> bitmap;
    LengthUnit unit = kUnitNone;
    LengthUnit widthUnit = kUnitNone;
    int rotation = 0;
    int previewId = 0;
    int groupId = -1;
    int insertIndex = 0;
    bool rendered = false;
    bool* result = nullptr;
    std::vector<int>* impoKeys = nullptr; // 2026: the impositions that use the new pages
    wxArrayString* fontNames = nullptr;   // 2036: filled with the system's font names
    PageSources* pageSources = nullptr;
    SourceFileRegistry* registry = nullptr;
    MarkStrip* markStrip = nullptr;
    int elementKind = 0;
    CmykColour colour;
    CmykColour fillColour;
};

// The units of code that has no job at hand; the controller sets them from the job.
void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit);
LengthUnit GetCurrentLengthUnit();
LengthUnit GetCurrentWidthUnit();
