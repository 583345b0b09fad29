// Brings the palettes' controls and the navigation bar to the current imposition, control
// by control through their window ids; the windows skip the ids that are not open.
#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/drect.h"
#include "foundation/margins.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "widgets/paletteids.h"

namespace {


// Both ends belong to the range, so the loops run with <=: {3955, 3963} covers nine ids.
struct IdRange {
    int first;
    int last;
};

constexpr IdRange kOptionControls[] = {{ControlId::kRadioOptionsFirst, ControlId::kRadioOptionsLast},
                                       {ControlId::kCheckOptionsFirst, ControlId::kCheckOptionsLast},
                                       {ControlId::kImageButtonsFirst, ControlId::kImageButtonsLast}};
constexpr IdRange kAlignmentPanels{ControlId::kAlignmentPanelsFirst, ControlId::kAlignmentPanelsLast};
constexpr IdRange kNumericFields{ControlId::kNumericFieldsFirst, ControlId::kNumericFieldsLast};
// Starts at the same id as the first option range, so a control there gets its state in one loop
// of the refresh and its enabling in a later one.
constexpr IdRange kEnabledControls{ControlId::kRadioOptionsFirst, ControlId::kAutoFillLimitLabel};
constexpr IdRange kIllustrations{ControlId::kCreepShownFirst, ControlId::kInwardShiftShown};
// The group panels of the info and marks details palettes; each one's lock button, and the
// option of its lock state, is the group's id + 100.
constexpr IdRange kGroupPanels[] = {{3955, 3963}, {3965, 3974}};
// Group 3955 has its lock at 4055. Id 3964 lies between the two group ranges, so no lock is asked
// for at 4064.
constexpr int kGroupLockOffset = 100;
// Bleed marks placed by the bleed take the place of the group's own distances.
constexpr int kBleedMarksGroup = 3969;

} // namespace

// The previews switch is the controller's own flag, so it is answered from m_previewsOn before the
// general option query is tried.
void wxImpoController::RefreshOptionControl(int id)
{
    if (!m_frame)
        return;
    if (id == kPreviewsId) {
        m_frame->SetControlState(id, m_previewsOn);
        return;
    }
    bool state = false;
    // Without an answer the control keeps what it shows; the false set above never reaches the
    // window.
    if (GetOptionState(id, state))
        m_frame->SetControlState(id, state);
}

// Uses m_frame untested, as the group lock, marks and selection helpers do: RefreshControlsOnce
// enters RefreshControls only when there is a main window. A call from elsewhere needs the same
// check first.
void wxImpoController::RefreshSheetSize(const Impo& current)
{
    Margins margins;
    current.GetNonPrintableMargins(margins);
    double width = 0;
    double height = 0;
    current.GetSheetSize(width, height);
    DRect layout;
    current.GetLayoutRect(layout);
    m_frame->ShowSheetSize(margins, width, height, layout, current.IsAutoSheetSize());
}

// The steps of the view refresh between its guard, in their order.
void wxImpoController::RefreshControls()
{
    // RefreshControlsOnce has switched the notebook's imposition switching off by now, so events
    // caused by the calls below select no other imposition. Without a current imposition the
    // controls, the navigation and the units keep their last state.
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    m_frame->SelectPalettePage(PaletteId::kInfoPalette, current->HasSelection() ? 1 : 0);
    for (const IdRange& range : kOptionControls) {
        for (int id = range.first; id <= range.last; ++id)
            RefreshOptionControl(id);
    }
    for (int id = kAlignmentPanels.first; id <= kAlignmentPanels.last; ++id) {
        int choice = 0;
        if (current->GetChoice(id, choice))
            m_frame->SetControlChoice(id, choice);
    }
    // The field receives the validity together with the value, so the window can tell a value that
    // does not hold for the imposition. An id without an answer is left alone.
    for (int id = kNumericFields.first; id <= kNumericFields.last; ++id) {
        double value = 0;
        bool valid = false;
        if (current->GetValue(id, value, valid))
            m_frame->SetControlValue(id, value, valid);
    }
    // Illustrations take the value alone; valid is read only because GetValue delivers it.
    for (int id = kIllustrations.first; id <= kIllustrations.last; ++id) {
        double value = 0;
        bool valid = false;
        if (current->GetValue(id, value, valid))
            m_frame->SetIllustrationValue(id, value);
    }
    RefreshGroupLocks(*current);
    RefreshSheetSize(*current);
    m_frame->SetControlThreeState(ControlId::kAutoSpacing, current->GetSpacingFixState());
    m_frame->ShowBusyAnimation(m_previewsOn);
    RefreshSelectionPanels(*current);
    // The return value says whether the imposition has an answer for this id, and enabled carries
    // the answer. Testing only enabled would enable every control the imposition knows nothing
    // about.
    for (int id = kEnabledControls.first; id <= kEnabledControls.last; ++id) {
        bool enabled = true;
        if (current->IsOptionEnabled(id, enabled))
            m_frame->EnableControl(id, enabled);
    }
    RefreshMarksDetails(*current);
    m_frame->SyncMarksPresets();
    m_frame->SelectPalettePage(PaletteId::kQuickPalette, current->IsOneSided() ? 1 : 0);
    ShowNavigation();
    RefreshRulers();
    ShowFollowPrevious();
    current->ShowCreepInfo();
    // With a single imposition the count is 1 and both controls are hidden; from two on they
    // appear.
    const bool several = m_job->GetImpositions().GetCount() > 1;
    m_frame->ShowControl(kVeryFirstSheetId, several);
    m_frame->ShowControl(kVeryLastSheetId, several);
    RefreshUnitDisplays();
}

void wxImpoController::RefreshGroupLocks(const Impo& current)
{
    // Stays false when the imposition gives no answer, so the bleed marks group is then treated
    // like the others.
    bool byBleed = false;
    current.GetOptionState(ControlId::kBleedMarksByBleed, byBleed);
    for (const IdRange& range : kGroupPanels) {
        for (int id = range.first; id <= range.last; ++id) {
            bool locked = false;
            // For group 3969 the lock is read from 4069, and the last argument is true only while
            // the marks follow the bleed; for other groups it is always false.
            if (current.GetOptionState(id + kGroupLockOffset, locked))
                m_frame->SetGroupLock(id, locked, id == kBleedMarksGroup && byBleed);
        }
    }
}

void wxImpoController::RefreshMarksDetails(const Impo& current)
{
    wxString infoText;
    wxString faceName;
    wxString stripPath;
    current.GetMarksText(infoText, ControlId::kMarksText);
    current.GetMarksText(faceName, ControlId::kMarksFontFace);
    current.GetMarksText(stripPath, ControlId::kMarksStripFile);
    // All details go to the window in one call, so a choice without an answer is still sent, as 0,
    // instead of leaving the control untouched.
    int size = 0;
    int style = 0;
    int weight = 0;
    current.GetChoice(ControlId::kMarksFontSize, size);
    current.GetChoice(ControlId::kMarksFontStyle, style);
    current.GetChoice(ControlId::kMarksFontWeight, weight);
    m_frame->UpdateMarksDetails(current.IsOneSided(), infoText, faceName, stripPath, size, style, weight);
}

// The numbering-order and creep-correction panels of the info palette.
void wxImpoController::RefreshSelectionPanels(const Impo& current)
{
    // The -1 values reach the window if the query sets nothing; common tells it whether the query
    // succeeded.
    int source = -1;
    int page = -1;
    const bool common = current.GetSelectedPageRef(source, page);
    const bool booklet = current.GetLayoutKind() == Impo::kKindBooklet;
    m_frame->ShowSelectedPage(source, page, current.UsesSeveralSources(), booklet, common);
    bool fromBeginning = true;
    const bool commonOrder = current.GetSelectedOrder(fromBeginning);
    m_frame->ShowSelectedOrder(fromBeginning, booklet, commonOrder);
    int direction = 0;
    current.GetSelectedCreepDirection(direction);
    m_frame->ShowCreepDirection(direction);
}

// The thickness palette's follow box, only where the imposition may follow the one before.
void wxImpoController::ShowFollowPrevious()
{
    // Fetches the imposition and tests the window itself, so it does not depend on the guards of
    // the full refresh.
    const Impo* current = GetCurrentImpo();
    if (!current || !m_frame)
        return;
    m_frame->ShowPaletteControl(ControlId::kFollowPrevious,
                                m_job->GetImpositions().CanFollowPrevious(current->GetKey()));
}
