// The palettes and page windows of the main window: the Window and View menus that show and
// close them, the ones a job needs, the layout of the previous run, the quick mode's closing,
// the page entries of the Window menu, the preference dialogs and the impositions notebook.
#include <memory>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "dialogs/pagesframe.h"
#include "dialogs/prefdialog.h"
#include "dialogs/prefimpodialog.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "mainwindow/configtoolbar.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/nbmontaze.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "palettes/autofillframe.h"
#include "palettes/checkframe.h"
#include "palettes/grouppalette.h"
#include "palettes/infopalette.h"
#include "palettes/layoutpalette.h"
#include "palettes/marksdetailsframe.h"
#include "palettes/markspalette.h"
#include "palettes/palettetable.h"
#include "palettes/quickpalette.h"
#include "palettes/repeatpalette.h"
#include "palettes/scalepalette.h"
#include "palettes/sheetpalette.h"
#include "palettes/thicknesspalette.h"
#include "widgets/imagepanel.h"
#include "widgets/paletteframe.h"

using namespace MainWindowId;

namespace {

// The menu holds at most one entry per page group.
constexpr int kLastPagesEntry = kFirstPagesItem + PageSources::kMaxGroups - 1;

// A window by id that is not on its way out: a closed palette lives on until the next idle time.
wxWindow* FindLiveWindow(int id)
{
    // FindWindowById also returns a window that Destroy has only queued. Without the check below,
    // a palette closed in this very event would still count as open and its menu item would keep
    // its tick.
    wxWindow* window = wxWindow::FindWindowById(id);
    if (window && wxTheApp && wxTheApp->IsScheduledForDestruction(window))
        return nullptr;
    return window;
}

// A palette closed a moment ago goes at once, so that its id names the new one alone.
void DeleteClosedWindow(int id)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    // Nothing happens to a live window here: only one already queued for destruction is deleted
    // ahead of idle time. ShowPalette calls this just before it builds the replacement, since a
    // lookup by id could otherwise hit the dying window.
    if (window && wxTheApp && wxTheApp->IsScheduledForDestruction(window))
        delete window;
}

} // namespace

// ---- Builders ----

wxPaletteFrame* MainFrame::CreateSheetPalette()
{
    return BuildSheetPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateMarksPalette()
{
    return BuildMarksPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateRepeatPalette()
{
    return BuildRepeatPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateThicknessPalette()
{
    return BuildThicknessPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateGroupPalette()
{
    return BuildGroupPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateScalePalette()
{
    return BuildScalePalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateAutoFillPalette()
{
    return BuildAutoFillPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateCheckPalette()
{
    return BuildCheckPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateInfoPalette()
{
    return BuildInfoPalette(this, *m_controller);
}

// The marks palette's details button closes the details palette or builds it afresh.
void MainFrame::OnMarksDetailsButton(wxCommandEvent& /*event*/)
{
    ToggleMarksDetailsPalette(this, *m_controller);
}

wxPaletteFrame* MainFrame::CreateLayoutPalette()
{
    // The search for the two fields starts at the new palette, so a control elsewhere with the
    // same id is not bound. A field the palette lacks is skipped, and the focus rule then does not
    // apply to it.
    wxPaletteFrame* palette = BuildLayoutPalette(this, *m_controller);
    for (int id : {ControlId::kColumns, ControlId::kAutoLayout}) {
        if (wxWindow* control = wxWindow::FindWindowById(id, palette))
            control->Bind(wxEVT_KILL_FOCUS, &MainFrame::OnLayoutFieldFocusLost, this);
    }
    return palette;
}

wxPaletteFrame* MainFrame::CreateQuickPalette()
{
    return BuildQuickPalette(this, *m_controller);
}

wxNBmontaze* MainFrame::CreateImpoNotebook()
{
    // Switching between impositions is off while the notebook is filled and laid out, so that
    // pages selected during construction do not change the current imposition. The earlier state
    // is saved and put back, not simply set to true, because the caller may have turned switching
    // off itself.
    const bool switchEnabled = m_controller->IsImpoSwitchEnabled();
    m_controller->EnableImpoSwitch(false);
    auto* notebook = new wxNBmontaze(this, kNotebook, m_controller.get());
    notebook->SetAcceleratorTable(m_controller->GetPaletteAccelerators());
    // The notebook has a fixed place, row 5 and column 1. A grid bag sizer does not accept a
    // second item in an occupied cell, which is why OnJobChanged and OnNotebookRequest look for a
    // live notebook before they build one.
    m_sizer->Add(notebook, wxGBPosition(5, 1), wxGBSpan(1, 1), wxEXPAND);
    m_sizer->Layout();
    m_controller->EnableImpoSwitch(switchEnabled);
    return notebook;
}

wxNBmontaze* MainFrame::GetNotebook() const
{
    // The result is null when the notebook was never built or is being destroyed, so each caller
    // has to test it. A hidden notebook is still returned.
    return dynamic_cast<wxNBmontaze*>(FindLiveWindow(kNotebook));
}

// Turns a command id of the menus into a call of the matching builder. The result is a plain
// wxWindow because toolbars and the notebook come from here as well as palettes. ShowPalette takes
// null to mean that the command has no window, so a new palette needs a case here before its menu
// item can work.
wxWindow* MainFrame::BuildPalette(int commandId)
{
    switch (commandId) {
    case kWindowSize: return CreateSheetPalette();
    case kWindowMarks: return CreateMarksPalette();
    case kWindowRepeat: return CreateRepeatPalette();
    case kWindowThickness: return CreateThicknessPalette();
    case kWindowGroups: return CreateGroupPalette();
    case kWindowScale: return CreateScalePalette();
    case kWindowLayout: return CreateLayoutPalette();
    case kWindowQuick: return CreateQuickPalette();
    case kWindowMoreImpo: return CreateImpoNotebook();
    case kWindowAutoFill: return CreateAutoFillPalette();
    case kWindowCheck: return CreateCheckPalette();
    case kWindowInfo: return CreateInfoPalette();
    case kToolBarTools: return CreateToolsToolBar();
    case kToolBarMain: return CreateMainToolBar();
    case kToolBarFile: return CreateFileToolBar();
    default: return nullptr;
    }
}

// ---- Showing and closing ----

void MainFrame::ShowPalette(int commandId, bool show)
{
    // Menu commands and palette windows are numbered in parallel, a fixed offset apart.
    // RestorePanels subtracts the same offset to get back from a stored window id to the command.
    const int windowId = commandId + PaletteId::kWindowIdOffset;
    wxWindow* window = FindLiveWindow(windowId);
    // A palette paged out of the left column is open but out of sight: its ticked item shows it.
    if (auto* palette = dynamic_cast<wxPaletteFrame*>(window); !show && palette && palette->IsScrolledOut()) {
        wxPaletteFrame::RevealInLeftColumn(windowId);
        return;
    }
    if (!show) {
        if (window) {
            // Close(false) sends a close event that the window may veto, so it can still be open
            // after this call.
            window->Close(false);
            Refresh();
        }
        return;
    }
    if (!window) {
        // The closed predecessor has to go before the builder runs, while its id is still held by
        // a queued window.
        DeleteClosedWindow(windowId);
        if (!BuildPalette(commandId)) {
            // A command without a builder is remembered, and OnUpdatePaletteItem greys its item
            // from then on. Nothing in these methods takes it out of the set again. The two
            // placeholder commands are left out and so stay enabled.
            if (commandId != kWindowNone && commandId != kWindowSpare)
                m_unbuiltPalettes.insert(commandId);
            return;
        }
    } else if (window->Show()) {
        // Show returns true only if the window was hidden before, so an already visible one costs
        // no new layout.
        m_sizer->Layout();
    }
    // In a left column that pages through its palettes, the one asked for shows.
    wxPaletteFrame::RevealInLeftColumn(windowId);
    // The refresh comes last, when the window just built or shown exists and can be found by its
    // id.
    m_controller->RefreshAllViews();
}

void MainFrame::OnPaletteItem(wxCommandEvent& event)
{
    // wxWidgets flips a check item before it sends the event, so IsChecked is already the wanted
    // state: clicking a ticked item arrives here as false.
    ShowPalette(event.GetId(), event.IsChecked());
}

void MainFrame::OnUpdatePaletteItem(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // This item is left without any update, so neither its tick nor its enabled state is touched.
    if (id == kWindowFirst)
        return;
    if (m_unbuiltPalettes.count(id) != 0) {
        event.Enable(false);
        event.Check(false);
        return;
    }
    // The notebook can be hidden without being closed, so its tick follows visibility. The other
    // items below are ticked as long as their window exists, even when it is paged out of sight.
    if (id == kWindowMoreImpo) {
        const wxNBmontaze* notebook = GetNotebook();
        event.Check(notebook && notebook->IsShown());
        return;
    }
    event.Check(FindLiveWindow(id + PaletteId::kWindowIdOffset) != nullptr);
}

// ---- Page windows ----

void MainFrame::ShowPagesWindow(int commandId, bool show)
{
    Impo* impo = m_controller->GetCurrentImpo();
    if (!impo)
        return;
    // Each group keeps the id of its page window, and a value of 0 or less means that none is
    // recorded. A recorded id may belong to a window closed since, hence the search for a live
    // one.
    const int windowId = impo->GetPagesWindowId(commandId);
    wxWindow* window = windowId > 0 ? FindLiveWindow(windowId) : nullptr;
    if (!show) {
        if (window)
            window->Close(false);
        return;
    }
    if (window)
        return;
    // A group that no longer exists has no window to open.
    const int groupId = impo->GetGroupIdByNumber(commandId);
    if (groupId < 0)
        return;
    wxPagesFrame::Open(this, m_controller.get(), groupId);
}

void MainFrame::OnPagesItem(wxCommandEvent& event)
{
    ShowPagesWindow(event.GetId(), event.IsChecked());
}

wxString MainFrame::MakePagesTitle(int groupId) const
{
    // The letter stays empty when there is no current imposition, and the title is then the bare
    // text with a trailing space.
    wxString letter;
    if (const Impo* impo = m_controller->GetCurrentImpo())
        impo->GetGroupLetter(letter, groupId, false);
    return LangText("PAGES/TITLE") + " " + letter;
}

void MainFrame::UpdateWindowMenuPages()
{
    // Works in two passes. The first removes entries whose group is gone, or all of them in quick
    // mode or without an imposition. The second walks the groups in order and inserts, renames and
    // ticks. Removing first matters because the second pass counts menu positions and must not
    // count around dead entries.
    if (!m_windowMenu)
        return;
    const Impo* impo = m_controller->GetCurrentImpo();
    const bool quick = m_controller->GetJobMode() == JobMode::kQuick;
    for (int id = kFirstPagesItem; id <= kLastPagesEntry; ++id) {
        wxMenuItem* item = m_windowMenu->FindChildItem(id);
        if (item && (quick || !impo || impo->GetGroupIdByNumber(id) < 0))
            m_windowMenu->Destroy(item);
    }
    if (quick || !impo)
        return;
    // Counts only groups that exist, which keeps the entries at the top of the menu in group
    // order. With groups 0 and 3 listed and group 1 new, group 0 takes position 0, group 1 is
    // inserted at 1, and group 3 moves to 2.
    size_t position = 0;
    for (int groupId = 0; groupId < PageSources::kMaxGroups; ++groupId) {
        const int commandId = impo->GetGroupNumber(groupId);
        if (commandId == 0)
            continue;
        const wxString label = MakePagesTitle(groupId);
        wxMenuItem* item = m_windowMenu->FindChildItem(commandId);
        if (!item)
            item = m_windowMenu->InsertCheckItem(position, commandId, label, LangText("MNU/WINDOW/PAGES"));
        else if (item->GetItemLabel() != label)
            item->SetItemLabel(label);
        const int windowId = impo->GetPagesWindowId(commandId);
        const bool open = windowId > 0 && FindLiveWindow(windowId);
        item->Check(open);
        // The window was closed after its id was recorded. Setting the id to 0 makes the group
        // count as having no window from here on.
        if (windowId > 0 && !open)
            m_controller->SetPagesWindowId(0, groupId);
        ++position;
    }
}

// ---- The previous run's layout ----

void MainFrame::RestorePanels()
{
    std::unique_ptr<wxConfigBase> config = m_controller->OpenPaletteSettings();
    if (!config || !config->HasGroup("/panels"))
        return;
    config->SetPath("/panels");
    // The entries are collected first and acted on afterwards, so the enumeration and its path are
    // finished with before the first window opens.
    std::vector<std::pair<long, long>> entries;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie)) {
        long id = 0;
        long value = 0;
        // An entry whose name is not a whole number, or whose value cannot be read as one, is
        // skipped and the rest are still restored.
        if (name.ToLong(&id) && config->Read(name, &value))
            entries.emplace_back(id, value);
    }
    config->SetPath("/");
    for (const auto& [id, value] : entries) {
        // The sign of the value tells the two kinds of entry apart. With -1 the entry is a palette
        // and its name is the window id; with 2 it is the page window of group 2 and the name is
        // not used.
        if (value < 0) {
            ShowPalette(static_cast<int>(id) - PaletteId::kWindowIdOffset, true);
            continue;
        }
        // A group that is gone has command id 0, which no group has.
        const int commandId = m_controller->GetPageSources().GetGroupCommandId(static_cast<int>(value));
        if (commandId != 0)
            ShowPagesWindow(commandId, true);
    }
}

// ---- What the controller announces ----

void MainFrame::OnJobChanged(wxCommandEvent& event)
{
    // Skip comes before the early return, so other handlers get the event in either case.
    event.Skip();
    if (m_stateNotLoaded)
        return;
    if (!FindLiveWindow(PaletteId::kLayoutPalette))
        CreateLayoutPalette();
    if (!FindLiveWindow(PaletteId::kInfoPalette))
        CreateInfoPalette();
    if (const Impo* impo = m_controller->GetCurrentImpo()) {
        using Builder = wxPaletteFrame* (MainFrame::*)();
        // Pairs each job option with the palette that edits it. Palettes are only added here: an
        // option that is off leaves an open palette alone.
        const std::pair<int, Builder> byOption[] = {
            {ControlId::kMoreMarksFlagsFirst, &MainFrame::CreateMarksPalette},
            {ControlId::kRepeatOn, &MainFrame::CreateRepeatPalette},
            {ControlId::kCreepOn, &MainFrame::CreateThicknessPalette},
            {ControlId::kGroupingOn, &MainFrame::CreateGroupPalette},
            {ControlId::kScaleOn, &MainFrame::CreateScalePalette},
            {ControlId::kManualSheetSize, &MainFrame::CreateSheetPalette},
        };
        for (const auto& [option, builder] : byOption) {
            bool on = false;
            // The enable check box has the option's id: no such window, no palette.
            if (impo->GetOptionState(option, on) && on && !FindLiveWindow(option))
                (this->*builder)();
        }
    }
    if (m_controller->GetAutoFillCheck() && !FindLiveWindow(PaletteId::kAutoFillPalette))
        CreateAutoFillPalette();
    // One imposition needs no tabs, so the notebook appears from the second on. This return has to
    // stay last, as the palettes above are wanted for any number of impositions.
    if (m_controller->GetImpoList().GetCount() < 2)
        return;
    if (wxNBmontaze* notebook = GetNotebook()) {
        if (notebook->Show())
            m_sizer->Layout();
        return;
    }
    CreateImpoNotebook();
}

void MainFrame::OnNotebookRequest(wxCommandEvent& event)
{
    // An existing notebook is brought back whatever id the event carries; only the menu command's
    // id builds a new one.
    if (wxNBmontaze* notebook = GetNotebook()) {
        if (notebook->Show())
            m_sizer->Layout();
        return;
    }
    if (event.GetId() == kWindowMoreImpo)
        CreateImpoNotebook();
}

void MainFrame::OnModeChanged(wxCommandEvent& event)
{
    // Palettes and toolbars learn the new mode before the relayout, so that it works with what
    // they show in that mode.
    wxPaletteFrame::SetJobModeAll(m_controller->GetJobMode());
    for (int id : {kFileToolBar, kMainToolBar}) {
        if (auto* bar = dynamic_cast<ConfigToolBar*>(FindLiveWindow(id)))
            bar->SetJobMode(m_controller->GetJobMode());
    }
    // No relayout during startup, nor while the palettes are being arranged or animated, because
    // it would interfere with the placement in progress.
    if (!m_startingUp && !wxPaletteFrame::IsLayoutSaved() && !wxPaletteFrame::IsLayoutBusy()
        && !wxPaletteFrame::IsAnimating())
        wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false);
    // The menu bar is built anew for every change of mode, so pointers to its items do not outlive
    // this call.
    CreateMenuBar();
    // The event's id carries the mode. What follows is for entering quick mode alone.
    if (event.GetId() != JobMode::kQuick)
        return;
    for (int commandId : {kWindowThickness, kWindowGroups, kWindowMoreImpo, kWindowAutoFill, kToolBarTools})
        ShowPalette(commandId, false);
    // Goes through the whole id range of page windows instead of the current imposition's groups,
    // so windows are found without asking any group for its recorded id.
    for (int id = DialogId::kPagesWindowFirst; id <= DialogId::kPagesWindowLast; ++id) {
        if (wxWindow* window = FindLiveWindow(id))
            window->Close(false);
    }
    Refresh();
}

// ---- Preference dialogs ----

void MainFrame::OnSettings(wxCommandEvent&)
{
    // Only a true result from the dialog leads to a refresh; otherwise the palettes keep what they
    // show. The imposition dialog below follows the same rule.
    if (ShowPrefDialog(this, *m_controller))
        wxPaletteFrame::RefreshAll();
}

void MainFrame::OnImpoSettings(wxCommandEvent&)
{
    if (ShowPrefImpoDialog(this, *m_controller))
        wxPaletteFrame::RefreshAll();
}

// ---- The layout palette's focus rule ----

void MainFrame::OnLayoutFieldFocusLost(wxFocusEvent& event)
{
    // The field must still handle the loss of focus itself, so the event is always passed on.
    event.Skip();
    // This is the window about to receive the focus, and it is null when the focus leaves the
    // program. The focus lands on a child of the image panel, so the panel is looked for as its
    // parent.
    wxWindow* next = event.GetWindow();
    auto* oneSided = next ? dynamic_cast<wxImagePanel*>(next->GetParent()) : nullptr;
    if (!oneSided || oneSided->GetId() != ControlId::kOneSided || !oneSided->IsLocked())
        return;
    // A locked one-sided button may not keep the focus, which goes to the checked layout button.
    // If none is checked, the focus stays where it went.
    if (wxImagePanel* checked = wxPaletteFrame::FindCheckedLayoutButton(true))
        checked->SetFocus();
}

// ---- The notebook for the controller ----

bool MainFrame::RebuildImpoTabs()
{
    // False tells the caller that there is no notebook, as in AppendImpoTab. SelectImpoTab and
    // SetImpoTabName return nothing and simply do nothing in that case.
    wxNBmontaze* notebook = GetNotebook();
    if (!notebook)
        return false;
    notebook->RebuildTabs();
    return true;
}

void MainFrame::SelectImpoTab(int impoKey)
{
    if (wxNBmontaze* notebook = GetNotebook())
        notebook->SelectImpo(impoKey);
}

void MainFrame::SetImpoTabName(int impoKey, const wxString& name)
{
    if (wxNBmontaze* notebook = GetNotebook())
        notebook->SetImpoName(impoKey, name);
}

bool MainFrame::AppendImpoTab(bool atEnd, bool recordUndo)
{
    wxNBmontaze* notebook = GetNotebook();
    if (!notebook)
        return false;
    notebook->AppendImpo(atEnd, recordUndo);
    return true;
}

void MainFrame::SelectPalettePage(int paletteId, int page)
{
    auto* palette = dynamic_cast<wxPaletteFrame*>(FindLiveWindow(paletteId));
    // A palette already on the wanted page is left alone, which spares a needless page change.
    if (palette && palette->GetCurrentPage() != page)
        palette->SelectPage(page);
}
