#pragma once

#include <functional>

#include "engine/gridgap.h"
#include "engine/pageassignmentgrid.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"
#include "model/jobfilelimits.h"
#include "model/markssettings.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class ColourantList;
class HostLink;
class ImpoJob;
class JobFile;
class PageFeed;
class PageGroup;
class PageSources;
class SheetCanvas;
class wxDC;

// One imposition of a job: the grid of positions with its gaps, the sheet and its margins
// and bleeds, the layout, repeat, creep and grouping settings, the printer's marks and the
// page assignment. The fields are the engine's shared vocabulary: every part of the engine
// works on them directly, and the grid edits keep the grid's invariants
// (positions.size() == rows * columns, one gap fewer than rows or columns).
class Impo {
public:
    static constexpr int kMaxGridSide = JobFileLimits::kGridSide;
    static constexpr int kMaxPositions = 1000;

    // Job-file keys of the imposition's blocks.
    static constexpr std::int32_t kKeyKey = 17;
    static constexpr std::int32_t kNameKey = 18;
    static constexpr std::int32_t kSettingsBlockKey = static_cast<std::int32_t>(0x8000000A);
    static constexpr std::int32_t kLayoutBlockKey = static_cast<std::int32_t>(0x8000000B);
    static constexpr std::int32_t kGeometryKey = static_cast<std::int32_t>(0x80000003);
    static constexpr std::int32_t kPagesKey = static_cast<std::int32_t>(0x80000004);

    Impo(ImpoJob* job, int key, int index);
    virtual ~Impo();
    // Deep: a copy shares nothing with its source but the job, the canvas and the pages.
    Impo(const Impo&) = default;
    Impo& operator=(const Impo&) = default;

    void SetJob(ImpoJob* newJob) { job = newJob; }
    ImpoJob* GetJob() const { return job; }
    void SetIndex(int value) { index = value; }
    int GetIndex() const { return index; }
    int GetKey() const { return key; }
    void SetKey(int value) { key = value; }
    int GetUsageKey() const;
    void SetCanvas(SheetCanvas* view) { canvas = view; }
    SheetCanvas* GetCanvas() const { return canvas; }
    wxString GetName() const { return name; }
    void SetName(const wxString& text) { name = text; }
    MarksSettings& GetMarks() { return marks; }
    const MarksSettings& GetMarks() const { return marks; }
    void SetMarks(const MarksSettings& settings) { marks = settings; }

    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    SheetPosition* GetPosition(int positionIndex);
    const SheetPosition* GetPosition(int positionIndex) const;
    // Row and column count from 1.
    SheetPosition* GetPositionAt(int row, int column);
    const SheetPosition* GetPositionAt(int row, int column) const;

    int GetSheetCount() const { return sheetCount; }
    bool IsOneSided() const { return oneSided; }
    bool IsCreepEnabled() const { return creepOn; }
    bool IsLayoutValid() const { return layoutValid; }
    void SetLayoutValid(bool valid);
    int GetUnplacedPageCount() const { return unplacedPageCount; }
    int GetSecondPageCount() const { return secondPageCount; }
    int CountUniquePositions(bool& hasRepeats);
    void GetNonPrintableMargins(Margins& out) const { out = nonPrintableMargins; }

    // Row and column count from 0 here.
    void SetRowHeight(int row, double height);
    void SetColumnWidth(int column, double width);
    void SetZoomToFit(bool on) { zoomToFit = on; }
    void SetAutoFill(bool on);
    void SetPositionPage(int positionIndex, int groupId, int pageIndex, bool side,
                         bool keepAutoFill);
    // Selects or clears every front, and every back unless one-sided. Selection is no edit
    // of the job: no undo step and no change notice, only the views are refreshed.
    void SelectAll(bool select);

    int FindUsedPageBound(int groupId, int sheetLimit, bool fromEnd) const;
    bool IsQuickCompatible(int mode) const;
    bool ResetForQuickMode(int mode);

    const PageGroup& GetPageGroup(int groupId) const;
    int GetPagesWindowId(int commandId) const;
    void SetPagesWindowId(int windowId, int groupId);
    int GetGroupNumber(int groupId) const;
    int GetGroupPageCount(int groupId) const;
    int GetGroupIdByNumber(int commandId) const;

    // Grid edits. Rows and columns count from 1; indices below 1 are refused.
    void DuplicateColumnAt(int source, int target);
    void DuplicateRowAt(int source, int target);
    void DuplicateColumn();
    void DuplicateRow();
    void DeleteColumn();
    void DeleteRow();
    bool SetGridSize(int newRows, int newColumns, bool showError);
    // Turns the selected positions, or the whole grid when nothing is selected.
    void Rotate(bool clockwise);

    // Units.
    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);
    void SetMarksWidthUnit(LengthUnit toUnit);

    // Job-file blocks: key 17, key 18, the layout, settings and marks blocks.
    void Save(JobFile& writer) const;
    void WriteLayout(JobFile& writer) const;
    void WriteSettings(JobFile& writer) const;
    bool Load(JobFile& reader, LengthUnit fileUnit, LengthUnit fileWidthUnit);
    bool LoadLayout(JobFile& reader);
    bool LoadSettings(JobFile& reader);
    bool LoadMarks(JobFile& reader, LengthUnit fileUnit, LengthUnit fileWidthUnit);

    // ---- Layout geometry, fitting and the page pattern ----
    // Layout kinds.
    static constexpr int kKindNup = 0;
    static constexpr int kKindBooklet = 1;
    static constexpr int kKindCutStack = 2;
    // The fit mode: 0 none, 1 fit, 2 fill, 3 the user's factor.
    int GetFitMode() const;
    // The factor every page is scaled by before it is placed.
    double GetPageFactor() const;
    void AutoSizePositions();
    void FillMissingSizes(const std::vector<DSize>& savedSizes);
    void PlaceGrid(double scale);
    void ComputeAutoGaps(double scale, int fitMode);
    void ComputeAutoBleeds(double scale, int fitMode);
    void ComputeAutoMargins();
    void ComputeLayoutRect();
    // Columns and rows count from 1 here; the gap of column c lies before it (2..columns).
    void SetColumnGap(int column, double value);
    void SetRowGap(int row, double value);
    double GetColumnGap(int column) const;
    double GetRowGap(int row) const;
    void SetGapsAutomatic(bool automatic);
    // Gap k counts from 0; missing or negative gaps are 0.
    double GetRowGapValue(int k) const;
    double GetColumnGapValue(int k) const;

    // Always leaves the layout valid; the result is true.
    bool Recalculate(bool refreshView);
    void FitToSheet(int mode);
    void AutoRows();
    void AutoColumns();
    void PlaceLayoutOnSheet(double x, double y);
    double GetLayoutOriginX() const { return layoutOriginX; }
    double GetLayoutOriginY() const { return layoutOriginY; }
    void BuildPagePattern();
    void RotateBookletPairs();
    void MarkBookletBindEdges();
    bool IsBookletGrid() const;

private:
    struct PairLineState;
    void ComputeSideOverhang(int sheet, int positionIndex, bool side, int fitMode,
                             Margins& out) const;
    double CapOverhang(double value) const;
    void AutoGridSide(bool byRows);
    int PatternGroup() const;
    void BuildTwoSidedBooklet(int group, bool rowLines);
    void BuildOneSidedBooklet(int group, bool rowLines);
    void PlacePairLine(int group, bool rowLines, int line, PairLineState& state);
    // The index of the booklet partner of a position, -1 when it has none; direction:
    // 0 left, 1 right, 2 above, 3 below.
    int FindBookletPartner(int positionIndex, int& direction) const;
    // Calls apply(position, partner, direction) for every position with a booklet partner.
    void ForEachBookletPair(const std::function<void(SheetPosition&, SheetPosition&, int)>& apply);

public:
    // ---- End of layout geometry, fitting and the page pattern ----

    // ---- Page assignment, automatic filling and creep (pageassignment.cpp, autofill.cpp,
    // creep.cpp) ----
    // The sheet count the assignment needs; unchanged while the layout is valid.
    int AssignPages();
    void Reset();
    int GetAutoFillLimit() const;
    bool UsesPageSource(int groupId) const;
    // The page group a side shows: -1 for no position and for the back of a one-sided
    // imposition. Each side is measured with its own group.
    int GetSidePageGroup(int positionIndex, bool back) const;

    Impo* GetNextInCreepChain(int impoKey) const;
    Impo* GetCreepChainHead(int impoKey) const;
    void ComputeCreep();
    void ComputeSheetShifts(double& start, double& minimum);
    double GetChainMinimumShift(int impoKey);
    void SetOutwardShift(double value);
    void PropagateCreep();
    // The creep flags 3743-3746 and values 3897-3899 as the option interface applies them:
    // false for an id they do not handle and for a flag left as it was.
    bool SetCreepOption(int id, bool value);
    bool SetCreepValue(int id, double value);
    void ComputeOuterRects();
    bool GetNeighbourEdge(int positionIndex, int direction, double& value) const;

private:
    struct FillCursor;
    struct FillScope;
    // One side of a position that is a slot: its slot number, the position and the side.
    // Sorted by number, then position, front first: the order in which a fill looks for a
    // free one.
    struct SlotSide {
        int slot = 0;
        int position = 0;
        bool back = false;

        bool operator<(const SlotSide& other) const
        {
            if (slot != other.slot)
                return slot < other.slot;
            if (position != other.position)
                return position < other.position;
            return back < other.back;
        }
    };
    // The slots of one group and direction, and the runs of those that share a number.
    struct SlotList {
        std::vector<SlotSide> sides;
        std::vector<std::pair<std::size_t, std::size_t>> runs;
    };
    std::vector<Impo*> GetAssignScope() const;
    int FillGroup(int groupId, FillScope& scope, int& unplaced, int& placed);
    int FillSheet(int groupId, int sheet, bool fromEnd, int firstView, PageFeed& feed, bool write);
    int FillStackSlot(int groupId, int sheet, int slot, bool& backUsed, int firstView, PageFeed& feed);
    int GetPageRepeat(int groupId, int viewPosition, bool fromEnd, bool side) const;
    std::vector<int> CountGroupSheets(int groupId, FillScope& scope);
    int CountSheets(int groupId, PageFeed& feed, int limit);
    int NextSheet(FillCursor& cursor, const FillScope& scope) const;
    bool PreviousSheet(FillCursor& cursor, const FillScope& scope) const;
    bool AddSheet(FillScope& scope, int groupId);
    bool RemoveSheet(FillScope& scope);
    int CountUnplacedPages(int usageKey, PageFeed& feed) const;
    void NumberPages(const FillScope& scope);
    void ClearGroupCells(int groupId, int firstSheet);
    void PlacePageInSlots(int sheet, int slot, int groupId, bool side, bool fromEnd, int viewPosition,
                          int pageIndex);
    bool FindFreeSlot(int slot, int groupId, bool fromEnd, int sheet, bool& side) const;
    bool HasSlot(int slot, int groupId, bool side, bool fromEnd, int sheet) const;
    int CountGroupSides(int groupId, bool fromEnd) const;
    int GetMaxSlot(int groupId, bool fromEnd) const;
    const SlotList& GetSlots(int groupId, bool fromEnd);
    std::int64_t NextSlotFrom(int groupId, std::int64_t slot) const;
    int GetMaxSheets() const;
    void CopyCreepForward();
    std::vector<Impo*> GetCreepChain(int impoKey) const;

public:
    // ---- end of page assignment, automatic filling and creep ----

    // ---- Options by control id (impooptions.cpp, impovalues.cpp, impocommands.cpp,
    // quicklayouts.cpp). Ids an operation does not handle give false and
    // change nothing; a setter reports a change whenever it changed a field. ----
    bool GetOptionState(int id, bool& state) const;
    bool IsOptionEnabled(int id, bool& enabled) const;
    bool SetOption(int id, bool value, bool& refresh);
    bool ApplyOption(int id, bool value);
    bool GetValue(int id, double& value, bool& valid) const;
    bool SetValue(int id, double& value, bool useFirstGap, bool& valid);
    bool ApplyValue(int id, double& value, bool useFirstGap);
    // Choices count from 1.
    bool SetChoice(int id, int choice, bool& refresh);
    bool GetChoice(int id, int& choice) const;
    bool SetMarksText(int textKind, const wxString& text);
    wxString GetMarksText(wxString& text, int textKind) const;
    // The info line of the current sheet's front, for the marks-details preview.
    void GetInfoText(wxString& text, bool& colourNames, bool& processOnly) const;
    bool ExecuteCommand(int id);
    // 0 all gaps fixed (or no-margin mode), 1 none fixed or no gaps, 2 mixed.
    int GetSpacingFixState() const;
    int CountSelectedPositions() const;
    // Unchanged when nothing is selected; 5 when the selected positions differ.
    void GetSelectedCreepDirection(int& code) const;
    bool GetSelectedAssignment(int& groupId, int& pageIndex) const;
    // Negative arguments keep the sides' own values.
    bool AssignPageToSelected(int groupId, int pageIndex);
    void SetAutoSize(bool on) { autoSize = on; }
    void SetCurrentSheet(int sheet, bool first, bool last);
    int GetCurrentSheet() const { return currentSheet; }
    int GetLayoutKind() const { return kind; }
    void SetLayoutKind(int newKind);
    void ShowCreepInfo() const;
    // UpdateBoundSide that tells whether it changed the other side.
    bool KeepBoundSideInStep(int positionIndex, bool side);
    // A selected back whose front is selected too follows the front while sides are bound:
    // a page given to the selection is meant for the front.
    bool IsLeftToBinding(const SheetPosition& position, bool side) const;
    // ---- end of options by control id ----

    // ---- The view, selection and hit tests (impoview.cpp, selection.cpp, rulerhittest.cpp) ----
    ViewTransform& GetViewTransform() { return viewTransform; }
    const ViewTransform& GetViewTransform() const { return viewTransform; }
    // What one side of the canvas shows: the larger of the layout block and the sheet.
    DSize GetDisplaySize() const;
    // Fits the view into the canvas when zoom-to-fit is on or force is set, else keeps the
    // remembered centre at the current zoom; true when it fitted.
    bool FitView(bool force);

    // Point hit tests apply the selection rules to every position; the last hit becomes the
    // hit position. True when any position was hit.
    bool HitTestPosition(double x, double y, bool select, bool add, bool toggle,
                         SheetPosition*& position, bool side);
    bool HitTestPositionIndex(double x, double y, bool select, bool add, bool toggle,
                              int& positionIndex, bool side);
    bool SelectInRect(const DRect& rect, bool select, bool add, bool toggle, bool side);
    bool HasSelection() const;
    // Clears every drop highlight; true when one was set (either side: both need a repaint).
    bool ClearHighlight();
    void ClearHighlightIfOutside();
    // Ruler element kinds.
    enum RulerElement {
        kRulerRowHeight = 1,
        kRulerColumnWidth = 2,
        kRulerRowGap = 3,
        kRulerColumnGap = 4,
        kRulerLeftMargin = 5,
        kRulerRightMargin = 6,
        kRulerTopMargin = 7,
        kRulerBottomMargin = 8,
    };
    // Which element of the layout lies under a client coordinate of a ruler; on a hit the
    // coordinate becomes the middle of the element (client pixels).
    bool HitTestHorizontalRuler(int& x, int& elementKind, int& elementIndex, double& value) const;
    bool HitTestVerticalRuler(int& y, int& elementKind, int& elementIndex, double& value) const;

    PageSources& GetPageSources() const;
    bool IsBound() const { return bind; }
    // Keeps the other side of a bound position on the other page of the same leaf.
    void UpdateBoundSide(SheetPosition& position, bool side);
    // Empties the selected sides (an undoable edit, recorded even when nothing was selected).
    void DeletePage();
    void GetPositionPage(int& groupId, int& pageIndex, int positionIndex, bool side) const;
    // Over the selected sides: -1 for a value on which they differ; false when both are.
    bool GetSelectedPageRef(int& groupId, int& pageIndex) const;
    bool GetSelectedOrder(bool& fromBeginning) const;
    bool UsesSeveralSources() const;
    // One capital letter per page group (A for 0), when the letters are needed or forced.
    void GetGroupLetter(wxString& text, int groupNumber, bool force) const;

private:
    // Which sides a walk over the positions visits: front, and back unless one-sided.
    int SideCount() const { return oneSided ? 1 : 2; }
    void GenerateSide(HostLink& output, int sheet, bool side, ColourantList& colourants);
    wxRect FrontClientRect(const DRect& rect) const;
    MarkSheet MarkSheetOf(int sheet, const wxString& title, const ColourantList& colourants) const;
    bool HitTestRuler(int& coordinate, bool horizontal, int& elementKind, int& elementIndex,
                      double& value) const;

public:
    // ---- end of the view, selection and hit tests ----

    // ---- Painting the current sheet and the rulers' geometry (sheetpainting.cpp) ----
    // Draws the current sheet into a device context already shifted to the virtual area.
    void PaintSheets(wxDC& dc, bool lastSelection);
    void DrawSheetRect(wxDC& dc, const ViewTransform& view, const DRect& rect, int colourKey) const;
    void DrawNonPrintableAreas(wxDC& dc, const ViewTransform& view) const;
    void DrawGuideLines(wxDC& dc) const;
    // Only the captions are placed by it.
    DRect GetDisplayRect() const;
    // The sheet's place on a side; the back's is mirrored inside the display width.
    DPoint GetSheetOrigin(bool back) const;
    // 0 off, 1 fit, 2 fill, 3 the user's scale; the factor is 1 but for the user's scale.
    int GetScaleMode() const { return GetFitMode(); }
    double GetUserScaleFactor() const { return GetPageFactor(); }
    void GetTitle(wxString& title) const;
    // Ruler geometry in the canvas's client pixels, of the front (rulergeometry.cpp).
    // False, without output, for an index outside the grid or the gap lists.
    bool GetRowPixelRect(int row, wxRect& pixels, double& height) const;
    bool GetColumnPixelRect(int column, wxRect& pixels, double& width) const;
    bool GetColumnGapPixels(int index, int& pixels, double& value) const;
    bool GetRowGapPixels(int index, int& pixels, double& value) const;
    void GetLayoutPixelRect(wxRect& pixels) const;
    void GetSheetPixelRect(wxRect& pixels) const;
    bool GetRowLockButtonPos(int& y, bool& fixed, int index) const;
    bool GetColumnLockButtonPos(int& x, bool& fixed, int index) const;
    // Toggles one gap's lock (an index outside the list changes no gap) and records the edit.
    void LockSpacing(int index, bool column);
    void GetMargins(Margins& out) const { out = margins; }
    void GetLayoutRect(DRect& out) const { out = layoutRect; }
    void GetSheetRect(DRect& out) const { out = sheetRect; }
    void GetSheetSize(double& width, double& height) const
    {
        width = sheetRect.GetWidth();
        height = sheetRect.GetHeight();
    }
    bool IsAutoSheetSize() const { return autoSheetSize; }
    // ---- end of painting ----

    // ---- Generating the imposed document (sheetgeneration.cpp) ----
    // Posts the requests of every sheet side to the output link (the installed one unless
    // given); false when there is no sheet.
    bool Generate();
    bool Generate(HostLink& output);
    void CollectSideColourants(ColourantList& colourants, int sheet, bool side) const;
    ColourantList GetSheetColourants() const;
    void GetPositionsExtent(DRect& extent, bool back) const;
    void GetBleedExtent(DRect& extent, bool back) const;
    // The switches of the kinds of marks that are on but would be cut off by the sheet's edge.
    std::vector<int> GetMarksBeyondSheet();
    // ---- end of generation ----

    // ---- Job checks (jobchecks.cpp): run on the check thread's copy and change nothing ----
    // Texts and kinds are parallel lists; a text already listed in any letter case, under
    // any kind, is not added again.
    static void AddCheckMessage(std::vector<wxString>& texts, std::vector<int>& kinds,
                                const wxString& text, int kind);
    void CheckPositions(std::vector<wxString>& texts, std::vector<int>& kinds,
                        const PageSources& sources) const;
    void CheckPages(std::vector<wxString>& texts, std::vector<int>& kinds,
                    const PageSources& sources) const;
    void CheckSheetSize(std::vector<wxString>& texts, std::vector<int>& kinds) const;
    void CheckPageSizes(std::vector<wxString>& texts, std::vector<int>& kinds,
                        const PageSources& sources) const;
    bool IsPageShown(int pageIndex, int groupId, bool& later) const;
    bool IsPageShownFromEnd(int pageIndex, int groupId, bool fromEnd, bool& later) const;
    bool HasDuplicateReference(const SheetPosition& position, int positionIndex, bool side) const;
    void CountPageSizeMismatch(int& big, int& small, int& fitted, int pageIndex, bool side,
                               const PageSources& sources, const SheetPosition& position) const;
    // ---- end of job checks ----

    // Fields, in their fixed order.
    ImpoJob* job;
    int index;
    PageAssignmentGrid assignment;
    int hitIndex = -1;
    bool hitBack = false;
    SheetCanvas* canvas = nullptr;
    DRect layoutRect;
    ViewTransform viewTransform;
    int key;
    int sheetCount = 1;
    int currentSheet = 1;
    double layoutOriginX = 0;
    double layoutOriginY = 0;
    bool layoutValid = false;
    bool sidesLeftOver = false;
    int secondPageCount = -1;
    int unplacedPageCount = -1;
    int uniqueSideCount = -1;
    bool hasRepeatedSides = false;
    wxString name;
    std::vector<SheetPosition> positions;
    std::vector<GridGap> rowGaps;
    std::vector<GridGap> columnGaps;
    MarksSettings marks;
    int rows = 1;
    int columns = 1;
    DRect sheetRect;
    Margins nonPrintableMargins;
    Margins margins;
    Margins bleeds;
    bool autoMargins = true;
    bool autoBleeds = true;
    bool noMargins = false;
    int autoFillLimit = -1;
    bool marginsLinked = false;
    bool bleedsLinked = false;
    bool spacingLinked = false;
    bool offsetsLinked = false;
    bool autoFillLimitOn = false;
    bool followPrevious = true;
    bool zoomToFit = true;
    bool autoLayout = false;
    bool autoFill = true;
    bool autoSize = true;
    bool multipleSheets = true;
    bool oneSided = false;
    bool bind = true;
    bool scaleOn = false;
    double userScale = 1.0;
    double computedScale = 1.0;
    bool scaleToFit = false;
    bool scaleToFill = false;
    bool autoSheetSize = true;
    int sheetAlignH = 1;
    int sheetAlignV = 1;
    bool repeatOn = false;
    bool repeatFill = false;
    int repeatCount = 1;
    bool autoCreepDirection = true;
    bool creepOn = false;
    bool creepInward = true;
    bool creepOutward = false;
    double paperThickness = 0;
    double creepFirst = 0;
    double creepLast = 0;
    bool groupingOn = false;
    int sheetsPerGroup = 1;
    int kind = 0;
    bool bookletRotation = true;

private:
    // The slot lists of the page assignment under way, by group and direction; emptied when
    // an assignment starts, as the positions stay as they are until it ends.
    std::map<std::pair<int, bool>, SlotList> slotLists;

    bool IsQuickMode() const;
    bool FitsLimits(int newRows, int newColumns) const;
    // An error for the user that is never remembered (fit and grid-limit errors).
    void ShowError(const char* messageKey) const;
    void NotifyEdit(bool refreshPalettes, const char* undoKey);
    void DeleteColumnAt(int column);
    void DeleteRowAt(int row);
    void ReadLayoutFlags(JobFile& reader);
    void ReadSettingsValues(JobFile& reader);
    void ReadGaps(JobFile& reader);
    bool ReadPositionBlocks(JobFile& reader, std::int32_t groupKey, int storedRows,
                            int storedColumns, bool required, bool pages);
};
