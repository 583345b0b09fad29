// The position tools of the toolbar and the Edit menu, on the current imposition. The
// imposition names the undo step of its own edits; each is one edit.
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/impo.h"

void wxImpoController::EditPositions(PositionEdit edit)
{
    DiscardCheckResults();
    Impo* impo = GetCurrentImpo();
    if (!impo)
        return;
    EditScope scope(*this);
    scope.Cancel();
    switch (edit) {
    case PositionEdit::kDuplicateRow:
        impo->DuplicateRow();
        break;
    case PositionEdit::kDuplicateColumn:
        impo->DuplicateColumn();
        break;
    case PositionEdit::kDeleteRow:
        impo->DeleteRow();
        break;
    case PositionEdit::kDeleteColumn:
        impo->DeleteColumn();
        break;
    case PositionEdit::kDeletePage:
        impo->DeletePage();
        break;
    case PositionEdit::kRotateClockwise:
    case PositionEdit::kRotateBack:
        impo->Rotate(edit == PositionEdit::kRotateClockwise);
        Changed(true, false, 0);
        break;
    }
}

void wxImpoController::ToggleSpacingLock(int gapIndex, bool columns)
{
    Impo* impo = GetCurrentImpo();
    if (!impo)
        return;
    EditScope edit(*this);
    edit.Cancel();
    impo->LockSpacing(gapIndex, columns);
}
