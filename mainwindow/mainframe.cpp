#include "mainwindow/mainframe.h"

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "mainwindow/navigationpanel.h"
#include "mainwindow/rulerpanel.h"
#include "widgets/controlstatequery.h"
#include "widgets/dialogeventdata.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/lockbutton.h"
#include "widgets/msgdialog.h"
#include "widgets/popupeditor.h"
#include "widgets/rbpanel.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/valuechangeddata.h"
#include "widgets/waitdialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

namespace {

// Option controls of the palettes, menus and toolbars, by kind.
constexpr int kFirstRadioOption = 3696;
constexpr int kLastRadioOption = 3738;
constexpr int kFirstCheckOption = 3739;
constexpr int kLastCheckOption = 3797;
constexpr int kFirstImageButton = 3798;
constexpr int kLastImageButton = 3808;

// The record of one of the system's events, when it carries one of the expected type.
template <typename Record>
Record* RecordOf(const wxCommandEvent& event)
{
    return dynamic_cast<Record*>(event.GetClientObject());
}

} // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_COMMAND(ControlId::kZoomToFit, wxEVT_MENU, MainFrame::OnOption)
    EVT_COMMAND_RANGE(wxImpoController::kVeryFirstSheetId, wxImpoController::kVeryLastSheetId, wxEVT_MENU,
                      MainFrame::OnNavigate)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_CLOSED, MainFrame::OnEditorClosed)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_OPENED, MainFrame::OnEditorOpened)
    EVT_COMMAND(wxID_ANY, wxEVT_LABEL_CLICKED, MainFrame::OnLabelClick)
    EVT_COMMAND(wxID_ANY, wxEVT_NAVIGATION_COMMAND, MainFrame::OnNavigationCommand)
    EVT_COMMAND(wxID_ANY, wxEVT_RADIO_PANEL_CHANGED, MainFrame::OnRadioPanelChanged)
    EVT_COMMAND(wxID_ANY, wxEVT_VALUE_CHANGED, MainFrame::OnValueChanged)
    EVT_COMMAND(wxID_ANY, wxEVT_POPUP_VALUE, MainFrame::OnPopupValue)
    EVT_COMMAND(wxID_ANY, wxEVT_QUERY_CONTROL_STATE, MainFrame::OnControlStateQuery)
    EVT_COMMAND(wxID_ANY, wxEVT_LOCK_TOGGLED, MainFrame::OnLockToggled)
    EVT_COMMAND(wxID_ANY, wxEVT_NAVIGATION_BUTTON, MainFrame::OnNavigate)
    EVT_COMMAND_RANGE(kFirstRadioOption, kLastRadioOption, wxEVT_RADIOBUTTON, MainFrame::OnOption)
    EVT_COMMAND_RANGE(kFirstImageButton, kLastImageButton, wxEVT_BUTTON, MainFrame::OnImageButton)
    EVT_COMMAND_RANGE(kFirstCheckOption, kLastCheckOption, wxEVT_CHECKBOX, MainFrame::OnOption)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id,
                     const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), m_programPath(programPath),
      m_commandTimer(this, kCommandTimerId)
{
    SetTitle(kProductTitle);
    // From here on the model's questions reach the user through the message box.
    UseMessageBoxForUserQueries();
    m_startupDialog = new WaitDialog(wxID_ANY, LangText("MSG/INIT"), LangText("MSG/INITTITLE"));
    m_startupDialog->Show();
    m_controller = std::make_unique<wxImpoController>(programPath, this, this);
    HostBridge::SetClosing(false);
    // The controller's events travel on from it to this window.
    PushEventHandler(m_controller.get());
    m_controller->BuildAcceleratorTables();
    SetAcceleratorTable(m_controller->GetMainAccelerators());
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_REFRESH_HINT, &MainFrame::OnRefreshHint, this);
    Bind(wxEVT_TIMER, &MainFrame::OnCommandTimer, this, kCommandTimerId);
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateTitle, this, GetId());
}

MainFrame::~MainFrame()
{
    m_commandTimer.Stop();
    if (m_startupDialog)
        m_startupDialog->Destroy();
    PopEventHandler();
    m_controller.reset();
    HostBridge::SetClosing(true);
    HostBridge::RequestShutdown();
}

void MainFrame::LoadState()
{
    m_controller->PrepareStartJob();
    m_controller->ClearUndo();
    m_controller->PushUndo(wxString(), true);
    m_controller->EndInitialLayout();
    SetSize(FromDIP(wxSize(900, 650)));
    Centre();
    m_controller->SetWindowPlacement("main", GetRect(), 0, IsMaximized() ? 0 : 1, m_controller->IsPreviewOn() ? 1 : 0);
}

void MainFrame::DestroyStartupDialog()
{
    if (m_startupDialog)
        m_startupDialog->Destroy();
}

void MainFrame::StartCommandTimer(int milliseconds)
{
    m_commandTimer.Start(milliseconds, wxTIMER_ONE_SHOT);
}

void MainFrame::FinishStartup()
{
    Refresh();
}

void MainFrame::ForceNotebookLayout()
{
    Layout();
}

void MainFrame::StopBackgroundWork()
{
    m_controller->WaitForCheck();
    HostBridge::Shutdown();
}

bool MainFrame::JobUsesFile(const wxString& path) const
{
    return m_controller->JobUsesFile(path);
}

void MainFrame::OnThreadEvent(wxThreadEvent& event)
{
    if (HostBridge::IsStopped())
        return;
    HostBridge::SetDeferredCommandsSuspended(true);
    switch (event.GetInt()) {
    case kCommandShowError:
        HostBridge::ShowError(event.GetString());
        break;
    case kEventChooseColours:
        HostBridge::ChooseColours();
        break;
    case kEventPageChanged:
    case kEventDocumentChanged:
    case kEventDocumentClosed:
    case kEventDocumentModified:
        m_controller->HandleQueuedCommand(event.GetString(), event.GetInt());
        break;
    default:
        break;
    }
    HostBridge::SetDeferredCommandsSuspended(false);
    HostBridge::RunPendingWork();
}

void MainFrame::RefreshCanvas()
{
    Refresh();
}

void MainFrame::RefreshCheckPalette() {}

void MainFrame::RefreshViews()
{
    RefreshCanvas();
    m_controller->RefreshRulers();
}

void MainFrame::ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last)
{
    if (auto* bar = dynamic_cast<NavigationPanel*>(wxWindow::FindWindowById(ControlId::kSheetNumberField, this)))
        bar->SetPosition(sheet, sheetCount, total, first, last);
}

void MainFrame::RefreshRulers()
{
    for (int id : {wxRulerPanel::kHorizontalId, wxRulerPanel::kVerticalId}) {
        if (wxWindow* ruler = wxWindow::FindWindowById(id, this))
            ruler->Refresh();
    }
}

void MainFrame::ApplyPreviewState(bool on)
{
    if (auto* bar = dynamic_cast<NavigationPanel*>(wxWindow::FindWindowById(ControlId::kSheetNumberField, this)))
        bar->ShowBusyAnimation(on);
}

// Palettes are frames of their own: the controls are looked for among all windows.
void MainFrame::SetControlState(int id, bool state)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        box->SetValue(state);
    else if (auto* button = dynamic_cast<wxRadioButton*>(window))
        button->SetValue(state);
}

void MainFrame::EnableControl(int id, bool enabled)
{
    if (wxWindow* window = wxWindow::FindWindowById(id))
        window->Enable(enabled);
}

void MainFrame::ShowControl(int id, bool shown)
{
    if (wxWindow* window = wxWindow::FindWindowById(id))
        window->Show(shown);
}

bool MainFrame::IsCloseAfterExportRemembered()
{
    return HostBridge::IsCloseAfterExportRemembered();
}

void MainFrame::ResetGenerationState()
{
    HostBridge::ResetGenerationState();
}

void MainFrame::PrepareCloseAfterExport()
{
    HostBridge::PrepareCloseAfterExport();
}

void MainFrame::SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    ::SetCurrentUnits(lengthUnit, widthUnit);
}

void MainFrame::OnOption(wxCommandEvent& event)
{
    event.Skip();
    if (!m_controller)
        return;
    // The fit tool only frames the sheet: nothing to undo.
    const int id = event.GetId();
    m_controller->SetJobSetting(id, event.GetInt() != 0 ? 1 : 0, id != ControlId::kZoomToFit);
}

void MainFrame::OnImageButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    auto* panel = dynamic_cast<wxImagePanel*>(wxWindow::FindWindowById(id));
    if (!m_controller || !panel)
        return;
    m_controller->SetJobSetting(id, panel->IsChecked() ? 1 : 0, true);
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
    if (auto* data = RecordOf<DialogEventData>(event); data && m_controller)
        m_controller->ApplyPopupEdit(*data, true);
}

void MainFrame::OnControlStateQuery(wxCommandEvent& event)
{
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
    if (m_controller)
        SetAcceleratorTable(m_controller->GetPaletteAccelerators());
}

void MainFrame::OnEditorClosed(wxCommandEvent&)
{
    if (m_controller)
        SetAcceleratorTable(m_controller->GetMainAccelerators());
}

void MainFrame::OnRefreshHint(wxCommandEvent&)
{
    RefreshCanvas();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    m_controller->WaitForCheck();
    HostBridge::Shutdown();
    event.Skip(); // the default handler destroys the frame
}

void MainFrame::OnCommandTimer(wxTimerEvent&)
{
    HostBridge::ReleaseHeldCommands();
}

void MainFrame::OnUpdateTitle(wxUpdateUIEvent& event)
{
    HostBridge::RunPendingWork();
    m_controller->StartCheck();
    event.Skip();
}
