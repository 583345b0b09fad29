// The main window's construction, start-up, layout upkeep and shut-down.
#include "mainwindow/mainframe.h"

#include <algorithm>
#include <utility>
#include <tuple>

#include <wx/animate.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/gbsizer.h>
#include <wx/html/helpctrl.h>
#include <wx/iconbndl.h>
#include <wx/imaggif.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/fileerrortext.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "app/settingsnotes.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "mainwindow/helpcontroller.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/mainwindowimages.h"
#include "mainwindow/navigationpanel.h"
#include "mainwindow/plocha.h"
#include "mainwindow/rulerpanel.h"
#include "mainwindow/toolstate.h"
#include "widgets/controlstatequery.h"
#include "widgets/dialogeventdata.h"
#include "widgets/displayfit.h"
#include "widgets/dockminiframe.h"
#include "widgets/gpanel.h"
#include "widgets/lockpanel.h"
#include "widgets/imagelookup.h"
#include "widgets/imagepanel.h"
#include "widgets/msgdialog.h"
#include "widgets/panelanimationtimer.h"
#include "widgets/paletteframe.h"
#include "widgets/rbpanel.h"
#include "widgets/spintext.h"
#include "widgets/textfieldkeys.h"
#include "widgets/tooltipclicks.h"
#include "widgets/waitdialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

using namespace MainWindowId;

namespace {

// The book is a zip archive, which the help controller reads through the file system's zip
// handler; the toolkit registers none by itself. The file system owns the handler.
bool AddHelpBook(wxHtmlHelpController& help, const wxString& book)
{
    if (!wxFileSystem::HasHandlerForPath(wxFileSystem::FileNameToURL(wxFileName(book)) + "#zip:"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
    wxLogNull quiet;
    return help.AddBook(wxFileName(book));
}

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kToolTipDelayMs = 100;
// Numeric fields that show the job's length unit, and those that show the line-width unit.
constexpr int kFirstLengthField = ControlId::kNumericFieldsFirst;
constexpr int kLastLengthField = 3920;
constexpr int kFirstWidthField = 3922;
constexpr int kLastWidthField = 3929;

} // namespace

MainFrame::MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"), m_programPath(programPath),
      m_commandTimer(this, kCommandTimerId),
      m_notesTimer(this)
{
    wxPaletteFrame::SetSuspendLayout(true);
    HostBridge::SetClosing(false);
    // From here on the model's questions reach the user through the message box.
    UseMessageBoxForUserQueries();
    m_controller = std::make_unique<wxImpoController>(programPath, this, this);
    m_controller->SetFrameOpen(true);
    m_controller->EnableImpoSwitch(false);

    m_startupDialog = new WaitDialog(wxID_ANY, LangText("MSG/INIT"), LangText("MSG/INITTITLE"));
    // Without a window manager a window with no place of its own opens at the screen's corner.
    m_startupDialog->CentreOnScreen();
    m_startupDialog->Show();
    m_startupDialog->Raise();
    m_startupDialog->SetMessage(LangText("MSG/INIT"));

    m_recentJobs = std::make_unique<wxMenu>();
    m_controller->AttachFileHistoryMenu(m_recentJobs.get(), true);
    m_recentTemplates = std::make_unique<wxMenu>();
    m_controller->AttachFileHistoryMenu(m_recentTemplates.get(), false);

    CreateControls();
    // The window has its place now: the wait stands in the middle of it.
    const wxRect place = GetRect();
    m_startupDialog->Move(place.GetPosition() + (place.GetSize() - m_startupDialog->GetSize()) / 2);

    AddMainWindowImages();
    const wxImage icon = LookupImage("main32");
    wxIconBundle icons;
    for (int side : {16, 32}) {
        wxIcon sized;
        sized.CopyFromBitmap(wxBitmap(icon.Scale(side, side, wxIMAGE_QUALITY_HIGH)));
        icons.AddIcon(sized);
    }
    SetIcons(icons);
}

MainFrame::~MainFrame()
{
    m_commandTimer.Stop();
    m_notesTimer.Stop();
    if (m_canvas) {
        m_canvas->SuspendFit();
        // The canvas goes with the children, after the tool state.
        m_canvas->SetToolState(nullptr);
    }
    if (m_animationTimer)
        m_animationTimer->Stop();
    if (m_startupDialog)
        m_startupDialog->Destroy();
    wxPaletteFrame::SaveLayout();
    wxPaletteFrame::HideAll();
    // The palettes go while the windows they dock into and the controller are still there.
    DestroyPalettes();

    // The size the user chose, not what the palettes of this run widened it to.
    m_controller->SetWindowPlacement("main", wxRect(m_geometry.GetPosition(), m_userSize), 0, IsMaximized() ? 0 : 1,
                                     m_controller->IsPreviewOn() ? 1 : 0);
    m_controller->SaveLastJob();
    m_animationTimer.reset();

    DetachHistoryMenus();
    m_controller->DetachFileHistoryMenu(m_recentTemplates.get(), false);
    m_controller->DetachFileHistoryMenu(m_recentJobs.get(), true);
    PopEventHandler();
    m_controller->SetFrameOpen(false);
    DisplayLossKeeper::Uninstall(this);
    // Its destructor writes the settings.
    m_controller.reset();
    m_recentTemplates.reset();
    m_recentJobs.reset();

    HostBridge::SetClosing(true);
    HostBridge::RequestShutdown();

    if (m_help)
        m_help->Quit();
    if (wxHelpProvider::Get() == m_helpProvider.get())
        wxHelpProvider::Set(nullptr);
    m_helpProvider.reset();
    m_help.reset();
    m_toolState.reset();
}

void MainFrame::CreateControls()
{
    CreateHelp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    PlaceFrame();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    m_animationTimer = std::make_unique<PanelAnimationTimer>(this, kAnimationTimer);
    Bind(wxEVT_TIMER, &wxPaletteFrame::OnAnimationTimer, kAnimationTimer);
    Bind(wxEVT_TIMER, &MainFrame::OnNotesTimer, this, m_notesTimer.GetId());
    Bind(wxEVT_DISPLAY_CHANGED, [this](wxDisplayChangedEvent& event) {
        m_workArea = wxRect();
        event.Skip();
    });
    m_toolState = std::make_unique<ToolState>();
    CreateWorkArea();

    m_dockMiniFrame = new wxDockMiniFrame(this, wxID_ANY);
    // From here on the palettes, then the boxes, stay above this window whenever it is raised.
    wxPaletteFrame::SetGlobals(m_leftColumn, m_strip, m_dockMiniFrame, this, m_secondTopRow, m_firstTopRow,
                               m_animationTimer.get());
    wxPaletteFrame::SetWindowIds({{ControlId::kOneSided, ControlId::kTwoSided},
                                  {ControlId::kKindNup, ControlId::kKindBooklet, ControlId::kKindCutStack},
                                  ControlId::kSheetNumberField});
    BoundLeftColumn();

    m_controller->BuildAcceleratorTables();
    SetAcceleratorTable(m_controller->GetMainAccelerators());
    m_navigation->SetAcceleratorTable(m_controller->GetPaletteAccelerators());
    KeepTextKeysInFields(*this);

    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "statusBar");
    CreateMenuBar();
    CreateFirstToolBars();

    SetTitle(kProductTitle);
    ShowRulers(false);
    m_controller->AttachCanvas(m_canvas);
    m_controller->SetToolTips(m_controller->GetToolTips());
    LetClicksThroughToolTips();
    // The controller's events travel on from it to this window.
    PushEventHandler(m_controller.get());
}

// The help book of the language, else the English one; F1 tells the user when there is none,
// and a book that cannot be read counts as none.
void MainFrame::CreateHelp()
{
    // The help opens over the canvas, where it hides neither the menu bar nor the palettes' tops.
    m_help = std::make_unique<HelpController>(
        this, [this] { return m_canvas ? m_canvas->GetScreenRect() : GetScreenRect(); });
    // A folder or a pipe in a book's place is named with what it is, not taken for no book.
    for (const wxString& book : {m_programPath + "Trovane" + m_controller->GetLanguage() + ".htb",
                                 m_programPath + "TrovaneEN.htb"}) {
        if (wxFileName::FileExists(book)) {
            m_helpBook = book;
            m_unreadableHelpBook.clear();
            m_helpBookCause.clear();
            break;
        }
        if (m_unreadableHelpBook.empty() && wxFileName::Exists(book)) {
            m_unreadableHelpBook = book;
            m_helpBookCause = NotAFileCause(book);
        }
    }
    m_helpProvider = std::make_unique<wxHelpControllerHelpProvider>(m_help.get());
    wxHelpProvider::Set(m_helpProvider.get());
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(kToolTipDelayMs);
}

// A book that cannot be read counts as none.
void MainFrame::LoadHelpBook()
{
    if (std::exchange(m_helpBookRead, true) || m_helpBook.empty())
        return;
    if (!AddHelpBook(*m_help, m_helpBook))
        m_unreadableHelpBook = std::exchange(m_helpBook, wxString());
}

void MainFrame::PlaceFrame()
{
    const wxSize screen = wxGetDisplaySize();
    m_geometry = wxRect((screen.x - kDefaultWidth) / 2, (screen.y - kDefaultHeight) / 2, kDefaultWidth, kDefaultHeight);
    wxRect stored;
    int unused = 0, notMaximised = 1, previews = 0;
    m_userSize = m_geometry.GetSize();
    if (!m_controller->GetWindowPlacement("main", stored, unused, notMaximised, previews)) {
        m_placedByDefault = true;
        SetSize(m_geometry);
        return;
    }
    m_controller->SetPreviewOn(previews != 0);
    // Saved on another monitor, a larger screen or by an old file: wholly onto this display.
    m_geometry = FitOntoDisplay(stored);
    m_userSize = m_geometry.GetSize();
    if (notMaximised != 0) {
        SetSize(m_geometry);
        return;
    }
    Maximize(true);
    // A frame maximised over the whole screen brings no rectangle worth restoring.
    if (m_geometry.width != screen.x && m_geometry.height != screen.y)
        SetSize(m_geometry);
}

wxPanel* MainFrame::CreatePlaceholder(wxWindowID id, const wxSize& size, const wxString& name)
{
    auto* panel = new wxPanel(this, id, wxDefaultPosition, size, wxBORDER_NONE, name);
    panel->Disable();
    return panel;
}

void MainFrame::CreateWorkArea()
{
    m_canvas = new wxPlocha(this, kCanvas, wxPoint(5, 100), wxSize(500, 500), m_controller.get(), m_toolState.get());
    m_canvas->SetMinSize(wxSize(400, 300));
    m_controller->AttachCanvas(m_canvas);

    m_sizer = new wxGridBagSizer(0, 0);
    SetSizer(m_sizer);
    m_firstTopRow = CreatePlaceholder(wxID_ANY, wxSize(100, 20), "panel");
    // The docked toolbars' panels move into this row, and on this toolkit a disabled parent
    // keeps every click from its children: the tools would never act. The row itself takes
    // no keyboard, which the window would hand it on activation instead of to the canvas.
    m_firstTopRow->Enable();
    m_firstTopRow->SetCanFocus(false);
    m_sizer->Add(m_firstTopRow, wxGBPosition(0, 0), wxGBSpan(1, 2), wxEXPAND | wxALIGN_LEFT);
    m_secondTopRow = CreatePlaceholder(kSecondTopRow, wxSize(100, 20), "panel");
    m_sizer->Add(m_secondTopRow, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND | wxALIGN_LEFT);
    m_leftColumn = CreatePlaceholder(kLeftColumn, wxSize(10, 0), "LPanel");
    // With the toolkit here, a bottom alignment would keep the column from growing downwards.
    m_sizer->Add(m_leftColumn, wxGBPosition(2, 0), wxGBSpan(4, 1), wxEXPAND);
    m_strip = CreatePlaceholder(kStrip, wxSize(0, 40), "panel");
    m_sizer->Add(m_strip, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND | wxALIGN_LEFT);

    m_navigation = new NavigationPanel(this, kNavigationBar, m_programPath,
                                       m_canvas->GetSize().x - m_canvas->GetClientSize().x);
    m_canvas->SetNavigation(m_navigation);

    m_rulerGrid = new wxFlexGridSizer(2, 2, 0, 0);
    m_rulerGrid->AddGrowableCol(1);
    m_rulerGrid->AddGrowableRow(1);
    m_rulerCorner = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(kRulerSize, kRulerSize), wxBORDER_NONE);
    m_horizontalRuler = new wxRulerPanel(this, kHorizontalRuler, true, m_controller.get());
    m_verticalRuler = new wxRulerPanel(this, kVerticalRuler, false, m_controller.get());
    m_rulerGrid->Add(m_rulerCorner, 0, wxEXPAND);
    m_rulerGrid->Add(m_horizontalRuler, 0, wxEXPAND);
    m_rulerGrid->Add(m_verticalRuler, 0, wxEXPAND);
    m_rulerGrid->Add(m_canvas, 1, wxEXPAND);
    m_sizer->Add(m_rulerGrid, wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND);
    m_sizer->Add(m_navigation, wxGBPosition(4, 1), wxGBSpan(1, 1), wxEXPAND);
    m_sizer->AddGrowableCol(1);
    m_sizer->AddGrowableRow(3);
    m_sizer->Layout();

    // Pages through a left column that holds more palettes than the display has room for.
    m_columnUp = new wxBitmapButton(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_GO_UP, wxART_BUTTON));
    m_columnDown = new wxBitmapButton(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_BUTTON));
    for (wxBitmapButton* button : {m_columnUp, m_columnDown}) {
        button->Hide();
        button->Bind(wxEVT_BUTTON, [button, this](wxCommandEvent&) {
            wxPaletteFrame::PageLeftColumn(button == m_columnDown);
            PlaceColumnPager();
        });
    }
}

void MainFrame::ShowRulers(bool shown)
{
    m_rulerGrid->Show(m_rulerCorner, shown);
    m_rulerGrid->Show(m_horizontalRuler, shown);
    m_rulerGrid->Show(m_verticalRuler, shown);
    m_controller->SetRulersShown(shown);
}

bool MainFrame::AreRulersShown() const
{
    return m_controller->AreRulersShown();
}

void MainFrame::LoadState()
{
    wxPaletteFrame::SetNoAnimation(true);
    m_controller->PrepareStartJob();
    m_stateNotLoaded = false;
    const bool saved = m_controller->OpenLastJob();
    RestorePanels();
    m_controller->AfterJobLoaded();
    m_controller->RestartUndo(saved);
    m_controller->EndInitialLayout();
    // From here on the job in hand is the one to keep, not the last job not yet read.
    DisplayLossKeeper::Install(this);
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
    wxPaletteFrame::SetSuspendLayout(false);
    m_controller->EnableImpoSwitch(true);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    m_controller->ShowStartJob();
    wxPaletteFrame::ShowAll();
    wxPaletteFrame::SetNoAnimation(false);
    // The window's keys (its accelerators) reach it only while the keyboard is inside it; the
    // window that has the display's keyboard gives it to its canvas.
    if (m_canvas && IsActive())
        m_canvas->SetFocus();
    // What was done with damaged settings files is told once the window stands, and whenever
    // a palette reads one later.
    m_notesTimer.Start(kNotesCheckMilliseconds);
}

void MainFrame::OnNotesTimer(wxTimerEvent&)
{
    if (HasSettingsNotes())
        ShowSettingsNotes(this);
}

void MainFrame::DestroyPalettes()
{
    for (int type = 0; type < kDockTypeCount; ++type) {
        while (!wxPaletteFrame::GetDockList(type).empty())
            delete wxPaletteFrame::GetDockList(type).front();
    }
    wxPaletteFrame::SetGlobals(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void MainFrame::ForceNotebookLayout()
{
    wxWindow* notebook = FindWindowById(kNotebook);
    if (!notebook)
        return;
    const wxSize size = notebook->GetSize();
    notebook->SetSize(size.x - 1, size.y);
    notebook->SetSize(size);
}

// The user closes the window: the question may be cancelled, and a failed save keeps the job.
void MainFrame::OnClose(wxCloseEvent& event)
{
    // A value the field refuses keeps the window, as it stops a command.
    if (m_controller && !m_workStopped && !TakeTypedValue() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Asked once: a second close on the way (another window's Alt+F4, the host's unload) finds
    // the question answered and the frame already going.
    if (!m_controller || m_workStopped || m_controller->AskSaveChanges(true)) {
        m_workStopped = true;
        StopWork();
        event.Skip(); // the default handler destroys the frame
        return;
    }
    if (event.CanVeto())
        event.Veto();
}

void MainFrame::StopBackgroundWork()
{
    if (!m_workStopped) {
        m_workStopped = true;
        // The session ends whatever the field says: what it takes is saved and kept.
        TakeTypedValue();
        m_controller->QuerySaveOnExit();
    }
    StopWork();
}

void MainFrame::StopWork()
{
    HostBridge::Shutdown();
    m_controller->WaitForCheck();
    if (auto* animation = dynamic_cast<wxAnimationCtrl*>(FindWindowById(kBusyAnimation))) {
        if (animation->IsPlaying())
            animation->Stop();
    }
}

DisplayLossKeeper::Kept MainFrame::KeepWithoutDisplay(bool hostAtRest)
{
    using LastJobKept = wxImpoController::LastJobKept;
    // Only a job at rest takes it: the host may be filling the job, or the display went
    // half-way through an edit.
    if (hostAtRest && !m_controller->IsEditUnderWay())
        TakeTypedValue();
    const LastJobKept kept = m_controller->KeepLastJob(hostAtRest);
    m_controller->SaveConfig();
    switch (kept) {
    case LastJobKept::kJobInHand:
        return Kept::kJobInHand;
    case LastJobKept::kLastStep:
        return Kept::kLastWholeJob;
    case LastJobKept::kNothing:
        break;
    }
    return Kept::kNothing;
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
    if (m_canvas)
        m_canvas->Refresh(true);
    wxPaletteFrame::RefreshJobPalettes();
}

void MainFrame::RefreshCheckPalette()
{
    if (wxWindow* palette = FindWindowById(kCheckPalette))
        palette->Update();
}

void MainFrame::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxPaletteFrame::RefreshAll();
    if (m_horizontalRuler) {
        m_horizontalRuler->Refresh();
        m_verticalRuler->Refresh();
        m_rulerCorner->Refresh();
    }
    wxFrame::Refresh(eraseBackground, rect);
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

// Message boxes and the controller's changes ask for every palette with the hint set.
void MainFrame::OnRefreshHint(wxCommandEvent& event)
{
    if (auto* hint = dynamic_cast<FlagPairData*>(event.GetClientObject()); hint && hint->IsChanged())
        wxPaletteFrame::RefreshAll();
    if (m_canvas)
        m_canvas->Refresh(true);
}

void MainFrame::OnMove(wxMoveEvent& event)
{
    if (!IsMaximized() && !IsIconized())
        m_geometry = wxRect(GetPosition(), GetSize());
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    event.Skip();
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    if (!IsMaximized() && !IsIconized()) {
        m_geometry = wxRect(GetPosition(), GetSize());
        // A size this window did not give itself is the user's.
        if (GetSize() != m_fittedSize)
            m_userSize = GetSize();
    }
    wxPaletteFrame::RelayoutAll(-1, DockFloating, m_startingUp, false);
    event.Skip();
}

void MainFrame::OnMaximize(wxMaximizeEvent& event)
{
    event.Skip();
}

// The width the canvas's column asks for: the navigation bar shares it, with its buttons
// centred. On a display too small for that the bar gives way down to its controls' width,
// so the column never pushes the canvas out of the window.
int MainFrame::WorkWidth() const
{
    return std::max(m_canvas->GetMinSize().x, m_navigation->GetCentredWidth());
}

wxRect MainFrame::WorkArea()
{
    if (GetPosition() != m_workAreaAt || m_workArea.IsEmpty()) {
        m_workAreaAt = GetPosition();
        m_workArea = wxDisplay(this).GetClientArea();
    }
    return m_workArea;
}

// What the work area leaves below the window's top: once the window stands with its palettes,
// palettes shown, hidden, docked or undocked never move it, so they take no more than that.
// Until then it is still being fitted around the palettes it opens with.
int MainFrame::RoomBelowTop()
{
    const wxRect area = WorkArea();
    if (!m_placeKept)
        return area.height;
    return std::max(area.GetBottom() + 1 - std::max(GetPosition().y, area.y), 1);
}

// The left column may take what the display leaves beside the canvas, no more; answers
// whether that changed.
bool MainFrame::BoundLeftColumn()
{
    const wxRect area = WorkArea();
    const int border = GetSize().x - GetClientSize().x;
    const int limit = std::max(area.width - border - WorkWidth(), 1);
    if (limit == wxPaletteFrame::GetLeftColumnLimit())
        return false;
    wxPaletteFrame::SetLeftColumnLimit(limit);
    return true;
}

// The frame is as large as the user made it, grown where the canvas, the palette areas and
// the bars need more, and never beyond the display's work area; when they need less again
// it goes back to the user's size.
void MainFrame::KeepLayout()
{
    if (!m_navigation || !m_canvas)
        return;
    wxPaletteFrame::RestoreFloating();
    if (IsIconized())
        return;
    if (BoundLeftColumn() && !m_startingUp)
        wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    const wxRect area = WorkArea();
    const wxSize border = GetSize() - GetClientSize();
    wxWindow* notebook = FindWindowById(kNotebook);
    const int topRows = m_firstTopRow->GetSize().y + m_secondTopRow->GetSize().y;
    const int ownHeight = m_canvas->GetMinSize().y + m_strip->GetSize().y + m_navigation->GetSize().y
                          + (notebook ? notebook->GetSize().y : 0) + border.y;
    const int width = WorkWidth() + m_leftColumn->GetSize().x + border.x;
    int height = ownHeight + topRows;
    // Taller rather than wider than the display: the palettes of the left column re-flow.
    height = std::max(height, topRows + wxPaletteFrame::GetLeftColumnHeightNeeded() + border.y);
    // The palettes take the room below the window's top and page through the rest; only the
    // window's own parts move it, when even they do not fit there.
    height = std::min(height, std::max(RoomBelowTop(), ownHeight));
    // Set again unchanged, the hints still make the toolkit lay the window out anew, which
    // wakes the idle time that brings it back here: the loop kept a processor busy.
    const wxSize minimum(std::min(width, area.width), std::min(height, area.height));
    if (minimum != GetMinSize())
        SetMinSize(minimum);
    // Read before any resize below, so that the next pass sees what the resize changed.
    const wxSize strip = m_strip->GetSize();
    const wxSize leftColumn = m_leftColumn->GetSize();
    if (!IsMaximized()) {
        wxSize wanted(std::min(std::max(m_userSize.x, width), area.width),
                      std::min(std::max(m_userSize.y, height), area.height));
        // Placed by a first start and fitted down to the display's bottom (short of it by
        // less than the pager's strip), the window takes the display's whole height as its
        // own while it is still being placed: the room above it would be lost to the palettes
        // opened later, which would page where they fitted. A place the user left is kept.
        if (m_placedByDefault && !m_placeKept
            && GetPosition().y + wanted.y + wxPaletteFrame::kColumnPagerHeight > area.GetBottom() + 1)
            wanted.y = m_userSize.y = area.height;
        if (wanted != GetSize())
            GrowOnScreen(wanted);
        else if (!m_startingUp && !wxPaletteFrame::IsAnimating() && !wxPaletteFrame::IsLayoutBusy()
                 && leftColumn.x == wxPaletteFrame::GetBandExtent(DockLeftColumn))
            m_placeKept = true;
    }
    PlaceColumnPager();
    if (m_stripSize == wxDefaultSize) {
        m_stripSize = strip;
        m_leftColumnSize = leftColumn;
        return;
    }
    // The palette areas changed size: the docked palettes follow.
    if ((strip == m_stripSize && leftColumn == m_leftColumnSize) || m_startingUp || wxPaletteFrame::IsLayoutSaved()
        || wxPaletteFrame::IsLayoutBusy() || wxPaletteFrame::IsAnimating())
        return;
    if (wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false)) {
        m_stripSize = strip;
        m_leftColumnSize = leftColumn;
    }
}

// Resized at its left edge while it fits; a frame that would reach past the display's edge
// moves back onto it.
void MainFrame::GrowOnScreen(const wxSize& size)
{
    const wxRect screen = WorkArea();
    wxPoint at = GetPosition();
    at.x = std::max(screen.GetLeft(), std::min(at.x, screen.GetRight() + 1 - size.x));
    at.y = std::max(screen.GetTop(), std::min(at.y, screen.GetBottom() + 1 - size.y));
    m_fittedSize = size;
    SetSize(wxRect(at, size));
}

// Shown at the bottom of the left column while it holds more palettes than it shows.
void MainFrame::PlaceColumnPager()
{
    bool above = false;
    bool below = false;
    wxPaletteFrame::GetLeftColumnPages(above, below);
    const bool paged = above || below;
    const wxRect column = m_leftColumn->GetRect();
    const int height = wxPaletteFrame::kColumnPagerHeight;
    const int half = std::max((column.width - 5) / 2, 1);
    const wxRect up(column.x + 3, column.GetBottom() + 1 - height, half, height);
    const wxRect down(up.GetRight() + 1, up.y, half, height);
    for (auto [button, rect, enabled] : {std::tuple(m_columnUp, up, above), std::tuple(m_columnDown, down, below)}) {
        if (!paged) {
            button->Hide();
            continue;
        }
        if (button->GetRect() != rect)
            button->SetSize(rect);
        button->Enable(enabled);
        button->Show();
    }
}

void MainFrame::OnCommandTimer(wxTimerEvent&)
{
    HostBridge::ReleaseHeldCommands();
}

void MainFrame::OnUpdateTitle(wxUpdateUIEvent& event)
{
    KeepLayout();
    UpdateTitle();
    UpdateWindowMenuPages();
    event.Skip();
}

// Palettes are frames of their own: the controls are looked for among all windows.
void MainFrame::SetControlState(int id, bool state)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        box->SetValue(state);
    else if (auto* button = dynamic_cast<wxRadioButton*>(window))
        button->SetValue(state);
    else if (auto* picture = dynamic_cast<wxImagePanel*>(window))
        picture->SetValue(state);
}

void MainFrame::SetControlChoice(int id, int choice)
{
    if (auto* panel = dynamic_cast<wxRBPanel*>(wxWindow::FindWindowById(id)))
        panel->SetSelection(choice);
}

void MainFrame::SetControlValue(int id, double value, bool valid)
{
    if (auto* field = dynamic_cast<SpinText*>(wxWindow::FindWindowById(id)))
        field->SetValue(value, valid);
}

void MainFrame::ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    const auto apply = [](int first, int last, LengthUnit unit) {
        for (int id = first; id <= last; ++id) {
            if (auto* field = dynamic_cast<SpinText*>(wxWindow::FindWindowById(id)))
                field->SetUnit(unit);
        }
    };
    apply(kFirstLengthField, kLastLengthField, lengthUnit);
    apply(kFirstWidthField, kLastWidthField, widthUnit);
    ApplyIllustrationUnit(lengthUnit);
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

// The marks details palette's groups, and the info palette's panels of lengths that share
// one value while locked.
void MainFrame::SetGroupLock(int id, bool locked, bool forced)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    if (auto* group = dynamic_cast<wxGPanel*>(window)) {
        group->SetLocked(locked);
        group->SetForcedLocked(forced);
        return;
    }
    if (auto* panel = dynamic_cast<wxLockPanel*>(window))
        panel->SetLocked(locked);
}

void MainFrame::UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                                   const wxString& stripPath, int fontSize, int fontStyle, int fontWeight)
{
    if (auto* palette = dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(PaletteId::kMarksDetailsPalette)))
        palette->UpdateMarksDetails(oneSided, infoText, faceName, stripPath, fontSize, fontStyle, fontWeight);
}

bool MainFrame::HasNewCanvasPreviews()
{
    return HostBridge::HasNewPreviews(kCanvas);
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
