/*
 * Holds the basic state handling of an imposition: construction, access to positions, layout
 * validity, quick-mode defaults and unit conversion. Edits that affect the layout call
 * SetLayoutValid(false), which also drops the cached count of unique sides that
 * CountUniquePositions fills on demand. Page groups and their ids are looked up in the job's page
 * sources, so the job pointer must be set before nearly everything here. Quick mode keeps
 * automatic filling on, which is why the setters ask for the mode before they turn it off.
 */
#include "engine/impo.h"

#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/usagekeys.h"

#include <algorithm>

namespace {

// Two sides match only when source, index and counting direction all agree; the same index counted
// from the end is a different page reference.
bool IsSamePage(const SheetPosition& a, bool sideA, const SheetPosition& b, bool sideB, int kind)
{
    return a.GetPageSource(sideA) == b.GetPageSource(sideB) &&
           a.GetPageIndex(sideA) == b.GetPageIndex(sideB) &&
           a.IsFromEnd(sideA, kind) == b.IsFromEnd(sideB, kind);
}

} // namespace

// Starts as a 1 x 1 grid with no gaps, which satisfies the grid's invariants from the outset. The
// job is read at once for its units, so it must not be null. The index counts from 0 and the name
// from 1.
Impo::Impo(ImpoJob* job, int key, int index) : job(job), index(index), key(key)
{
    marks.ConvertUnits(job->GetLengthUnit());
    marks.ConvertWidthUnits(job->GetWidthUnit());
    rows = 1;
    columns = 1;
    positions.emplace_back(0);
    SetName(wxString::Format("%s%i", LangText("NEWIMPONAME"), index + 1));
}

Impo::~Impo() = default;

bool Impo::IsQuickMode() const
{
    return job->GetJobMode() == JobMode::kQuick;
}

int Impo::GetUsageKey() const
{
    // With the job's auto-fill check on, impositions share one key, so page usage is looked up
    // jointly instead of per imposition.
    return job->GetAutoFillCheck() ? kCommonUsageKey : key;
}

SheetPosition* Impo::GetPosition(int positionIndex)
{
    // The cast is sound because this overload runs only on a non-const object. The pointer leads
    // into the positions vector, so a grid edit that inserts or erases positions can invalidate
    // it.
    return const_cast<SheetPosition*>(std::as_const(*this).GetPosition(positionIndex));
}

const SheetPosition* Impo::GetPosition(int positionIndex) const
{
    if (positionIndex < 0 || positionIndex >= GetPositionCount())
        return nullptr;
    return &positions[static_cast<std::size_t>(positionIndex)];
}

SheetPosition* Impo::GetPositionAt(int row, int column)
{
    return const_cast<SheetPosition*>(std::as_const(*this).GetPositionAt(row, column));
}

const SheetPosition* Impo::GetPositionAt(int row, int column) const
{
    // The column needs its own check: in a 2 x 3 grid, (1, 4) would otherwise give index 3, which
    // is the first position of row 2.
    if (row < 1 || column < 1 || row > rows || column > columns)
        return nullptr;
    return GetPosition((row - 1) * columns + (column - 1));
}

// Marking valid concerns this imposition alone, while marking stale may spread to the whole job. A
// stale layout also loses its unique-side count, with -1 meaning not yet counted.
void Impo::SetLayoutValid(bool valid)
{
    const ImpoList& list = job->GetImpositions();
    if (!valid && job->GetAutoFillCheck() && list.GetCount() > 1) {
        // Filling across impositions moves pages in all of them at once.
        for (int order = 0; order < list.GetCount(); ++order) {
            if (Impo* impo = list.FindByIndex(order)) {
                impo->layoutValid = false;
                impo->uniqueSideCount = -1;
            }
        }
        // Order numbers may have gaps; this one must not stay valid by missing the walk.
        layoutValid = false;
        uniqueSideCount = -1;
        return;
    }
    layoutValid = valid;
    if (!valid)
        uniqueSideCount = -1;
}

// Counts the distinct page references over the sides in use and tells whether any of them repeats.
// The result is cached until the layout is next marked stale.
int Impo::CountUniquePositions(bool& hasRepeats)
{
    if (uniqueSideCount >= 0) {
        hasRepeats = hasRepeatedSides;
        return uniqueSideCount;
    }
    const std::size_t count = positions.size();
    // listed[side][j]: side of position j repeats an earlier side.
    std::vector<bool> listed[2] = {std::vector<bool>(count, false), std::vector<bool>(count, false)};
    hasRepeatedSides = false;
    // Starts from the number of sides in use and loses one per repeat. Two two-sided positions
    // that both show page A in front and page B behind start at 4 and end at 2.
    int unique = static_cast<int>(oneSided ? count : 2 * count);
    const auto markRepeats = [&](std::size_t i, bool side, bool listSide, std::size_t from) {
        for (std::size_t j = from; j < count; ++j) {
            if (listed[listSide][j] || !IsSamePage(positions[j], listSide, positions[i], side, kind))
                continue;
            listed[listSide][j] = true;
            --unique;
            hasRepeatedSides = true;
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        for (bool side : {false, true}) {
            if (side && oneSided)
                break;
            // A side already listed has had its matches marked by the earlier side it repeats, so
            // going over it again would add nothing.
            if (listed[side][i])
                continue;
            markRepeats(i, side, side, i + 1);
            // The opposite side is searched from i itself, not i + 1, because a position's own
            // back may repeat its front.
            if (!oneSided)
                markRepeats(i, side, !side, i);
        }
    }
    uniqueSideCount = unique;
    hasRepeats = hasRepeatedSides;
    return unique;
}

// Changes sizes only; the layout's validity is left as it is. The row counts from 0, unlike in
// GetPositionAt.
void Impo::SetRowHeight(int row, double height)
{
    if (row < 0 || row >= rows)
        return;
    for (int c = 0; c < columns; ++c)
        positions[static_cast<std::size_t>(row * columns + c)].SetHeight(height);
}

void Impo::SetColumnWidth(int column, double width)
{
    if (column < 0 || column >= columns)
        return;
    for (int r = 0; r < rows; ++r)
        positions[static_cast<std::size_t>(r * columns + column)].SetWidth(width);
}

void Impo::SetAutoFill(bool on)
{
    // Quick mode always fills automatically.
    if (!on && IsQuickMode())
        return;
    autoFill = on;
}

void Impo::SetPositionPage(int positionIndex, int groupId, int pageIndex, bool side,
                           bool keepAutoFill)
{
    SheetPosition* position = GetPosition(positionIndex);
    if (!position)
        return;
    position->SetPage(groupId, pageIndex, side);
    SetLayoutValid(false);
    // Placing a page by hand ends automatic filling, unless the caller asks to keep it or quick
    // mode requires it.
    if (!keepAutoFill && !IsQuickMode())
        autoFill = false;
}

void Impo::SelectAll(bool select)
{
    for (SheetPosition& position : positions) {
        position.SetSelected(select, false);
        if (!oneSided)
            position.SetSelected(select, true);
    }
    Recalculate(true);
    job->RefreshAllViews();
}

// Looks through the assigned sheets up to the limit for the sides of one group and direction.
// Counting from the beginning it gives the highest page index, from the end the lowest: cells 7, 4
// and 9 give 9 and 4. The result is -2 when no side matches.
int Impo::FindUsedPageBound(int groupId, int sheetLimit, bool fromEnd) const
{
    int bound = -2;
    const int lastSheet = std::min(sheetLimit, assignment.GetSheetCount());
    for (int sheet = 1; sheet <= lastSheet; ++sheet) {
        for (int i = 0; i < GetPositionCount(); ++i) {
            for (bool side : {false, true}) {
                const SheetPosition& position = positions[static_cast<std::size_t>(i)];
                if (position.GetPageSource(side) != groupId || position.IsFromEnd(side, kind) != fromEnd)
                    continue;
                const int pageIndex = assignment.GetPageIndex(sheet, i, side);
                // A negative bound holds no page yet, so from the end the next value replaces it
                // even though it is larger.
                if (!fromEnd)
                    bound = std::max(bound, pageIndex);
                else if (pageIndex < bound || bound < 0)
                    bound = pageIndex;
            }
        }
    }
    return bound;
}

// Other modes accept any imposition. For quick mode, the settings tested here must match the
// values that ResetForQuickMode assigns, so a change to one list belongs in the other too.
bool Impo::IsQuickCompatible(int mode) const
{
    if (mode != JobMode::kQuick)
        return true;
    for (const SheetPosition& position : positions) {
        if (!position.IsDefaultAlign(mode))
            return false;
    }
    const bool automatic =
        autoMargins && autoBleeds && autoFill && autoSize && multipleSheets && bind;
    const bool noExtras = !noMargins && !creepOn && !groupingOn;
    const bool centred = sheetAlignH == 1 && sheetAlignV == 1;
    return automatic && noExtras && centred && marks.IsQuickCompatible(mode);
}

bool Impo::ResetForQuickMode(int mode)
{
    if (mode == JobMode::kQuick) {
        for (SheetPosition& position : positions)
            position.ResetForQuickMode(mode);
        // Relies on the grid never being empty: construction makes one position and the deleting
        // commands keep at least one row and column.
        positions.front().SetPageGroup(0, false);
        autoMargins = autoBleeds = autoFill = autoSize = multipleSheets = bind = true;
        autoCreepDirection = true;
        noMargins = creepOn = groupingOn = false;
        sheetAlignH = sheetAlignV = 1;
        SetLayoutValid(false);
    }
    // The marks are reset for whatever mode is given, whereas the changes above are for quick mode
    // only. The result is true for the other modes.
    marks.ResetForQuickMode(mode);
    return mode != JobMode::kQuick;
}

const PageGroup& Impo::GetPageGroup(int groupId) const
{
    return job->GetSources().GetGroup(groupId);
}

int Impo::GetPagesWindowId(int commandId) const
{
    return job->GetSources().GetWindowIdByCommand(commandId);
}

void Impo::SetPagesWindowId(int windowId, int groupId)
{
    job->GetSources().SetGroupWindowId(windowId, groupId);
}

// The number is the group's command id in the page sources; GetGroupIdByNumber goes the other way.
int Impo::GetGroupNumber(int groupId) const
{
    return job->GetSources().GetGroupCommandId(groupId);
}

int Impo::GetGroupPageCount(int groupId) const
{
    // The count depends on the usage key, so it can change when the job's auto-fill check is
    // switched.
    return job->GetSources().CountPagesInView(groupId, GetUsageKey());
}

int Impo::GetGroupIdByNumber(int commandId) const
{
    return job->GetSources().GetGroupIdByCommand(commandId);
}

// Rescales the stored lengths in place, so it must run exactly once per change of unit, with the
// unit the values are really in. A new field that holds a length, and is not computed again later,
// has to be added here.
void Impo::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    sheetRect.ConvertUnits(fromUnit, toUnit);
    layoutRect.ConvertUnits(fromUnit, toUnit);
    margins.ConvertUnits(fromUnit, toUnit);
    bleeds.ConvertUnits(fromUnit, toUnit);
    nonPrintableMargins.ConvertUnits(fromUnit, toUnit);
    ConvertLength(paperThickness, fromUnit, toUnit);
    // The last sheet's shift is computed again by the next recalculation.
    ConvertLength(creepFirst, fromUnit, toUnit);
    for (GridGap& gap : rowGaps)
        ConvertLength(gap.value, fromUnit, toUnit);
    for (GridGap& gap : columnGaps)
        ConvertLength(gap.value, fromUnit, toUnit);
    for (SheetPosition& position : positions)
        position.ConvertUnits(fromUnit, toUnit);
    // The marks are given only the target unit, unlike the other members.
    marks.ConvertUnits(toUnit);
    viewTransform.ConvertUnits(fromUnit, toUnit);
    SetLayoutValid(false);
}

void Impo::SetMarksWidthUnit(LengthUnit toUnit)
{
    marks.ConvertWidthUnits(toUnit);
}

void Impo::ShowError(const char* messageKey) const
{
    // OK is the only answer offered, so the result is not looked at.
    AskUserMessage(job->GetParentWindow(), kNeverRememberedMessage, false, kAnswerOk, LangText(messageKey), "MSG/ERROR");
}
