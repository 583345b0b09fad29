// The setters through which the controls change the current imposition: each lets the
// imposition apply the control and, on a change, notifies and records a named undo step.
#include <algorithm>
#include <iterator>

#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/valuechangeddata.h"

namespace {


// Controls that change only what the canvas shows: no check results are lost, no undo step
// is recorded and the job's saved state stays as it is.
bool IsViewOnly(int id)
{
    return id == wxImpoController::kPreviewsId || id == ControlId::kZoomToFit || id == ControlId::kZoomToFitButton;
}

struct UndoNameRange {
    int first;
    int last;
    const char* key;
};

// Sorted by first id; the ranges do not overlap.
constexpr UndoNameRange kUndoNames[] = {
    {3699, 3699, "UNDO/REPEATFILL"},       {3700, 3700, "UNDO/REPEATCOUNT"},
    {3701, 3727, "UNDO/MARKS"},            {3729, 3737, "UNDO/MARKS"},
    {3740, 3740, "UNDO/AUTOSHEET"},        {3742, 3742, "UNDO/REPEATENABLE"},
    {3743, 3745, "UNDO/THICKNESS"},        {3747, 3747, "UNDO/GROUP"},
    {3748, 3748, "UNDO/SCALEENABLE"},      {3749, 3749, "UNDO/SCALEFIT"},
    {3750, 3750, "UNDO/SCALEFILL"},        {3751, 3751, "UNDO/LAYOUTAUTO"},
    {3752, 3752, "UNDO/AUTOFILLENABLE"},   {3753, 3753, "UNDO/AUTOFILLMAX"},
    {3754, 3783, "UNDO/MARKS"},            {3785, 3790, "UNDO/MARKS"},
    {3791, 3791, "UNDO/AUTOMARGIN"},       {3792, 3792, "UNDO/AUTOBLEED"},
    {3793, 3793, "UNDO/NOMARGIN"},         {3795, 3795, "UNDO/THICKNESS"},
    {3796, 3796, "UNDO/SETTING"},          {3799, 3799, "UNDO/ONESIDE"},
    {3800, 3800, "UNDO/TWOSIDES"},         {3801, 3801, "UNDO/NUP"},
    {3802, 3802, "UNDO/BOOKLET"},          {3803, 3803, "UNDO/CUTSTACK"},
    {3804, 3804, "UNDO/AUTOSIZE"},         {3805, 3805, "UNDO/AUTOFILL"},
    {3806, 3806, "UNDO/BIND"},             {3807, 3807, "UNDO/MORE"},
    {3837, 3837, "UNDO/SHEETALIGN"},       {3838, 3838, "UNDO/ALIGNPOS"},
    {3842, 3852, "UNDO/QUICK"},            {3853, 3857, "UNDO/THICKNESSDIRECT"},
    {3860, 3861, "UNDO/MARKS"},            {3863, 3864, "UNDO/ALIGNPAGE"},
    {3865, 3872, "UNDO/QUICK"},            {3875, 3878, "UNDO/MARGIN"},
    {3879, 3882, "UNDO/BLEED"},            {3883, 3883, "UNDO/ROWSPACE"},
    {3884, 3884, "UNDO/COLSPACE"},         {3885, 3885, "UNDO/ROWHEIGHT"},
    {3886, 3886, "UNDO/COLWIDTH"},         {3887, 3887, "UNDO/ROWHEIGHT"},
    {3888, 3888, "UNDO/COLWIDTH"},         {3897, 3899, "UNDO/THICKNESS"},
    {3900, 3906, "UNDO/MARKS"},            {3908, 3915, "UNDO/MARKS"},
    {3920, 3920, "UNDO/SETTING"},          {3923, 3929, "UNDO/MARKS"},
    {3932, 3933, "UNDO/GROUPCOUNT"},       {3934, 3934, "UNDO/REPEAT"},
    {3935, 3935, "UNDO/SCALE"},            {3936, 3936, "UNDO/ROWCOUNT"},
    {3937, 3937, "UNDO/COLCOUNT"},         {3938, 3938, "UNDO/AUTOFILLCOUNT"},
    {3939, 3939, "UNDO/MARKS"},            {3946, 3946, "UNDO/REPEATFILL"},
    {3947, 3947, "UNDO/REPEATCOUNT"},      {3948, 3949, "UNDO/THICKNESS"},
    {3952, 3952, "UNDO/MARKS"},            {3953, 3953, "UNDO/AUTOFILLMAX"},
    {3961, 3961, "UNDO/MARKS"},            {4056, 4063, "UNDO/LOCK"},
    {4065, 4073, "UNDO/MARKS"},            {4075, 4075, "UNDO/SHEETSIZE"},
    {4097, 4098, "UNDO/SHEETSIZE"},        {4101, 4102, "UNDO/SHEETSIZE"},
};

} // namespace

wxString wxImpoController::UndoNameForSetting(int id)
{
    const auto after = std::upper_bound(std::begin(kUndoNames), std::end(kUndoNames), id,
                                        [](int value, const UndoNameRange& range) { return value < range.first; });
    if (after == std::begin(kUndoNames))
        return wxString();
    const UndoNameRange& range = *std::prev(after);
    return id <= range.last ? LangText(range.key) : wxString();
}

int wxImpoController::GetJobMode() const
{
    return m_job->GetJobMode();
}

void wxImpoController::FinishSetting(int id, bool changed, bool recordUndo)
{
    if (Impo* current = GetCurrentImpo())
        current->PropagateCreep();
    Changed(changed, id == ControlId::kAutoFillCheck, 0);
    if (recordUndo && !IsViewOnly(id))
        PushUndo(UndoNameForSetting(id), false);
}

void wxImpoController::SetJobSetting(int id, int value, bool recordUndo)
{
    if (!IsViewOnly(id))
        DiscardCheckResults();
    if (id == kPreviewsId) {
        m_previewsOn = value != 0;
        Changed(false, false, 0);
        if (m_frame)
            m_frame->ApplyPreviewState(m_previewsOn);
    }
    Impo* current = GetCurrentImpo();
    bool changed = false;
    if (!current || !current->SetOption(id, value != 0, changed))
        return;
    FinishSetting(id, changed, recordUndo);
}

void wxImpoController::SetLockOption(int id, FlagPairData& lock, bool recordUndo)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    bool changed = false;
    const bool applied = current && current->SetOption(id, lock.GetState(), changed);
    // A control the imposition refused changed nothing, whatever flag it left behind.
    lock.SetChanged(applied && changed);
    if (!applied) {
        // The lock buttons are drawn again in the imposition's state.
        Changed(false, false, 0);
        return;
    }
    FinishSetting(id, changed, recordUndo);
}

void wxImpoController::SetRadioOption(int id, int value, bool& valid, bool recordUndo)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    valid = false;
    if (!current || !current->SetChoice(id, value, valid)) {
        valid = false;
        return;
    }
    FinishSetting(id, valid, recordUndo);
}

void wxImpoController::SetRadioOption(int id, SelectionChangedData& selection, bool recordUndo)
{
    bool valid = false;
    SetRadioOption(id, selection.GetValue(), valid, recordUndo);
    selection.SetValid(valid);
}

void wxImpoController::SetNumericOption(int id, ValueChangedData& data, bool recordUndo)
{
    SetNumericOption(id, data.value, data.echo, data.valid, recordUndo);
}

void wxImpoController::SetNumericOption(int id, double& value, bool echo, bool& valid, bool recordUndo)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    valid = false;
    if (!current || !current->SetValue(id, value, echo, valid)) {
        valid = false;
        return;
    }
    FinishSetting(id, valid, recordUndo);
}

void wxImpoController::ExecuteImpoCommand(int id, bool recordUndo)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    if (!current || !current->ExecuteCommand(id))
        return;
    current->PropagateCreep();
    Changed(true, false, 0);
    if (recordUndo)
        PushUndo(UndoNameForSetting(id), false);
}

void wxImpoController::QueryControlState(int id, SelectionChangedData& answer)
{
    int value = answer.GetValue();
    bool valid = false;
    QueryControlState(id, value, valid);
    answer.SetValue(value);
    answer.SetValid(valid);
}

void wxImpoController::QueryControlState(int id, int& value, bool& valid)
{
    valid = false;
    const ImpoList& impositions = m_job->GetImpositions();
    if (id == ControlId::kFollowPrevious) {
        const Impo* current = GetCurrentImpo();
        value = current && impositions.CanFollowPrevious(current->GetKey()) ? 1 : 0;
    } else if (id == kVeryFirstSheetId || id == kVeryLastSheetId) {
        value = impositions.GetCount() > 1 ? 1 : 0;
    } else {
        return;
    }
    valid = true;
}
