// The main window's event table: menus, tools, keys and the program's own control events,
// each passed on to the controller or the current imposition.
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "dialogs/aboutdialog.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "foundation/userquery.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/navigationpanel.h"
#include "mainwindow/plocha.h"
#include "mainwindow/toolstate.h"
#include "palettes/paletteids.h"
#include "widgets/controlstatequery.h"
#include "widgets/dialogeventdata.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/lockbutton.h"
#include "widgets/msgdialog.h"
#include "widgets/popupeditor.h"
#include "widgets/rbpanel.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/spintext.h"
#include "widgets/typedvalue.h"
#include "widgets/valuechangeddata.h"

using namespace MainWindowId;

namespace {

constexpr int kAutoSpaceBox = ControlId::kAutoSpacing;
// Both ends count, and the range serves two table entries: OnCommand runs its ids and OnUpdateMenu
// keeps their items current. A command numbered outside 3622 to 3670 gets neither unless it has an
// entry of its own.
constexpr int kFirstCommand = 3622;
constexpr int kLastCommand = 3670;
constexpr int kFirstSheetButton = 4114;
constexpr int kLastSheetButton = 4119;
// The job entries end just before the first template entry; OnRecentFile uses this bound to tell
// the two lists apart.
constexpr int kLastJobEntry = kFirstTemplateEntry - 1;
constexpr int kMessageNoHelp = 0;

// The record of one of the system's events, when it carries one of the expected type.
template <typename Record>
Record* RecordOf(const wxCommandEvent& event)
{
    // The cast gives null both for an event without a record and for a record of another type, so
    // handlers test the result before using it.
    return dynamic_cast<Record*>(event.GetClientObject());
}

} // namespace

// Entries of one event type are tried from top to bottom until a handler takes the event without
// calling Skip. Ids with a handler of their own, such as kDeleteRowMenu, therefore stand before
// the command range, where OnCommand would otherwise take them first. A handler that calls Skip,
// such as OnOption, lets the search go on to later entries.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_UPDATE_UI(kFrame, MainFrame::OnUpdateTitle)
    EVT_MOVE(MainFrame::OnMove)
    EVT_SIZE(MainFrame::OnSize)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU_RANGE(kToolSelect, kToolPan, MainFrame::OnToolChoice)
    EVT_MENU(kToolFit, MainFrame::OnOption)
    EVT_MENU(kToolRulers, MainFrame::OnToggleRulers)
    EVT_MENU(kToolQuick, MainFrame::OnCommand)
    EVT_MENU(kToolDuplicateRow, MainFrame::OnDuplicateRow)
    EVT_MENU(kToolDuplicateColumn, MainFrame::OnDuplicateColumn)
    EVT_MENU(kToolDeleteColumn, MainFrame::OnDeleteColumn)
    EVT_MENU(kToolDeleteRow, MainFrame::OnDeleteRow)
    EVT_MENU(kToolDeletePosition, MainFrame::OnDeletePage)
    EVT_MENU(kToolRotate, MainFrame::OnRotate)
    EVT_MENU(kToolExport, MainFrame::OnGenerate)
    EVT_MENU(kToolImport, MainFrame::OnImportTool)
    EVT_MENU(kToolRecentJobs, MainFrame::OnRecentTool)
    EVT_MENU(kToolRecentTemplates, MainFrame::OnRecentTool)
    EVT_MENU(kDuplicateRowMenu, MainFrame::OnDuplicateRow)
    EVT_MENU(kDuplicateColumnMenu, MainFrame::OnDuplicateColumn)
    EVT_MENU(kDeleteColumnMenu, MainFrame::OnDeleteColumn)
    EVT_MENU(kDeleteRowMenu, MainFrame::OnDeleteRow)
    EVT_MENU(kHelp, MainFrame::OnHelp)
    EVT_MENU_RANGE(kFirstHistoryEntry, kLastHistoryEntry, MainFrame::OnRecentFile)
    EVT_MENU(kQuit, MainFrame::OnQuit)
    EVT_MENU(kSelectAllKey, MainFrame::OnSelectAll)
    EVT_MENU(kDeselectKey, MainFrame::OnSelectAll)
    EVT_MENU_RANGE(kFirstSheetButton, kLastSheetButton, MainFrame::OnNavigate)
    EVT_MENU(kUndo, MainFrame::OnUndo)
    EVT_MENU(kRedo, MainFrame::OnRedo)
    EVT_MENU_RANGE(kWindowFirst + 1, kWindowLast, MainFrame::OnPaletteItem)
    EVT_UPDATE_UI_RANGE(kWindowFirst, kWindowLast, MainFrame::OnUpdatePaletteItem)
    EVT_MENU_RANGE(kFirstPagesItem, kLastPagesItem, MainFrame::OnPagesItem)
    EVT_MENU(kSettings, MainFrame::OnSettings)
    EVT_MENU(kImpoSettings, MainFrame::OnImpoSettings)
    EVT_COMMAND(wxID_ANY, wxEVT_JOB_CHANGED, MainFrame::OnJobChanged)
    EVT_COMMAND(wxID_ANY, wxEVT_NOTEBOOK_REQUEST, MainFrame::OnNotebookRequest)
    EVT_COMMAND(wxID_ANY, wxEVT_MODE_CHANGED, MainFrame::OnModeChanged)
    EVT_MENU_RANGE(kFirstCommand, kLastCommand, MainFrame::OnCommand)
    EVT_MENU(kFocusCanvas, MainFrame::OnFocusCanvas)
    EVT_UPDATE_UI(kUndo, MainFrame::OnUpdateUndo)
    EVT_UPDATE_UI(kRedo, MainFrame::OnUpdateRedo)
    EVT_UPDATE_UI(kToolRulers, MainFrame::OnUpdateRulers)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_CLOSED, MainFrame::OnEditorClosed)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_OPENED, MainFrame::OnEditorOpened)
    EVT_COMMAND(wxID_ANY, wxEVT_REFRESH_HINT, MainFrame::OnRefreshHint)
    EVT_COMMAND(wxID_ANY, wxEVT_LABEL_CLICKED, MainFrame::OnLabelClick)
    EVT_COMMAND(wxID_ANY, wxEVT_NAVIGATION_COMMAND, MainFrame::OnNavigationCommand)
    EVT_COMMAND(wxID_ANY, wxEVT_RADIO_PANEL_CHANGED, MainFrame::OnRadioPanelChanged)
    EVT_COMMAND(wxID_ANY, wxEVT_VALUE_CHANGED, MainFrame::OnValueChanged)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_VALUE, MainFrame::OnPopupValue)
    EVT_COMMAND(wxID_ANY, wxEVT_QUERY_CONTROL_STATE, MainFrame::OnControlStateQuery)
    EVT_COMMAND(wxID_ANY, wxEVT_LOCK_TOGGLED, MainFrame::OnLockToggled)
    EVT_COMMAND(wxID_ANY, wxEVT_NAVIGATION_BUTTON, MainFrame::OnNavigate)
    EVT_COMMAND_RANGE(ControlId::kRadioOptionsFirst, ControlId::kRadioOptionsLast, wxEVT_RADIOBUTTON,
                      MainFrame::OnOption)
    EVT_UPDATE_UI_RANGE(kFirstCommand, kLastCommand, MainFrame::OnUpdateMenu)
    EVT_COMMAND_RANGE(ControlId::kImageButtonsFirst, ControlId::kImageButtonsLast, wxEVT_BUTTON,
                      MainFrame::OnImageButton)
    // Before the range of button options: the details button opens a palette, it sets nothing.
    EVT_BUTTON(PaletteId::kMarksDetailsButton, MainFrame::OnMarksDetailsButton)
    EVT_COMMAND_RANGE(ControlId::kButtonOptionsFirst, ControlId::kButtonOptionsLast, wxEVT_BUTTON,
                      MainFrame::OnButtonOption)
    EVT_COMMAND_RANGE(ControlId::kCheckOptionsFirst, ControlId::kCheckOptionsLast, wxEVT_CHECKBOX, MainFrame::OnOption)
    EVT_CHECKBOX(kAutoSpaceBox, MainFrame::OnAutoSpace)
    EVT_MENU(kZoomIn, MainFrame::OnZoomIn)
    EVT_MENU(kZoomOut, MainFrame::OnZoomOut)
    EVT_MENU(kZoomFit, MainFrame::OnZoomFit)
    EVT_MENU(kAbout, MainFrame::OnAbout)
    EVT_MAXIMIZE(MainFrame::OnMaximize)
    EVT_ERASE_BACKGROUND(MainFrame::OnEraseBackground)
    EVT_TIMER(kCommandTimer, MainFrame::OnCommandTimer)
wxEND_EVENT_TABLE()

// A value typed into a field or an in-place editor is taken when the keyboard leaves it. The
// menus, their keys and the tool bar leave the keyboard where it is, and a command that reads
// or replaces the job would go on without what the field shows: every command takes it first,
// and a value the field refuses (with its own box, or by showing the job's value again) stops
// the command.
bool MainFrame::TryBefore(wxEvent& event)
{
    // Tool bar clicks arrive as the same event type as menu choices and shortcuts, so one test
    // covers all three. Returning true marks the event as handled, and the event table never sees
    // it.
    if (event.GetEventType() == wxEVT_MENU && !TakeTypedValue())
        return true;
    return wxFrame::TryBefore(event);
}

// Returns false only when the field that has the keyboard refuses its value.
bool MainFrame::TakeTypedValue()
{
    // Open editors deliver first, so the focus below is looked up after they have closed.
    CloseEditors();
    // The window with the keyboard may be an inner child of the control that implements
    // TypedValue, so the parents are tried too, and the nearest match decides.
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
        if (auto* typed = dynamic_cast<TypedValue*>(window))
            return typed->TakeTypedValue();
        // The top-level window is itself tested before the walk stops; a field in a palette thus
        // never leads on to the frame that owns the palette.
        if (window->IsTopLevel())
            break;
    }
    // No focus, or a focus outside such fields, means there is nothing to take and the command may
    // run.
    return true;
}

void MainFrame::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Showing rulers changes the frame's own layout, so this command goes to the handler the ruler
    // tool uses and not to the controller.
    if (id == kRulers) {
        OnToggleRulers(event);
        return;
    }
    // The test relies on the host document ids forming one unbroken run from kAppendHostDocument
    // to kImportHostDocument. These commands carry the document's path as a string record in the
    // event.
    if (id >= kAppendHostDocument && id <= kImportHostDocument)
        event.SetClientObject(new wxStringClientData(HostBridge::GetHostDocumentPath()));
    m_controller->ExecuteCommand(event);
}

void MainFrame::OnOption(wxCommandEvent& event)
{
    // Called before the early return, so later handlers get the event whether or not a controller
    // exists.
    event.Skip();
    if (!m_controller)
        return;
    // The fit tool only frames the sheet: nothing to undo.
    const int id = event.GetId();
    // Any nonzero state is stored as 1. The last argument asks for an undo step: a ticked check
    // box with GetInt 1 gives value 1 and true, the fit option gives its state and false.
    m_controller->SetJobSetting(id, event.GetInt() != 0 ? 1 : 0, id != ControlId::kZoomToFit);
}

void MainFrame::OnButtonOption(wxCommandEvent& event)
{
    event.Skip();
    // A push button has no state of its own, so its value is the constant 1.
    if (m_controller)
        m_controller->SetJobSetting(event.GetId(), 1, true);
}

void MainFrame::OnImageButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    // The state is read from the panel, not from the event. The search by id covers all the
    // program's windows, so a panel in a palette is found as well as one in the frame.
    auto* panel = dynamic_cast<wxImagePanel*>(wxWindow::FindWindowById(id));
    if (!m_controller || !panel)
        return;
    m_controller->SetJobSetting(id, panel->IsChecked() ? 1 : 0, true);
}

void MainFrame::OnAutoSpace(wxCommandEvent& event)
{
    // This box goes to a controller call of its own instead of SetJobSetting, and the event ends
    // here because Skip is not called.
    if (m_controller)
        m_controller->AutoSpace(event.GetInt() != 0);
}

void MainFrame::OnLockToggled(wxCommandEvent& event)
{
    if (auto* lock = RecordOf<FlagPairData>(event); lock && m_controller)
        m_controller->SetLockOption(event.GetId(), *lock, true);
}

void MainFrame::OnRadioPanelChanged(wxCommandEvent& event)
{
    if (auto* selection = RecordOf<SelectionChangedData>(event); selection && m_controller)
        m_controller->SetRadioOption(event.GetId(), *selection, true);
}

void MainFrame::OnValueChanged(wxCommandEvent& event)
{
    if (auto* data = RecordOf<ValueChangedData>(event); data && m_controller)
        m_controller->SetNumericOption(event.GetId(), *data, true);
}

void MainFrame::OnPopupValue(wxCommandEvent& event)
{
    // The controller gets the record alone, without the event's id, unlike the other value
    // handlers.
    if (auto* data = RecordOf<DialogEventData>(event); data && m_controller)
        m_controller->ApplyPopupEdit(*data, true);
}

void MainFrame::OnControlStateQuery(wxCommandEvent& event)
{
    // A question about a control, not a change of the job: the call has no undo argument.
    if (auto* answer = RecordOf<SelectionChangedData>(event); answer && m_controller)
        m_controller->QueryControlState(event.GetId(), *answer);
}

void MainFrame::OnLabelClick(wxCommandEvent& event)
{
    if (m_controller)
        m_controller->ExecuteImpoCommand(event.GetId(), true);
}

void MainFrame::OnNavigate(wxCommandEvent& event)
{
    // Serves the menu ids 4114 to 4119 as well as the navigation buttons' own event; the id alone
    // tells the controller which sheet is meant.
    if (m_controller)
        m_controller->GoToSheet(event.GetId());
}

// Moving to a typed sheet is not a change of the job.
void MainFrame::OnNavigationCommand(wxCommandEvent& event)
{
    if (m_controller)
        m_controller->ExecuteImpoCommand(event.GetId(), false);
}

void MainFrame::OnEditorOpened(wxCommandEvent&)
{
    // Setting a table replaces the previous one entirely, so the main shortcuts are out of force
    // until OnEditorClosed puts them back. The two handlers must stay a pair.
    if (m_controller)
        SetAcceleratorTable(m_controller->GetPaletteAccelerators());
}

void MainFrame::OnEditorClosed(wxCommandEvent&)
{
    if (m_controller)
        SetAcceleratorTable(m_controller->GetMainAccelerators());
}

void MainFrame::OnToolChoice(wxCommandEvent& event)
{
    // A tool that is being released does not choose a mode; only the one that ends up pressed
    // does.
    if (!event.IsChecked())
        return;
    switch (event.GetId()) {
    case kToolSelect: m_toolState->Choose(ToolState::kSelect); break;
    case kToolZoom: m_toolState->Choose(ToolState::kZoomIn); break;
    case kToolPan: m_toolState->Choose(ToolState::kPan); break;
    default: break;
    }
    // The cursor is updated after the choice so that it can follow the new tool.
    m_canvas->UpdateCursor();
}

void MainFrame::OnToggleRulers(wxCommandEvent& event)
{
    // The canvas does not repaint between Freeze and Thaw, which hides the steps between showing
    // the rulers and the new layout. Each Freeze needs its Thaw, so no return may come between
    // them.
    m_canvas->Freeze();
    ShowRulers(event.IsChecked());
    Layout();
    m_canvas->Thaw();
}

// The row and column handlers each serve two ids, a tool and an item of the Edit menu, so both
// ways run the same edit.
void MainFrame::OnDuplicateRow(wxCommandEvent&)
{
    m_controller->EditPositions(wxImpoController::PositionEdit::kDuplicateRow);
}

void MainFrame::OnDuplicateColumn(wxCommandEvent&)
{
    m_controller->EditPositions(wxImpoController::PositionEdit::kDuplicateColumn);
}

void MainFrame::OnDeleteRow(wxCommandEvent&)
{
    m_controller->EditPositions(wxImpoController::PositionEdit::kDeleteRow);
}

void MainFrame::OnDeleteColumn(wxCommandEvent&)
{
    m_controller->EditPositions(wxImpoController::PositionEdit::kDeleteColumn);
}

void MainFrame::OnDeletePage(wxCommandEvent&)
{
    m_controller->EditPositions(wxImpoController::PositionEdit::kDeletePage);
}

// Shift turns the other way.
void MainFrame::OnRotate(wxCommandEvent&)
{
    // A command event carries no modifier keys, so Shift is read from the keyboard when the
    // command runs.
    m_controller->EditPositions(wxGetKeyState(WXK_SHIFT) ? wxImpoController::PositionEdit::kRotateBack
                                                         : wxImpoController::PositionEdit::kRotateClockwise);
}

void MainFrame::OnGenerate(wxCommandEvent&)
{
    m_controller->Generate();
}

void MainFrame::PopupAtMouse(wxMenu& menu)
{
    // The mouse position is in screen coordinates and PopupMenu wants client ones: with the client
    // area starting at (200, 100), a mouse at (500, 300) gives (300, 200). The call returns after
    // the menu closes, and the caller still owns the menu.
    PopupMenu(&menu, ScreenToClient(wxGetMousePosition()));
}

void MainFrame::OnImportTool(wxCommandEvent&)
{
    std::unique_ptr<wxMenu> menu = BuildImportToolMenu();
    if (menu) {
        PopupAtMouse(*menu);
        return;
    }
    // Without a menu there is only one import to offer, so its command is made here and handed
    // straight to the controller. It does not pass TryBefore, but the tool's own event already
    // has.
    wxCommandEvent import(wxEVT_MENU, kImportPdf);
    m_controller->ExecuteCommand(import);
}

void MainFrame::OnRecentTool(wxCommandEvent& event)
{
    // Any id other than kToolRecentJobs means the templates. A list without a menu opens nothing.
    wxMenu* menu = event.GetId() == kToolRecentJobs ? m_recentJobs.get() : m_recentTemplates.get();
    if (menu)
        PopupAtMouse(*menu);
}

void MainFrame::OnRecentFile(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Each list is counted from zero: kFirstHistoryEntry + 2 opens job 2, and kFirstTemplateEntry
    // opens template 0. The flag tells the controller which list the index belongs to.
    if (id <= kLastJobEntry)
        m_controller->OpenJob(id - kFirstHistoryEntry, true);
    else
        m_controller->OpenJob(id - kFirstTemplateEntry, false);
}

void MainFrame::OnHelp(wxCommandEvent& event)
{
    event.Skip();
    // Loading comes first because it decides what follows: an empty m_helpBook afterwards means
    // there is no book to show.
    LoadHelpBook();
    if (m_helpBook.empty()) {
        // A book that was found but could not be read has its own message, with its name put in
        // place of %s. The cause, when known, follows on a new line.
        wxString text = LangText(m_unreadableHelpBook.empty() ? "MSG/NOHELP" : "MSG/HELPUNREADABLE");
        text.Replace("%s", m_unreadableHelpBook);
        if (!m_helpBookCause.empty())
            text << "\n" << m_helpBookCause;
        wxMsgDialog dialog(this, kMessageNoHelp, false, kAnswerOk, text, LangText("MSG/ERROR"));
        dialog.ShowModal();
        return;
    }
    m_help->DisplayContents();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    auto* dialog = new wxAboutDialog(this);
    dialog->FillTexts();
    // The dialog is shown only if the host bridge accepts the busy state, and LeaveBusy answers
    // only a successful EnterBusy. The dialog is destroyed either way.
    if (HostBridge::EnterBusy()) {
        dialog->ShowModal();
        HostBridge::LeaveBusy();
    }
    dialog->Destroy();
}

void MainFrame::OnQuit(wxCommandEvent&)
{
    // False leaves OnClose free to refuse, so quitting from the menu follows the same path as
    // closing the window.
    Close(false);
}

void MainFrame::OnSelectAll(wxCommandEvent& event)
{
    // One handler serves both keys: true selects all positions, false clears the selection.
    m_controller->SelectAllPositions(event.GetId() == kSelectAllKey);
}

void MainFrame::OnUndo(wxCommandEvent&)
{
    m_controller->Undo();
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    m_controller->Redo();
}

void MainFrame::OnFocusCanvas(wxCommandEvent&)
{
    m_canvas->SetFocus();
}

// An editor open on the canvas or a ruler delivers its value before the view changes.
void MainFrame::CloseEditors()
{
    // Commands pass through here from TryBefore, so the canvas is tested before use.
    if (m_canvas)
        m_canvas->ClosePopupEditor();
    // The editor is looked up by id across all windows and asked to close through its close event,
    // not deleted from outside. If none is open, nothing happens.
    if (auto* editor = dynamic_cast<wxTextCtrl*>(FindWindowById(kPopupEditor)))
        editor->Close(false);
}

void MainFrame::ZoomAtCentre(bool in)
{
    CloseEditors();
    // The middle of the visible area stays the reference point; halves are cut to whole pixels, so
    // 801 by 600 gives (400, 300).
    const wxSize client = m_canvas->GetClientSize();
    m_controller->ZoomViewAt(*m_canvas, client.x / 2, client.y / 2, in);
    // The whole frame is repainted, not just the canvas.
    Refresh();
}

void MainFrame::OnZoomIn(wxCommandEvent&)
{
    ZoomAtCentre(true);
}

void MainFrame::OnZoomOut(wxCommandEvent&)
{
    ZoomAtCentre(false);
}

void MainFrame::OnZoomFit(wxCommandEvent& event)
{
    CloseEditors();
    // Sent as a pressed button with value 1, but without an undo step, since only the view
    // changes.
    m_controller->SetJobSetting(ControlId::kZoomToFitButton, 1, false);
    event.Skip();
}
