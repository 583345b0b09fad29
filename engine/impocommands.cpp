// The commands of label clicks, the sheet-size panel and the navigation field, the answers
// about the selected positions, the current sheet and the creep text.
#include "engine/impo.h"

#include "engine/controlids.h"
#include "engine/optionwindows.h"
#include "engine/sheetcanvas.h"
#include "engine/sheetnavigation.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "model/impojob.h"

using namespace ControlId;

namespace {

// A click on the label of a repeat radio button: fill the sheet, or repeat each page.
bool ChooseRepeatMode(Impo& impo, bool fill)
{
    // While repeating is off or the kind is booklet, neither button counts as chosen. The click is
    // then a change even if repeatFill already has the wanted value.
    if (!impo.repeatOn || impo.kind == Impo::kKindBooklet) {
        impo.SetLayoutValid(false);
        impo.repeatFill = fill;
        impo.repeatOn = true;
        return true;
    }
    if (impo.repeatFill == fill)
        return false;
    impo.repeatFill = fill;
    impo.SetLayoutValid(false);
    return true;
}

// The sheet-size panel reports a size: the sheet takes it, and the margins shown with it.
bool TakeSheetSize(Impo& impo)
{
    const SheetSizeView* panel = OptionWindows::Get().FindSheetSizePanel();
    double width = 0;
    double height = 0;
    // Without a panel, or when it has no size to give, the sheet stays untouched.
    if (!panel || !panel->GetSheetSize(width, height))
        return false;
    // Has to be compared before the setters run; afterwards both sides would be equal.
    bool changed = width != impo.sheetRect.GetWidth() || height != impo.sheetRect.GetHeight();
    impo.sheetRect.SetWidth(width);
    impo.sheetRect.SetHeight(height);
    // A size from the panel ends automatic sizing. Leaving that mode counts as a change even when
    // the numbers are the same.
    changed = impo.autoSheetSize || changed;
    impo.autoSheetSize = false;
    Margins shown;
    panel->GetMargins(shown);
    if (impo.nonPrintableMargins.IsNotEqual(shown)) {
        impo.nonPrintableMargins = shown;
        changed = true;
    }
    if (changed)
        impo.SetLayoutValid(false);
    return changed;
}

// The sheet number typed into the navigation bar, when it names a sheet.
bool GoToTypedSheet(Impo& impo)
{
    SheetNavigation* navigation = impo.canvas ? impo.canvas->GetNavigation() : nullptr;
    if (navigation) {
        const int sheet = navigation->GetCurrentSheet();
        // A number outside the range is ignored: with 8 sheets, typing 0 or 9 keeps the current
        // sheet. The job is still told of a change below and the result is still true.
        if (sheet >= 1 && sheet <= impo.GetSheetCount())
            impo.currentSheet = sheet;
    }
    impo.GetJob()->Changed(false, false);
    return true;
}

} // namespace

// Carries out a click or panel report by control id. The option labels act as switches: they pass
// the opposite of the present field to SetOption, so a click on the label does the same as one on
// its check box. Unknown ids give false.
bool Impo::ExecuteCommand(int id)
{
    // SetOption demands this output, but nothing here uses it.
    bool refresh = false;
    switch (id) {
    case kRepeatFillLabel: return ChooseRepeatMode(*this, true);
    case kRepeatPageLabel: return ChooseRepeatMode(*this, false);
    case kOutwardLabel: return SetOption(kCreepOutward, !creepOutward, refresh);
    case kInwardLabel: return SetOption(kCreepInward, !creepInward, refresh);
    case kAutoFillLimitLabel: return SetOption(kAutoFillLimitOn, !autoFillLimitOn, refresh);
    case kSheetSizePanel: return TakeSheetSize(*this);
    case kSheetNumberField: return GoToTypedSheet(*this);
    default: return false;
    }
}

// Gives 0 when every gap is fixed or no-margin mode is on, 1 when none is fixed or there are no
// gaps, and 2 for a mixture. With two column gaps and one row gap, one fixed gap out of three
// gives 2 and three give 0.
int Impo::GetSpacingFixState() const
{
    if (noMargins)
        return 0;
    int fixedCount = 0;
    int count = 0;
    for (const std::vector<GridGap>* gaps : {&columnGaps, &rowGaps}) {
        for (const GridGap& gap : *gaps) {
            ++count;
            fixedCount += gap.fixed ? 1 : 0;
        }
    }
    if (fixedCount != 0 && fixedCount != count)
        return 2;
    // The test for count keeps a grid without gaps from passing as all fixed, since 0 equals 0.
    return count != 0 && fixedCount == count ? 0 : 1;
}

// Counts cells, not sides: a position adds one at most, however much of it is selected.
int Impo::CountSelectedPositions() const
{
    int count = 0;
    for (const SheetPosition& position : positions)
        count += position.HasSelection() ? 1 : 0;
    return count;
}

// With nothing selected, code is left as the caller set it, so it must be initialised beforehand.
void Impo::GetSelectedCreepDirection(int& code) const
{
    bool first = true;
    for (const SheetPosition& position : positions) {
        if (!position.HasSelection())
            continue;
        if (first) {
            code = position.GetBindEdge();
            first = false;
        } else if (position.GetBindEdge() != code) {
            // One differing edge is enough: kMaxEdge stands for a mixed selection, and the rest
            // need not be looked at.
            code = SheetPosition::kMaxEdge;
            return;
        }
    }
}

// If several sides are selected, the last one visited determines the outputs. They may also be
// filled when the result is false, so use them only after true.
bool Impo::GetSelectedAssignment(int& groupId, int& pageIndex) const
{
    bool any = false;
    for (int i = 0; i < GetPositionCount(); ++i) {
        const SheetPosition& position = positions[static_cast<std::size_t>(i)];
        for (bool side : {false, true}) {
            if (!position.IsSelected(side) || IsLeftToBinding(position, side))
                continue;
            groupId = position.GetPageSource(side);
            pageIndex = assignment.GetPageIndex(1, i, side);
            // A page counted from the end stops the search, even if earlier sides had an ordinary
            // assignment.
            if (position.IsFromEnd(side, kind))
                return false;
            any = true;
        }
    }
    return any;
}

// A negative groupId or pageIndex means that this part stays as it is, so either can be changed
// alone.
bool Impo::AssignPageToSelected(int groupId, int pageIndex)
{
    bool changed = false;
    for (int i = 0; i < GetPositionCount(); ++i) {
        SheetPosition& position = positions[static_cast<std::size_t>(i)];
        for (bool side : {false, true}) {
            if (!position.IsSelected(side) || IsLeftToBinding(position, side))
                continue;
            if (groupId >= 0 && position.GetPageSource(side) != groupId) {
                position.SetPageGroup(groupId, side);
                changed = true;
            }
            if (pageIndex >= 0 && position.GetPageIndex(side) != pageIndex) {
                position.SetPageIndex(pageIndex, side);
                changed = true;
            }
            // The call stands left of the || so that it runs even when a change has been noted
            // already; otherwise the bound side would be left behind.
            changed = KeepBoundSideInStep(i, side) || changed;
        }
    }
    if (!changed)
        return false;
    // Pages assigned by hand and automatic filling do not go together, so the first real change
    // switches filling off.
    SetAutoFill(false);
    SetLayoutValid(false);
    return true;
}

// When both sides of a bound position are selected, the second one is skipped, as
// KeepBoundSideInStep derives it from the first.
bool Impo::IsLeftToBinding(const SheetPosition& position, bool side) const
{
    return bind && side && position.IsSelected(false);
}

namespace {

// Reads the stored from-end flag, whatever the layout kind makes of it.
bool StoredFromEnd(const SheetPosition& position, bool side)
{
    return position.IsFromEnd(side, Impo::kKindBooklet);
}

} // namespace

// Updates the side opposite to the given one and finds out whether it changed by comparing its
// group, page and from-end flag before and after. The three old values must be taken before
// UpdateBoundSide.
bool Impo::KeepBoundSideInStep(int positionIndex, bool side)
{
    SheetPosition* position = GetPosition(positionIndex);
    if (!position)
        return false;
    const bool other = !side;
    const int group = position->GetPageSource(other);
    const int page = position->GetPageIndex(other);
    const bool fromEnd = StoredFromEnd(*position, other);
    UpdateBoundSide(*position, side);
    return group != position->GetPageSource(other) || page != position->GetPageIndex(other)
        || fromEnd != StoredFromEnd(*position, other);
}

// first outranks last, and last outranks the number. A number outside 1 to sheetCount changes
// nothing, yet the job is notified in every case.
void Impo::SetCurrentSheet(int sheet, bool first, bool last)
{
    if (first)
        currentSheet = 1;
    else if (last)
        currentSheet = sheetCount;
    else if (sheet >= 1 && sheet <= sheetCount)
        currentSheet = sheet;
    job->Changed(false, false);
}

void Impo::SetLayoutKind(int newKind)
{
    if (newKind != kind)
        SetLayoutValid(false);
    kind = newKind;
}

// The text is built for the sheet current at the time of the call, so it must be requested again
// after a sheet change. Without an open view nothing is done.
void Impo::ShowCreepInfo() const
{
    CreepInfoView* view = OptionWindows::Get().FindCreepInfo();
    if (!view)
        return;
    const LengthUnit unit = job->GetLengthUnit();
    view->ShowCreepText(LangText("THICKNESS/CORRINFO")
                        + FormatDecimal(assignment.GetSheetShift(currentSheet), 3) + GetUnitSuffix(unit));
}
