// The setters through which the controls change the current imposition: each lets the
// imposition apply the control and, on a change, notifies and records a named undo step.
#include <algorithm>
#include <iterator>

#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/valuechangeddata.h"

namespace {


// Controls that change only what the canvas shows: no check results are lost, no undo step
// is recorded and the job's saved state stays as it is.
bool IsViewOnly(int id)
{
    // SetJobSetting uses the answer twice, to keep the check results and to suppress the undo
    // step; the other setters use it only for the step.
    return id == wxImpoController::kPreviewsId || id == ControlId::kZoomToFit || id == ControlId::kZoomToFitButton;
}

// Both ends belong to the range, and a single control has the same id at both. The key is looked
// up as text only when a name is asked for.
struct UndoNameRange {
    int first;
    int last;
    const char* key;
};

using namespace ControlId;

// Sorted by first id; the ranges do not overlap.
constexpr UndoNameRange kUndoNames[] = {
    {kRepeatFill, kRepeatFill, "UNDO/REPEATFILL"},
    {kRepeatPage, kRepeatPage, "UNDO/REPEATCOUNT"},
    {kMarksFlagsFirst, kStripCells, "UNDO/MARKS"},
    {kStripPdfPage, kMarksFlagsLast, "UNDO/MARKS"},
    {kManualSheetSize, kManualSheetSize, "UNDO/AUTOSHEET"},
    {kRepeatOn, kRepeatOn, "UNDO/REPEATENABLE"},
    {kCreepOn, kCreepOutward, "UNDO/THICKNESS"},
    {kGroupingOn, kGroupingOn, "UNDO/GROUP"},
    {kScaleOn, kScaleOn, "UNDO/SCALEENABLE"},
    {kScaleToFit, kScaleToFit, "UNDO/SCALEFIT"},
    {kScaleToFill, kScaleToFill, "UNDO/SCALEFILL"},
    {kAutoLayout, kAutoLayout, "UNDO/LAYOUTAUTO"},
    {kAutoFillCheck, kAutoFillCheck, "UNDO/AUTOFILLENABLE"},
    {kAutoFillLimitOn, kAutoFillLimitOn, "UNDO/AUTOFILLMAX"},
    {kMoreMarksFlagsFirst, kVerticalLines - 1, "UNDO/MARKS"},
    {kHorizontalLines, kMoreMarksFlagsLast, "UNDO/MARKS"},
    {kAutoMargins, kAutoMargins, "UNDO/AUTOMARGIN"},
    {kAutoBleeds, kAutoBleeds, "UNDO/AUTOBLEED"},
    {kNoMargins, kNoMargins, "UNDO/NOMARGIN"},
    {kAutoCreepDirection, kAutoCreepDirection, "UNDO/THICKNESS"},
    {kRestrict, kRestrict, "UNDO/SETTING"},
    {kOneSided, kOneSided, "UNDO/ONESIDE"},
    {kTwoSided, kTwoSided, "UNDO/TWOSIDES"},
    {kKindNup, kKindNup, "UNDO/NUP"},
    {kKindBooklet, kKindBooklet, "UNDO/BOOKLET"},
    {kKindCutStack, kKindCutStack, "UNDO/CUTSTACK"},
    {kAutoSize, kAutoSize, "UNDO/AUTOSIZE"},
    {kAutoFill, kAutoFill, "UNDO/AUTOFILL"},
    {kBind, kBind, "UNDO/BIND"},
    {kMoreSheets, kMoreSheets, "UNDO/MORE"},
    {kSheetAlign, kSheetAlign, "UNDO/SHEETALIGN"},
    {kPositionAlign, kPositionAlign, "UNDO/ALIGNPOS"},
    {kQuickBooklet, kQuickCross, "UNDO/QUICK"},
    {kCreepDirectionFirst, kCreepDirectionLast, "UNDO/THICKNESSDIRECT"},
    {kLoadStripButton, kInfoFontButton, "UNDO/MARKS"},
    {kFromBeginning, kFromEnd, "UNDO/ALIGNPAGE"},
    {kQuickCard, kQuickBookletDuplicate, "UNDO/QUICK"},
    {kMarginLeft, kMarginBottom, "UNDO/MARGIN"},
    {kBleedLeft, kBleedBottom, "UNDO/BLEED"},
    {kRowSpacing, kRowSpacing, "UNDO/ROWSPACE"},
    {kColumnSpacing, kColumnSpacing, "UNDO/COLSPACE"},
    {kAllHeight, kAllHeight, "UNDO/ROWHEIGHT"},
    {kAllWidth, kAllWidth, "UNDO/COLWIDTH"},
    {kSelectedHeight, kSelectedHeight, "UNDO/ROWHEIGHT"},
    {kSelectedWidth, kSelectedWidth, "UNDO/COLWIDTH"},
    {kPaperThickness, kInwardShift, "UNDO/THICKNESS"},
    {kMarksValuesFirst, kBleedMarkDistance - 1, "UNDO/MARKS"},
    {kBleedMarkDistance + 1, kMarksValuesLast, "UNDO/MARKS"},
    {kMaxBleed, kMaxBleed, "UNDO/SETTING"},
    {kMarksWidthsFirst, kMarksWidthsLast, "UNDO/MARKS"},
    {kSheetsPerGroup, kGroupCount, "UNDO/GROUPCOUNT"},
    {kRepeatCount, kRepeatCount, "UNDO/REPEAT"},
    {kScale, kScale, "UNDO/SCALE"},
    {kRows, kRows, "UNDO/ROWCOUNT"},
    {kColumns, kColumns, "UNDO/COLCOUNT"},
    {kAutoFillLimit, kAutoFillLimit, "UNDO/AUTOFILLCOUNT"},
    {kMarksFirstNumber, kMarksFirstNumber, "UNDO/MARKS"},
    {kRepeatFillLabel, kRepeatFillLabel, "UNDO/REPEATFILL"},
    {kRepeatPageLabel, kRepeatPageLabel, "UNDO/REPEATCOUNT"},
    {kOutwardLabel, kInwardLabel, "UNDO/THICKNESS"},
    {kMarksInfoNumber, kMarksInfoNumber, "UNDO/MARKS"},
    {kAutoFillLimitLabel, kAutoFillLimitLabel, "UNDO/AUTOFILLMAX"},
    {kTrimBleedDistance, kTrimBleedDistance, "UNDO/MARKS"},
    {kMarginsLock, kLocksLast, "UNDO/LOCK"},
    {kLockMarksFlagsFirst, kLockMarksFlagsLast, "UNDO/MARKS"},
    {kSheetSizePanel, kSheetSizePanel, "UNDO/SHEETSIZE"},
    {kSheetPortrait, kSheetLandscape, "UNDO/SHEETSIZE"},
    {kSheetWidth, kSheetHeight, "UNDO/SHEETSIZE"},
};

} // namespace

// Finds the one range that can hold the id: the last one starting at or before it. With ranges
// 10-12 and 20-20, id 11 lands on the first and is inside, id 15 lands on it too but exceeds 12,
// and id 5 has no range before it. The last two give an empty name. This relies on the order of
// the table, so a new entry must go in at its place by first id.
wxString wxImpoController::UndoNameForSetting(int id)
{
    const auto after = std::upper_bound(std::begin(kUndoNames), std::end(kUndoNames), id,
                                        [](int value, const UndoNameRange& range) { return value < range.first; });
    // No range starts at or before the id, and std::prev would step in front of the table.
    if (after == std::begin(kUndoNames))
        return wxString();
    const UndoNameRange& range = *std::prev(after);
    // The id may fall in a gap between two ranges, as kBleedMarkDistance does.
    return id <= range.last ? LangText(range.key) : wxString();
}

int wxImpoController::GetJobMode() const
{
    return m_job->GetJobMode();
}

// What a setting the imposition took tells the views and the step it records.
void wxImpoController::DescribeSetting(EditScope& edit, int id, bool changed, bool refreshPalettes,
                                       bool recordUndo) const
{
    // Runs before the views are told and even when changed is false, since the setters come here
    // for each control the imposition accepted.
    if (Impo* current = GetCurrentImpo())
        current->PropagateCreep();
    edit.Notify(changed, refreshPalettes);
    if (recordUndo)
        edit.Record(UndoNameForSetting(id));
}

// Passes an on/off control to the imposition, any value but 0 meaning on. The auto-fill check is
// the special case: switching it on goes through ChangePageKeys, which can refuse, while switching
// it off is applied directly.
void wxImpoController::SetJobSetting(int id, int value, bool recordUndo)
{
    if (!IsViewOnly(id))
        DiscardCheckResults();
    // The previews are the view's, not the job's: the canvas repaints before they switch.
    if (id == kPreviewsId) {
        // Set before Changed, so that the flag already holds the new state when the canvas is
        // told. The method then goes on, and the imposition is offered this id like the others.
        m_previewsOn = value != 0;
        Changed(false, false, 0);
        if (m_frame)
            m_frame->ApplyPreviewState(m_previewsOn);
    }
    EditScope edit(*this);
    edit.Cancel();
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    bool changed = false;
    bool applied = false;
    // Both results are written through references: applied tells whether the imposition took the
    // control, changed whether that altered something. If the action is not run, applied stays
    // false.
    const auto apply = [&] { applied = current->SetOption(id, value != 0, changed); };
    if (id == ControlId::kAutoFillCheck && value != 0) {
        // The check gives every page one key more, the common one; refused, it stays off.
        if (!ChangePageKeys(apply)) {
            m_job->SetAutoFillCheck(false, false);
            // The views are refreshed so that the control goes back to off.
            RefreshAllViews();
            return;
        }
    } else {
        // The remaining settings, and switching the check off, need no permission from
        // ChangePageKeys.
        apply();
    }
    if (!applied)
        return;
    // Only the auto-fill check changes what every palette shows.
    DescribeSetting(edit, id, changed, id == ControlId::kAutoFillCheck, recordUndo && !IsViewOnly(id));
}

// Sets a lock and reports through the event data whether it changed. The caller's lock is updated
// on both paths, accepted or refused, before the views are told.
void wxImpoController::SetLockOption(int id, FlagPairData& lock, bool recordUndo)
{
    DiscardCheckResults();
    EditScope edit(*this);
    edit.Cancel();
    Impo* current = GetCurrentImpo();
    bool changed = false;
    // Without a current imposition this is false, and the lock is handled as refused.
    const bool applied = current && current->SetOption(id, lock.GetState(), changed);
    // A control the imposition refused changed nothing, whatever flag it left behind.
    lock.SetChanged(applied && changed);
    if (!applied) {
        // The lock buttons are drawn again in the imposition's state.
        edit.Notify(false, false);
        return;
    }
    DescribeSetting(edit, id, changed, changed, recordUndo && !IsViewOnly(id));
}

// Sets one choice out of several. SetChoice writes valid, which then serves as the changed flag,
// as the wish to refresh the palettes and as the answer to the caller.
void wxImpoController::SetRadioOption(int id, int value, bool& valid, bool recordUndo)
{
    DiscardCheckResults();
    EditScope edit(*this);
    edit.Cancel();
    Impo* current = GetCurrentImpo();
    valid = false;
    if (!current || !current->SetChoice(id, value, valid)) {
        // SetChoice may have written the flag before refusing, so it is cleared again.
        valid = false;
        return;
    }
    DescribeSetting(edit, id, valid, valid, recordUndo && !IsViewOnly(id));
}

void wxImpoController::SetRadioOption(int id, SelectionChangedData& selection, bool recordUndo)
{
    bool valid = false;
    // The answer is collected in a local and stored once the setter is through.
    SetRadioOption(id, selection.GetValue(), valid, recordUndo);
    selection.SetValid(valid);
}

void wxImpoController::SetNumericOption(int id, ValueChangedData& data, bool recordUndo)
{
    // The value and the valid flag are passed by reference, so the outcome lands directly in the
    // event data.
    SetNumericOption(id, data.value, data.echo, data.valid, recordUndo);
}

// Sets a number. An accepted value is announced and recorded inside the edit, and the method ends
// there. A refused one falls through to the end, where the field may be redrawn.
void wxImpoController::SetNumericOption(int id, double& value, bool echo, bool& valid, bool recordUndo)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    valid = false;
    if (!current)
        return;
    {
        // The inner block ends the cancelled edit before the views are refreshed for a refused
        // value.
        EditScope edit(*this);
        edit.Cancel();
        if (current->SetValue(id, value, echo, valid)) {
            DescribeSetting(edit, id, valid, valid, recordUndo && !IsViewOnly(id));
            return;
        }
    }
    // A refused value changes nothing; the field of a value the imposition has shows it again.
    valid = false;
    double shown = 0;
    bool shownValid = false;
    // Only the return value counts: it tells whether the imposition has a value for this id. The
    // number read is dropped, and the refresh makes the field fetch its own.
    if (current->GetValue(id, shown, shownValid))
        RefreshAllViews();
}

void wxImpoController::ExecuteImpoCommand(int id, bool recordUndo)
{
    DiscardCheckResults();
    EditScope edit(*this);
    edit.Cancel();
    Impo* current = GetCurrentImpo();
    if (!current || !current->ExecuteCommand(id))
        return;
    // A command reports no separate changed flag, so success is passed on as a change.
    DescribeSetting(edit, id, true, false, recordUndo);
}

// The value already in the answer goes in as the start, so an id that is not handled keeps it and
// is merely marked invalid.
void wxImpoController::QueryControlState(int id, SelectionChangedData& answer)
{
    int value = answer.GetValue();
    bool valid = false;
    QueryControlState(id, value, valid);
    answer.SetValue(value);
    answer.SetValid(valid);
}

// Answers for three controls whose state depends on the list of impositions and not on one
// imposition alone. The value is 1 or 0; valid tells that the id was one of the three, not that
// the control is on.
void wxImpoController::QueryControlState(int id, int& value, bool& valid)
{
    valid = false;
    const ImpoList& impositions = m_job->GetImpositions();
    if (id == ControlId::kFollowPrevious) {
        const Impo* current = GetCurrentImpo();
        // Without a current imposition the answer is a valid 0.
        value = current && impositions.CanFollowPrevious(current->GetKey()) ? 1 : 0;
    } else if (id == kVeryFirstSheetId || id == kVeryLastSheetId) {
        // With a single imposition the very first and very last sheets are its own first and last,
        // so the answer is 0.
        value = impositions.GetCount() > 1 ? 1 : 0;
    } else {
        return;
    }
    valid = true;
}

void wxImpoController::ApplyMarksPreset(const MarksSettings& marks)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    // The step's name and the layouts that become stale are given when the edit is opened, so no
    // Notify or Record follows the change.
    EditScope edit(*this, "UNDO/MARKS", StaleLayouts::kCurrent);
    current->SetMarks(marks);
}
