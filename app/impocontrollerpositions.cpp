// The position tools of the toolbar and the Edit menu, on the current imposition. The
// imposition records the undo step of its own edits.
#include "app/impocontroller.h"
#include "engine/impo.h"

void wxImpoController::EditPositions(PositionEdit edit)
{
    DiscardCheckResults();
    Impo* impo = GetCurrentImpo();
    if (!impo)
        return;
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
    if (Impo* impo = GetCurrentImpo())
        impo->LockSpacing(gapIndex, columns);
}
