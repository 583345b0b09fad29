// The on/off options of an imposition by control id: their state, when their controls apply,
// and what switching them does.
#include "engine/impo.h"

#include "engine/controlids.h"
#include "engine/optionwindows.h"
#include "engine/quicklayouts.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"

using namespace ControlId;

namespace {

// The three ranges include both ends. SetOption and GetOptionState ask this before their own
// switch, so an id inside a range goes to the marks settings and never reaches a case there.
bool IsMarksFlag(int id)
{
    return (id >= kMarksFlagsFirst && id <= kMarksFlagsLast)
        || (id >= kMoreMarksFlagsFirst && id <= kMoreMarksFlagsLast)
        || (id >= kLockMarksFlagsFirst && id <= kLockMarksFlagsLast);
}

// Sets the field and invalidates when it differs; the result says whether it did.
bool Toggle(Impo& impo, bool& field, bool value)
{
    if (field == value)
        return false;
    field = value;
    impo.SetLayoutValid(false);
    return true;
}

// Sets a field without invalidating; the result says whether it changed.
template <typename T>
bool Assign(T& field, const T& value)
{
    // Used where a new layout is either not needed, as for the zoom, or requested separately by
    // the caller.
    if (field == value)
        return false;
    field = value;
    return true;
}

// The marks controls whose enabling follows another marks option.
bool MarksEnabling(const MarksSettings& marks, int id, bool& enabled)
{
    switch (id) {
    case 3719:
    case 3720:
        enabled = marks.GetOption(kInfoColourNames);
        return true;
    case 3730:
    case 3731:
    case 3732:
        enabled = marks.GetOption(kHorizontalLines);
        return true;
    case 3733:
    case 3734:
    case 3735:
        enabled = marks.GetOption(kVerticalLines);
        return true;
    case 3736:
    case 3737:
    case kInfoNumberFrom:
        enabled = marks.GetOption(kInfoSheetNumber);
        return true;
    case kMarksFirstNumber:
        // The first number has an effect only when the sheet number is printed and its own start
        // is chosen, so both options are required.
        enabled = marks.GetOption(kInfoSheetNumber) && marks.GetOption(kInfoNumberFrom);
        return true;
    case kMarksInfoNumber:
        enabled = marks.GetOption(kInfoOwnText);
        return true;
    default:
        // enabled is left alone for other ids, and IsOptionEnabled goes on to its own switch.
        return false;
    }
}

// True when pages are repeated one by one. Cut-stack counts as such even with repeatFill set,
// because filling the sheet is offered for n-up alone. The state of the button and the enabling of
// the repeat count both use this, so they agree.
bool RepeatsPerPage(const Impo& impo)
{
    return impo.repeatOn && impo.kind != Impo::kKindBooklet
        && (!impo.repeatFill || impo.kind == Impo::kKindCutStack);
}

// Locking the margins or the bleeds makes the four sides equal to the top one.
bool LockSides(Impo& impo, bool& lock, bool& automatic, Margins& sides, bool value)
{
    bool changed = false;
    if (value) {
        // The lock and automatic sides exclude each other; SetAutoSides clears the lock in the
        // opposite case.
        changed = Assign(automatic, false);
        const double top = sides.GetTop();
        // Must come before the setters, which make the sides equal. With top 10 and left 5 a
        // change is noted; with four sides of 10 it is not.
        changed = changed || sides.GetLeft() != top || sides.GetRight() != top || sides.GetBottom() != top;
        sides.SetLeft(top);
        sides.SetRight(top);
        sides.SetBottom(top);
        impo.SetLayoutValid(false);
    }
    // Assign stands first so that the lock is stored even if changed is already true. Releasing
    // the lock does just this and leaves the sides as they are.
    return Assign(lock, value) || changed;
}

// Brings all gaps to the value of the first row gap, or of the first column gap if there are no
// rows to separate. Row gaps 4 and 6 with a column gap of 5 all become 4.
bool LockSpacing(Impo& impo, bool value)
{
    bool changed = false;
    if (value) {
        double reference = 0;
        if (!impo.rowGaps.empty())
            reference = impo.rowGaps.front().value;
        else if (!impo.columnGaps.empty())
            reference = impo.columnGaps.front().value;
        for (std::vector<GridGap>* gaps : {&impo.rowGaps, &impo.columnGaps}) {
            for (GridGap& gap : *gaps) {
                // A gap that already has the value is passed over and keeps its own fixed flag,
                // while an adjusted one becomes fixed.
                if (gap.value == reference)
                    continue;
                gap = GridGap(reference, true);
                changed = true;
            }
        }
        impo.SetLayoutValid(false);
    }
    return Assign(impo.spacingLinked, value) || changed;
}

// Each selected position follows its own top offset, so two positions with tops 2 and 3 stay
// different from each other. Positions without a selection are not touched.
bool LockOffsets(Impo& impo, bool value)
{
    bool changed = false;
    if (value) {
        for (SheetPosition& position : impo.positions) {
            if (!position.HasSelection())
                continue;
            Margins offsets;
            position.GetOffsets(offsets);
            const double top = offsets.GetTop();
            // The comparison has to precede the setters below, or no difference would be found.
            changed = changed || offsets.GetLeft() != top || offsets.GetRight() != top
                || offsets.GetBottom() != top;
            position.SetOffsetLeft(top);
            position.SetOffsetRight(top);
            position.SetOffsetBottom(top);
        }
        impo.SetLayoutValid(false);
    }
    return Assign(impo.offsetsLinked, value) || changed;
}

bool SetRepeatFill(Impo& impo, bool value)
{
    // Choosing fill while repeating is off or the kind is booklet must also switch repeating on.
    // This is reported as a change even if repeatFill was set before.
    if (value && (!impo.repeatOn || impo.kind == Impo::kKindBooklet)) {
        impo.SetLayoutValid(false);
        impo.repeatFill = true;
        impo.repeatOn = true;
        return true;
    }
    // For cut-stack the && stops before Toggle: the field keeps its value and the result is true.
    if (impo.kind != Impo::kKindCutStack && !Toggle(impo, impo.repeatFill, value))
        return false;
    return true;
}

bool SetRepeatPage(Impo& impo, bool value)
{
    // Only switching on clears the fill mode. Switching off leaves the field for SetRepeatFill to
    // set when the other button is chosen.
    if (value)
        impo.repeatFill = false;
    impo.SetLayoutValid(false);
    if (value && (!impo.repeatOn || impo.kind == Impo::kKindBooklet))
        impo.repeatOn = true;
    return true;
}

// The check box means that the sheet size is set by hand.
bool SetManualSheetSize(Impo& impo, bool value)
{
    bool changed = false;
    if (!value) {
        // Going back to an automatic sheet size ends automatic layout, as the two exclude each
        // other. SetAutoLayout does the reverse by clearing autoSheetSize.
        changed = Assign(impo.autoLayout, false);
        impo.SetLayoutValid(false);
    }
    // The field holds the opposite of the check box, hence the negation. Toggle stands first so
    // that it runs whatever changed says.
    return Toggle(impo, impo.autoSheetSize, !value) || changed;
}

// Fit and fill exclude each other; either switches scaling on.
bool SetScaleMode(Impo& impo, bool& mode, bool& other, bool value)
{
    bool changed = false;
    if (value) {
        changed = Assign(other, false);
        // With scaling off, neither mode shows as active, so this counts as a change even when the
        // mode field was already true, a case in which Toggle would report nothing.
        if (!impo.scaleOn) {
            impo.scaleOn = true;
            impo.SetLayoutValid(false);
            mode = true;
            return true;
        }
    }
    return Toggle(impo, mode, value) || changed;
}

// Switching on also turns on filling and ends the automatic sheet size. Switching off restores
// neither of them.
bool SetAutoLayout(Impo& impo, bool value)
{
    if (!Toggle(impo, impo.autoLayout, value))
        return false;
    if (value) {
        impo.autoFill = true;
        impo.autoSheetSize = false;
        impo.SetLayoutValid(false);
    }
    return true;
}

// The value belongs to the job and not to this imposition, so it is compared and set there.
bool SetAutoFillCheck(Impo& impo, bool value)
{
    ImpoJob& job = *impo.GetJob();
    if (value == job.GetAutoFillCheck())
        return false;
    impo.SetLayoutValid(false);
    job.SetAutoFillCheck(value, true);
    return true;
}

bool SetAutoFillLimitOn(Impo& impo, bool value)
{
    bool changed = false;
    // A negative limit means that none has been set. It then starts at the present number of
    // sheets: with -1 and 6 sheets the limit becomes 6. A limit of 0 or more is kept.
    if (value && impo.autoFillLimit < 0)
        changed = Assign(impo.autoFillLimit, impo.GetSheetCount());
    impo.SetLayoutValid(false);
    return Toggle(impo, impo.autoFillLimitOn, value) || changed;
}

// Automatic margins or bleeds take over from no-margin mode and from the lock.
bool SetAutoSides(Impo& impo, bool& automatic, bool& lock, bool value)
{
    if (!Toggle(impo, automatic, value))
        return false;
    // Switching automatic off does not bring back the lock or no-margin mode.
    if (value) {
        impo.noMargins = false;
        lock = false;
    }
    return true;
}

// Switching on clears margins, bleeds and all gaps that are not fixed. The old values are not kept
// anywhere here, so switching off again leaves the zeros in place.
bool SetNoMargins(Impo& impo, bool value)
{
    const bool changed = Toggle(impo, impo.noMargins, value);
    if (changed && value) {
        impo.autoMargins = false;
        impo.autoBleeds = false;
        impo.bleeds.Clear();
        impo.margins.Clear();
        for (std::vector<GridGap>* gaps : {&impo.rowGaps, &impo.columnGaps}) {
            for (GridGap& gap : *gaps) {
                // Fixed gaps survive: of the gaps 3 (fixed) and 5, the first stays 3 and the
                // second becomes 0.
                if (!gap.fixed)
                    gap.value = 0;
            }
        }
    }
    // The info palette follows the mode even when it did not change.
    if (FoldingPalette* palette = OptionWindows::Get().FindInfoPalette()) {
        if (value)
            palette->Minimise();
        else
            palette->Restore();
    }
    return changed;
}

// The restriction is a property of the job's list of impositions, which is why the field is looked
// up there.
bool SetRestrict(Impo& impo, bool value)
{
    ImpoList& list = impo.GetJob()->GetImpositions();
    if (value == list.GetRestrict())
        return false;
    list.SetRestrict(value);
    impo.SetLayoutValid(false);
    return true;
}

bool SetKind(Impo& impo, int newKind, bool value)
{
    // The kind buttons form a group, and the one switched on sets the kind. A button going off has
    // nothing to do, but the result is still true.
    if (!value)
        return true;
    impo.SetLayoutKind(newKind);
    const bool quickMode = impo.GetJob()->GetJobMode() == JobMode::kQuick;
    // The kind is set before this reset, which in quick mode concerns every position, selected or
    // not, unless the new kind is booklet.
    if (newKind != Impo::kKindBooklet && quickMode) {
        for (SheetPosition& position : impo.positions)
            position.ResetForQuickMode(JobMode::kQuick);
    }
    // Automatic layout does not apply to booklets: IsOptionEnabled disables its control for them
    // and GetOptionState shows it as off.
    if (newKind == Impo::kKindBooklet)
        impo.autoLayout = false;
    return true;
}

// Switching off only stores the flag and leaves the pages as they are. Switching on lines up both
// sides of each position, provided the imposition is two-sided.
bool SetBind(Impo& impo, bool value)
{
    // The flag is set before KeepBoundSideInStep is called below, so that the update already finds
    // binding switched on.
    bool changed = Assign(impo.bind, value);
    if (!value)
        return changed;
    if (!impo.oneSided) {
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            const SheetPosition& position = impo.positions[static_cast<std::size_t>(i)];
            // A side holds a page only if both its index and its source are 0 or more; either one
            // being negative makes it count as empty.
            const auto hasPage = [&](bool side) {
                return position.GetPageIndex(side) >= 0 && position.GetPageSource(side) >= 0;
            };
            // The first side leads if it holds a page. The second leads only when the first is
            // empty, and a position with two empty sides is left alone.
            if (hasPage(false))
                changed = impo.KeepBoundSideInStep(i, false) || changed;
            else if (hasPage(true))
                changed = impo.KeepBoundSideInStep(i, true) || changed;
        }
    }
    impo.SetLayoutValid(false);
    return changed;
}

// Zooming concerns the view and not the imposition, so the layout stays valid.
bool SwitchZoomToFit(Impo& impo, bool value)
{
    return Assign(impo.zoomToFit, value);
}

bool SetCreepDirection(Impo& impo, int code)
{
    impo.SetLayoutValid(false);
    bool changed = false;
    for (SheetPosition& position : impo.positions) {
        if (!position.HasSelection())
            continue;
        // Compared before the edge is set, and with changed on the right so that one difference is
        // remembered through the rest of the loop.
        changed = position.GetBindEdge() != code || changed;
        position.SetBindEdge(code);
    }
    // A direction chosen by hand replaces the automatic one, but not if the selected positions
    // already had it or nothing is selected.
    if (changed)
        impo.autoCreepDirection = false;
    return changed;
}

// Counting pages from the beginning (3863) or from the end (3864) on the selected sides.
bool SetPageOrder(Impo& impo, int id, bool value)
{
    // The two buttons are opposites: switching kFromEnd on and switching kFromBeginning off both
    // give true.
    const bool fromEnd = id == kFromEnd ? value : !value;
    bool changed = false;
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        SheetPosition& position = impo.positions[static_cast<std::size_t>(i)];
        for (bool side : {false, true}) {
            if (!position.IsSelected(side))
                continue;
            // The stored flag counts as well as the one the layout kind reads: a flag that
            // only booklets read is still part of the job.
            changed = position.IsFromEnd(side, impo.kind) != fromEnd
                || position.IsFromEnd(side, Impo::kKindBooklet) != fromEnd || changed;
            position.SetFromEnd(fromEnd, side);
            // The bound side has to follow each change of the flag, so the call comes after
            // SetFromEnd and left of the ||.
            changed = impo.KeepBoundSideInStep(i, side) || changed;
        }
    }
    if (changed)
        impo.SetLayoutValid(false);
    return changed;
}

bool SetMarksFlag(Impo& impo, int id, bool value)
{
    // The layout is invalidated only if the option really changed, but the result is true in
    // either case.
    if (impo.GetMarks().SetOption(id, value))
        impo.SetLayoutValid(false);
    return true;
}

} // namespace

// Reports what a control should show, which can differ from the field behind it. An option that
// depends on another shows as off while that one is off, yet its field is kept and reappears
// later: scaleToFit stays true while scaleOn is false. For an unknown id the result is false and
// state is not written.
bool Impo::GetOptionState(int id, bool& state) const
{
    if (IsMarksFlag(id)) {
        state = marks.GetOption(id);
        return true;
    }
    const ImpoList& list = job->GetImpositions();
    switch (id) {
    case kRepeatFill: state = repeatFill && repeatOn && kind == kKindNup; break;
    case kRepeatPage: state = RepeatsPerPage(*this); break;
    case kManualSheetSize: state = !autoSheetSize; break;
    case kRepeatOn: state = repeatOn && kind != kKindBooklet; break;
    case kCreepOn: state = creepOn; break;
    case kCreepInward: state = creepInward && creepOn; break;
    case kCreepOutward: state = creepOutward && creepOn; break;
    case kFollowPrevious: state = followPrevious && creepOn && list.CanFollowPrevious(key); break;
    case kGroupingOn: state = groupingOn; break;
    case kScaleOn: state = scaleOn; break;
    case kScaleToFit: state = scaleToFit && scaleOn; break;
    case kScaleToFill: state = scaleToFill && scaleOn; break;
    case kAutoLayout: state = autoLayout && kind != kKindBooklet; break;
    case kAutoFillCheck: state = job->GetAutoFillCheck(); break;
    case kAutoFillLimitOn: state = autoFillLimitOn; break;
    case kAutoMargins: state = autoMargins; break;
    case kAutoBleeds: state = autoBleeds; break;
    case kNoMargins: state = noMargins; break;
    case kAutoCreepDirection: state = autoCreepDirection; break;
    case kRestrict: state = list.GetRestrict(); break;
    case kOneSided: state = oneSided; break;
    case kTwoSided: state = !oneSided; break;
    // Inside a member function the plain name would find the class's own constant, so the control
    // ids of the same name need their namespace.
    case ControlId::kKindNup: state = kind == kKindNup; break;
    case ControlId::kKindBooklet: state = kind == kKindBooklet; break;
    case ControlId::kKindCutStack: state = kind == kKindCutStack; break;
    case kAutoSize: state = autoSize; break;
    case kAutoFill: state = autoFill; break;
    case kBind: state = bind; break;
    case kMoreSheets: state = multipleSheets; break;
    case kZoomToFit: state = zoomToFit; break;
    case kMarginsLock: state = marginsLinked; break;
    case kBleedsLock: state = bleedsLinked; break;
    case kSpacingLock: state = spacingLinked; break;
    case kOffsetsLock: state = offsetsLinked; break;
    default: return false;
    }
    return true;
}

// The result says whether the id is known here, not whether the control is enabled; that is in the
// output. Marks controls are asked first.
bool Impo::IsOptionEnabled(int id, bool& enabled) const
{
    // Set in advance for cases that assign nothing, such as kGroupingOn. An unknown id leaves it
    // true as well.
    enabled = true;
    if (MarksEnabling(marks, id, enabled))
        return true;
    switch (id) {
    case kRepeatFill:
    case kRepeatFillLabel: enabled = kind == kKindNup; break;
    case kRepeatPage:
    case kRepeatPageLabel:
    case kRepeatOn:
    case kAutoLayout: enabled = kind != kKindBooklet; break;
    case kGroupingOn: break;
    case kAutoFillLimitOn:
    case kAutoFillLimitLabel: enabled = job->GetAutoFillCheck(); break;
    // Automatic filling of a booklet requires a grid that suits booklets; the other kinds accept
    // any grid.
    case kAutoFill: enabled = kind != kKindBooklet || IsBookletGrid(); break;
    case kBind: enabled = !oneSided; break;
    case kPaperThickness: enabled = creepOn; break;
    case kOutwardShift: enabled = creepOn && creepOutward; break;
    case kInwardShift: enabled = creepOn && creepInward; break;
    case kMaxBleed: enabled = job->GetImpositions().GetRestrict(); break;
    case kSheetsPerGroup: enabled = groupingOn; break;
    case kGroupCount: enabled = false; break;
    case kRepeatCount: enabled = RepeatsPerPage(*this); break;
    // A typed scale makes sense only while neither fit nor fill determines the factor.
    case kScale: enabled = scaleOn && !scaleToFit && !scaleToFill; break;
    case ControlId::kAutoFillLimit: enabled = job->GetAutoFillCheck() && autoFillLimitOn; break;
    default: return false;
    }
    return true;
}

// Switches an option by control id and passes it to the function that handles its side effects.
// The result tells whether something changed, though a few handlers give true regardless. refresh
// is set for every id, even an unknown one.
bool Impo::SetOption(int id, bool value, bool& refresh)
{
    refresh = true;
    // Ids that form ranges or groups are sorted out first, since the switch below lists single
    // ids.
    if (IsMarksFlag(id))
        return SetMarksFlag(*this, id, value);
    if (IsQuickLayoutId(id))
        return ApplyQuickLayout(*this, id);
    // The edge code is the distance from the first id of the range, so the third id gives 2.
    if (id >= kCreepDirectionFirst && id <= kCreepDirectionLast)
        return SetCreepDirection(*this, id - kCreepDirectionFirst);
    switch (id) {
    case kRepeatFill: return SetRepeatFill(*this, value);
    case kRepeatPage: return SetRepeatPage(*this, value);
    case kManualSheetSize: return SetManualSheetSize(*this, value);
    case kRepeatOn: return Toggle(*this, repeatOn, value);
    case kCreepOn:
    case kCreepInward:
    case kCreepOutward:
    case kFollowPrevious: return SetCreepOption(id, value);
    case kGroupingOn: return Toggle(*this, groupingOn, value);
    case kScaleOn: return Toggle(*this, scaleOn, value);
    case kScaleToFit: return SetScaleMode(*this, scaleToFit, scaleToFill, value);
    case kScaleToFill: return SetScaleMode(*this, scaleToFill, scaleToFit, value);
    case kAutoLayout: return SetAutoLayout(*this, value);
    case kAutoFillCheck: return SetAutoFillCheck(*this, value);
    case kAutoFillLimitOn: return SetAutoFillLimitOn(*this, value);
    case kAutoMargins: return SetAutoSides(*this, autoMargins, marginsLinked, value);
    case kAutoBleeds: return SetAutoSides(*this, autoBleeds, bleedsLinked, value);
    case kNoMargins: return SetNoMargins(*this, value);
    case kAutoCreepDirection: return Toggle(*this, autoCreepDirection, value);
    case kRestrict: return SetRestrict(*this, value);
    case kOneSided: return Toggle(*this, oneSided, value);
    // There is a single field for both buttons, so this one stores the opposite value.
    case kTwoSided: return Toggle(*this, oneSided, !value);
    case ControlId::kKindNup: return SetKind(*this, kKindNup, value);
    case ControlId::kKindBooklet: return SetKind(*this, kKindBooklet, value);
    case ControlId::kKindCutStack: return SetKind(*this, kKindCutStack, value);
    case kAutoSize: return Toggle(*this, autoSize, value);
    case kAutoFill: return Toggle(*this, autoFill, value);
    case kBind: return SetBind(*this, value);
    case kMoreSheets: return Toggle(*this, multipleSheets, value);
    case kZoomToFit:
    case kZoomToFitButton: return SwitchZoomToFit(*this, value);
    case kFromBeginning:
    case kFromEnd: return SetPageOrder(*this, id, value);
    case kMarginsLock: return LockSides(*this, marginsLinked, autoMargins, margins, value);
    case kBleedsLock: return LockSides(*this, bleedsLinked, autoBleeds, bleeds, value);
    // The leading :: selects the function of this file even if the class has a member of the same
    // name.
    case kSpacingLock: return ::LockSpacing(*this, value);
    case kOffsetsLock: return LockOffsets(*this, value);
    default: return false;
    }
}

// For callers that have no use for the refresh answer.
bool Impo::ApplyOption(int id, bool value)
{
    bool refresh = false;
    return SetOption(id, value, refresh);
}
