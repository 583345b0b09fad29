// Values typed in place: row heights, column widths, gaps, margins, page references, the
// marks' text, font and strip file, and imposition names. Every look-up is checked before
// it is used; an edit that cannot be used changes nothing.
#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "widgets/dialogeventdata.h"

namespace {

// Turns a value typed into a popup field into one change of the job. A dialog event is first
// copied into a PopupEdit, whose kind then picks the helper: lengths, page references, marks text
// and font, or an imposition name. Each helper answers whether its edit took effect, and only a
// true answer leads on to the stale layout, the notice to the views and the undo step. Page edits
// go further: they lay out the sheet and read the page back, to warn when another one is shown
// than was typed.
constexpr int kPageNotFoundMessage = 2;
constexpr int kOnlyFirstSheetMessage = 3;
constexpr int kAnotherPageMessage = 11;

// The first three are passed to SetMarksText with a string, the last three to SetChoice with a
// number, so the two groups are not interchangeable.
constexpr int kMarksTextKind = 10;
constexpr int kMarksFontKind = 11;
constexpr int kStripFileKind = 12;
constexpr int kFontSizeChoice = 13;
constexpr int kFontStyleChoice = 14;
constexpr int kFontWeightChoice = 15;

void ShowMessage(wxWindow* parent, int number, bool dontAskAgain, const char* textKey, const char* titleKey)
{
    // The text is looked up here, while the title is handed on as a key.
    AskUserMessage(parent, number, dontAskAgain, kAnswerOk, LangText(textKey), titleKey);
}

void ShowPageNotFound(wxWindow* parent)
{
    ShowMessage(parent, kPageNotFoundMessage, true, "MSG/PAGENOTFOUND", "MSG/ERROR");
}

const char* UndoKeyOf(int kind)
{
    switch (kind) {
    case PopupEdit::kPositionPage:
    case PopupEdit::kSelectionPage: return "UNDO/ALIGNPAGE";
    case PopupEdit::kRowHeight: return "UNDO/ROWHEIGHT";
    case PopupEdit::kColumnWidth: return "UNDO/COLWIDTH";
    case PopupEdit::kRowGap: return "UNDO/ROWSPACE";
    case PopupEdit::kColumnGap: return "UNDO/COLSPACE";
    case PopupEdit::kMarksText: return "UNDO/INFO";
    case PopupEdit::kMarksFont: return "UNDO/FONT";
    case PopupEdit::kStripFile: return "UNDO/STRIP";
    case PopupEdit::kImpoName: return "UNDO/IMPONAME";
    // Shared by the margin kinds. ApplyPopupEdit asks for a key only after an edit succeeded, so a
    // kind it does not handle never gets here.
    default: return "UNDO/MARGIN";
    }
}

} // namespace

// Reads a group letter, a page number or both, ignoring spaces and case: "b - 12" gives group 1
// and page index 11, "12" gives only page index 11. What the text does not name is left untouched,
// so callers preset both to -1 and test for that afterwards. The hyphen is dropped only behind a
// letter.
void wxImpoController::ParsePageReference(const wxString& text, int& groupId, int& pageIndex)
{
    wxString rest = text;
    rest.Replace(" ", wxEmptyString);
    rest.MakeUpper();
    if (rest.empty())
        return;
    const wxUniChar first = rest[0];
    if (first >= 'A' && first <= 'Z') {
        groupId = static_cast<int>(first.GetValue() - 'A');
        rest.Remove(0, 1);
        if (rest.StartsWith("-"))
            rest.Remove(0, 1);
    }
    int number = 0;
    // Typed pages count from 1 and indexes from 0; "0" is no page and leaves pageIndex as it was.
    if (ParseIntText(rest, number) && number > 0)
        pageIndex = number - 1;
}

void wxImpoController::ApplyPopupEdit(const DialogEventData& data, bool recordUndo)
{
    PopupEdit edit;
    edit.kind = data.GetKind();
    edit.index = data.GetIndex();
    edit.flag = data.GetFlag();
    edit.text = data.GetText();
    edit.extraA = data.GetExtraA();
    edit.extraB = data.GetExtraB();
    ApplyPopupEdit(edit, recordUndo);
}

void wxImpoController::ApplyPopupEdit(const PopupEdit& edit, bool recordUndo)
{
    DiscardCheckResults();
    if (!GetCurrentImpo())
        return;
    EditScope scope(*this);
    // Cancelled before anything is tried, so that each path which returns early leaves without a
    // notice or a step; Notify and Record below are reached only by a finished edit.
    scope.Cancel();
    bool finished = false;
    switch (edit.kind) {
    case PopupEdit::kPositionPage: finished = ApplyPageToPosition(edit); break;
    case PopupEdit::kSelectionPage: finished = ApplyPageToSelection(edit); break;
    case PopupEdit::kMarksText: finished = GetCurrentImpo()->SetMarksText(kMarksTextKind, edit.text); break;
    case PopupEdit::kStripFile: finished = GetCurrentImpo()->SetMarksText(kStripFileKind, edit.text); break;
    case PopupEdit::kMarksFont: finished = ApplyFontEdit(edit); break;
    case PopupEdit::kImpoName: finished = RenameImpo(edit); break;
    default:
        // The length kinds lie in one run from kRowHeight to kLastMargin. Kinds outside it and
        // without a case of their own leave finished false.
        if (edit.kind >= PopupEdit::kRowHeight && edit.kind <= PopupEdit::kLastMargin)
            finished = ApplyLengthEdit(edit);
        break;
    }
    if (!finished)
        return;
    DiscardCheckResults();
    GetCurrentImpo()->SetLayoutValid(false);
    scope.Notify(true, true);
    if (recordUndo)
        scope.Record(LangText(UndoKeyOf(edit.kind)));
}

// Rows, columns and gaps that the grid does not have are not edited.
bool wxImpoController::ApplyLengthEdit(const PopupEdit& edit)
{
    Impo& impo = *GetCurrentImpo();
    wxString text = edit.text;
    double value = 0;
    if (!EvaluateLengthText(text, value, m_job->GetLengthUnit()))
        return false;
    switch (edit.kind) {
    case PopupEdit::kRowHeight: {
        // The edit counts rows from 0 and positions count from 1: index 0 is measured at row 1,
        // column 1. SetRowHeight below takes the index that counts from 0.
        const SheetPosition* position = impo.GetPositionAt(edit.index + 1, 1);
        if (!position || FuzzyEqual(position->GetSize().GetHeight(), value))
            return false;
        impo.SetRowHeight(edit.index, value);
        // A height set by hand ends automatic sizing; the column case does the same.
        impo.SetAutoSize(false);
        return true;
    }
    case PopupEdit::kColumnWidth: {
        const SheetPosition* position = impo.GetPositionAt(1, edit.index + 1);
        if (!position || FuzzyEqual(position->GetSize().GetWidth(), value))
            return false;
        impo.SetColumnWidth(edit.index, value);
        impo.SetAutoSize(false);
        return true;
    }
    case PopupEdit::kRowGap:
        // Gaps are numbered by the row behind them, so index 0 is gap 2, between rows 1 and 2.
        // With 3 rows, indexes 0 and 1 pass and index 2 fails, as 4 > 3.
        if (edit.index < 0 || edit.index + 2 > impo.GetRows() || FuzzyEqual(impo.GetRowGap(edit.index + 2), value))
            return false;
        impo.SetRowGap(edit.index + 2, value);
        return true;
    case PopupEdit::kColumnGap:
        if (edit.index < 0 || edit.index + 2 > impo.GetColumns()
            || FuzzyEqual(impo.GetColumnGap(edit.index + 2), value))
            return false;
        impo.SetColumnGap(edit.index + 2, value);
        return true;
    default:
        // Maps the margin kind to its control by offset, which needs the margin kinds and the
        // margin controls to stand in the same order.
        return impo.ApplyValue(ControlId::kMarginLeft + edit.kind - PopupEdit::kFirstMargin, value, false);
    }
}

// Every one of the four is applied, whichever of them changes something.
bool wxImpoController::ApplyFontEdit(const PopupEdit& edit)
{
    Impo& impo = *GetCurrentImpo();
    bool changed = impo.SetMarksText(kMarksFontKind, edit.text);
    bool refresh = false;
    // The call stands left of the ||; the other way round, an earlier change would skip it.
    changed = impo.SetChoice(kFontSizeChoice, edit.index, refresh) || changed;
    changed = impo.SetChoice(kFontStyleChoice, edit.extraA, refresh) || changed;
    changed = impo.SetChoice(kFontWeightChoice, edit.extraB, refresh) || changed;
    return changed;
}

bool wxImpoController::RenameImpo(const PopupEdit& edit)
{
    // Here the index is an imposition's key, so the renamed imposition need not be the current
    // one.
    Impo* impo = m_job->GetImpositions().FindImpo(edit.index);
    if (edit.text.empty() || !impo)
        return false;
    impo->SetName(edit.text);
    if (m_frame)
        m_frame->SetImpoTabName(edit.index, edit.text);
    return true;
}

// The page shown by every selected side. A page refused or not changed leaves the field
// showing what the sides hold, not what was typed.
bool wxImpoController::ApplyPageToSelection(const PopupEdit& edit)
{
    if (AssignTypedPage(edit))
        return true;
    RefreshAllViews();
    return false;
}

bool wxImpoController::AssignTypedPage(const PopupEdit& edit)
{
    Impo& impo = *GetCurrentImpo();
    if (impo.GetCurrentSheet() > 1) {
        ShowMessage(m_dialogParent, kOnlyFirstSheetMessage, false, "MSG/ASSIGNONLYFIRSTSHEET", "MSG/ERROR");
        return false;
    }
    int groupId = -1;
    int pageIndex = -1;
    ParsePageReference(edit.text, groupId, pageIndex);
    // A letter alone is enough here, unlike in ApplyPageToPosition, which needs a page number.
    if (groupId < 0 && pageIndex < 0)
        return false;
    if (!impo.AssignPageToSelected(groupId, pageIndex))
        return false;
    DiscardCheckResults();
    impo.SetLayoutValid(false);
    // The layout is computed at once, because the comparison below reads what the selected sides
    // show afterwards.
    impo.Recalculate(true);
    int shownGroup = -1;
    int shownPage = -1;
    if (impo.GetSelectedAssignment(shownGroup, shownPage)
        && ((groupId >= 0 && shownGroup != groupId) || shownPage != pageIndex))
        WarnIfAnotherPage();
    return true;
}

void wxImpoController::WarnIfAnotherPage()
{
    ShowMessage(m_dialogParent, kAnotherPageMessage, true, "MSG/ANOTHERPAGE", "MSG/WARNING");
}

// The page shown by one side of one position; a position, group or page that does not
// exist is reported as a page that was not found.
bool wxImpoController::ApplyPageToPosition(const PopupEdit& edit)
{
    Impo& impo = *GetCurrentImpo();
    if (impo.GetCurrentSheet() > 1) {
        ShowMessage(m_dialogParent, kOnlyFirstSheetMessage, false, "MSG/ASSIGNONLYFIRSTSHEET", "MSG/ERROR");
        return false;
    }
    int groupId = -1;
    int pageIndex = -1;
    ParsePageReference(edit.text, groupId, pageIndex);
    SheetPosition* position = impo.GetPosition(edit.index);
    if (pageIndex < 0 || !position) {
        ShowPageNotFound(m_dialogParent);
        return false;
    }
    const bool side = edit.flag;
    // Without a letter the page is taken from the group this side already shows.
    if (groupId < 0)
        groupId = position->GetPageSource(side);
    PageSources& sources = m_job->GetSources();
    // HasGroup comes first, so that GetGroup is asked only for a group that exists.
    if (!sources.HasGroup(groupId) || pageIndex >= sources.GetGroup(groupId).GetCount()) {
        ShowPageNotFound(m_dialogParent);
        return false;
    }
    if (RefusePageKey(groupId, pageIndex, impo.GetUsageKey()))
        return false;
    sources.GetGroup(groupId).SetPageIncluded(impo.GetUsageKey(), pageIndex, true, false, false);
    // PageToViewPosition overwrites its argument, so a copy is passed and pageIndex keeps the
    // typed page for the comparison at the end. The call may also ask to switch the layout to a
    // booklet.
    int viewIndex = pageIndex;
    position->SetFromEnd(PageToViewPosition(viewIndex, groupId), side);
    impo.SetPositionPage(edit.index, groupId, viewIndex, side, false);
    impo.UpdateBoundSide(*position, side);
    if (!position->IsFromEnd(side, impo.GetLayoutKind())) {
        DiscardCheckResults();
        impo.SetLayoutValid(false);
        impo.Recalculate(true);
        // Preset to the wanted page, so that a look-up which writes nothing raises no warning.
        int shownGroup = groupId;
        int shownPage = pageIndex;
        impo.GetPositionPage(shownGroup, shownPage, edit.index, side);
        if (shownGroup != groupId || shownPage != pageIndex)
            WarnIfAnotherPage();
    }
    return true;
}
