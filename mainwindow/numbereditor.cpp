/*
 * Opens a small text field on the canvas, filled with a page reference and fully selected, so that
 * typing replaces it.
 */
#include "mainwindow/numbereditor.h"

#include "app/popupedit.h"
#include "foundation/langtext.h"

namespace {

constexpr int kEditorWidth = 40;

} // namespace

wxNumberEditor::wxNumberEditor(wxWindow* canvas, wxWindowID id, int x, int y, int groupLetterIndex, int pageNumber,
                               int positionIndex, bool side)
    : wxPopupEditor(canvas, id, x, y, wxString(), PopupEdit::kPositionPage, positionIndex, side,
                    wxSize(kEditorWidth, -1))
{
    // ChangeValue, unlike SetValue, sends no text event, so filling the field does not count as
    // typing.
    ChangeValue(FormatPage(groupLetterIndex, pageNumber));
    SetToolTip(LangText("INFO/NUMBERTIP"));
    SetCursor(wxCursor(wxCURSOR_ARROW));
    SelectAll();
    SetFocus();
}

wxString wxNumberEditor::FormatPage(int groupLetterIndex, int pageNumber)
{
    if (pageNumber <= 0)
        return wxString();
    wxString text;
    // Index 2 with page 7 gives "C7".
    if (groupLetterIndex >= 0)
        text << wxUniChar('A' + groupLetterIndex);
    return text + wxString::Format("%i", pageNumber);
}
