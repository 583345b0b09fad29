#pragma once

#include <memory>
#include <set>

#include <wx/frame.h>
#include <wx/timer.h>

#include "app/controllerframe.h"
#include "host/displayloss.h"
#include "host/mainframefactory.h"
#include "mainwindow/mainwindowids.h"

class ConfigToolBar;
class NavigationPanel;
class PanelAnimationTimer;
class ToolState;
class WaitDialog;
class wxCommandEvent;
class wxDockMiniFrame;
class wxFlexGridSizer;
class wxGridBagSizer;
class wxHelpControllerHelpProvider;
class wxHtmlHelpController;
class wxImpoController;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxPanel;
class wxPlocha;
class wxBitmapButton;
class wxThreadEvent;
class wxFocusEvent;
class wxNBmontaze;
class wxPaletteFrame;
class wxUpdateUIEvent;

// The main window: the canvas with its rulers and navigation bar, the areas the palettes
// dock into, the menus, accelerators and help. It owns the controller and keeps it on its
// handler chain, so that the controller's events and the window's commands meet; it holds
// no job state of its own.
class MainFrame : public wxFrame, public HostMainFrame, public ControllerFrame, public DisplayLossKeeper {
public:
    static constexpr int kCommandTimerId = MainWindowId::kCommandTimer;
    // Rulers are this thick.
    static constexpr int kRulerSize = 31;

    MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size, long style);
    ~MainFrame() override;

    wxFrame& GetFrame() override { return *this; }

    // Start-up.
    void LoadState() override;
    void DestroyStartupDialog() override;
    WaitDialog* GetStartupDialog() const { return m_startupDialog; }
    void ForgetStartupDialog() override { m_startupDialog = nullptr; }
    void EndStartup() override { m_startingUp = false; }
    bool IsStartingUp() const { return m_startingUp; }
    void FinishStartup() override;
    void ForceNotebookLayout() override;

    // The save question without Cancel, then the work that must end before the window goes;
    // a close that follows asks nothing more.
    void StopBackgroundWork() override;
    bool JobUsesFile(const wxString& path) const override;
    // The display is gone: the job as the last job, and the settings, written as the window's
    // end would write them; the palettes' places stay as last written.
    Kept KeepWithoutDisplay(bool hostAtRest) override;
    void OnThreadEvent(wxThreadEvent& event) override;

    void RefreshCanvas() override;
    void RefreshCheckPalette() override;
    // Palettes and rulers with the window itself.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void StartCommandTimer(int milliseconds) override;
    const wxString& GetProgramPath() const { return m_programPath; }
    wxImpoController& GetController() { return *m_controller; }
    wxPlocha* GetCanvas() const { return m_canvas; }
    ToolState& GetToolState() { return *m_toolState; }
    // The book is read at the first call for it: most starts never open the help.
    wxHtmlHelpController* GetHelpController()
    {
        LoadHelpBook();
        return m_help.get();
    }
    const wxString& GetHelpBook()
    {
        LoadHelpBook();
        return m_helpBook;
    }

    // The menu bar for the current job mode, replacing the one before.
    void CreateMenuBar();
    wxMenu* GetFileMenu() const { return m_fileMenu; }
    wxMenu* GetWindowMenu() const { return m_windowMenu; }
    // The title, the job check, the import items' form and the host's pending work.
    void UpdateTitle();
    // Keeps an import item a plain item or a submenu as the job's pages ask.
    void UpdateImportItem(int id);
    wxMenu* BuildImportSubmenu(int id) const;
    // The menu the import tool pops up; null when it imports at once.
    std::unique_ptr<wxMenu> BuildImportToolMenu();
    // The layout upkeep of the update pass: minimum size, palette areas.
    void KeepLayout();
    void GrowOnScreen(const wxSize& size);
    // The size the user gave the frame (or its stored placement), which the palettes may
    // widen it from but never narrow it below.
    wxSize GetUserSize() const { return m_userSize; }
    bool AreRulersShown() const;

    // The three toolbars, each in a palette of its own; the palette owns the toolbar.
    ConfigToolBar* CreateFileToolBar();
    ConfigToolBar* CreateMainToolBar();
    ConfigToolBar* CreateToolsToolBar();

    // ---- Palettes and page windows ----
    // Builds or shows (show true) or closes the palette of a Window- or View-menu command.
    void ShowPalette(int commandId, bool show);
    // Opens or closes the page window of the page group with that command id.
    void ShowPagesWindow(int commandId, bool show);
    // Reopens what was open at the end of the previous run.
    void RestorePanels();
    wxNBmontaze* CreateImpoNotebook();
    // Keeps the Window menu's page entries in step with the page groups.
    void UpdateWindowMenuPages();
    wxString MakePagesTitle(int groupId) const;
    // The settings palettes' builders; null for a palette that cannot be built.
    wxPaletteFrame* CreateSheetPalette();
    wxPaletteFrame* CreateMarksPalette();
    wxPaletteFrame* CreateRepeatPalette();
    wxPaletteFrame* CreateThicknessPalette();
    wxPaletteFrame* CreateGroupPalette();
    wxPaletteFrame* CreateScalePalette();
    wxPaletteFrame* CreateLayoutPalette();
    void OnMarksDetailsButton(wxCommandEvent& event);
    wxPaletteFrame* CreateQuickPalette();
    wxPaletteFrame* CreateAutoFillPalette();
    wxPaletteFrame* CreateCheckPalette();
    wxPaletteFrame* CreateInfoPalette();
    // Tabbing into the layout palette's sides group lands on the checked button.
    void OnLayoutFieldFocusLost(wxFocusEvent& event);

    // The recent-file popup menus of the toolbar tools.
    wxMenu* GetRecentJobsMenu() const { return m_recentJobs.get(); }
    wxMenu* GetRecentTemplatesMenu() const { return m_recentTemplates.get(); }

    // What the controller needs of the windows.
    bool RebuildImpoTabs() override;
    void SelectImpoTab(int impoKey) override;
    void SetImpoTabName(int impoKey, const wxString& name) override;
    bool AppendImpoTab(bool atEnd, bool recordUndo) override;
    void SelectPalettePage(int paletteId, int page) override;
    void RequestClose() override { Close(false); }
    void ShowChange(int views) override;
    void ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit) override;
    void ShowSheetSize(const Margins& margins, double width, double height, const DRect& layout,
                       bool autoSize) override;
    void SyncMarksPresets() override;
    void ApplyPresetUnits(LengthUnit lengthUnit, LengthUnit widthUnit) override;
    void ApplyToolBarTips(bool on) override;
    void ApplyPreviewState(bool on) override;
    void ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last) override;
    void RefreshRulers() override;
    void SetControlState(int id, bool state) override;
    void SetControlChoice(int id, int choice) override;
    void SetControlValue(int id, double value, bool valid) override;
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool shown) override;
    void SetGroupLock(int id, bool locked, bool forced) override;
    void UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                            const wxString& stripPath, int fontSize, int fontStyle, int fontWeight) override;
    // The info, thickness and auto-fill palettes' parts of the refresh (mainframerefresh.cpp).
    void SetControlThreeState(int id, int state) override;
    void ShowPaletteControl(int id, bool shown) override;
    void ShowSelectedPage(int source, int page, bool severalSources, bool booklet, bool common) override;
    void ShowSelectedOrder(bool fromBeginning, bool booklet, bool common) override;
    void ShowCreepDirection(int direction) override;
    void ShowBusyAnimation(bool previewsOn) override;
    void SetIllustrationValue(int id, double value) override;
    bool HasNewCanvasPreviews() override;
    bool IsCloseAfterExportRemembered() override;
    void ResetGenerationState() override;
    void PrepareCloseAfterExport() override;
    void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    // The value typed into the field that has the keyboard, taken as leaving the field takes
    // it; false when the field refused it.
    bool TakeTypedValue();
    void ApplyIllustrationUnit(LengthUnit unit);
    void CreateControls();
    void CreateHelp();
    void LoadHelpBook();
    void PlaceFrame();
    int WorkWidth() const;
    wxRect WorkArea();
    int RoomBelowTop();
    bool BoundLeftColumn();
    void PlaceColumnPager();
    void CreateWorkArea();
    wxPanel* CreatePlaceholder(wxWindowID id, const wxSize& size, const wxString& name);
    void ShowRulers(bool shown);
    void StopWork();
    void DestroyPalettes();
    void CreateFirstToolBars();
    void AppendFileMenu(wxMenuBar& bar, int mode);
    void AppendEditMenu(wxMenuBar& bar, int mode);
    void AppendImpoMenu(wxMenuBar& bar, int mode);
    void AppendViewMenu(wxMenuBar& bar, int mode);
    void AppendWindowMenu(wxMenuBar& bar, int mode);
    void AppendHelpMenu(wxMenuBar& bar);
    void DetachHistoryMenus();
    bool ImportItemIsSubmenu() const;
    void UpdateAppendItems(wxUpdateUIEvent& event);
    void UpdateReplaceItems(wxUpdateUIEvent& event);
    void SetItemHelp(int id, const wxString& help);
    void CloseEditors();
    void ZoomAtCentre(bool in);
    void PopupAtMouse(wxMenu& menu);

    // What the controls report goes to the controller's setters; the records of the system's
    // events are passed on, and such an event without its record is ignored.
    void OnOption(wxCommandEvent& event);
    void OnButtonOption(wxCommandEvent& event);
    void OnImageButton(wxCommandEvent& event);
    void OnAutoSpace(wxCommandEvent& event);
    void OnLockToggled(wxCommandEvent& event);
    void OnRadioPanelChanged(wxCommandEvent& event);
    void OnValueChanged(wxCommandEvent& event);
    void OnPopupValue(wxCommandEvent& event);
    void OnControlStateQuery(wxCommandEvent& event);
    void OnLabelClick(wxCommandEvent& event);
    void OnNavigate(wxCommandEvent& event);
    void OnNavigationCommand(wxCommandEvent& event);
    // While an in-place editor is open, Delete, Home and End must reach it.
    void OnEditorOpened(wxCommandEvent& event);
    void OnEditorClosed(wxCommandEvent& event);

    // Menus, tools and keys.
    void OnCommand(wxCommandEvent& event);
    void OnToolChoice(wxCommandEvent& event);
    void OnToggleRulers(wxCommandEvent& event);
    void OnDuplicateRow(wxCommandEvent& event);
    void OnDuplicateColumn(wxCommandEvent& event);
    void OnDeleteRow(wxCommandEvent& event);
    void OnDeleteColumn(wxCommandEvent& event);
    void OnDeletePage(wxCommandEvent& event);
    void OnRotate(wxCommandEvent& event);
    void OnGenerate(wxCommandEvent& event);
    void OnImportTool(wxCommandEvent& event);
    void OnRecentTool(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnFocusCanvas(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnZoomFit(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnUpdateRulers(wxUpdateUIEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);

    // Palettes, page windows and the notebook (commands and the controller's events).
    wxWindow* BuildPalette(int commandId);
    wxNBmontaze* GetNotebook() const;
    void OnPaletteItem(wxCommandEvent& event);
    void OnUpdatePaletteItem(wxUpdateUIEvent& event);
    void OnPagesItem(wxCommandEvent& event);
    void OnJobChanged(wxCommandEvent& event);
    void OnNotebookRequest(wxCommandEvent& event);
    void OnModeChanged(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnImpoSettings(wxCommandEvent& event);

    void OnClose(wxCloseEvent& event);
    void OnRefreshHint(wxCommandEvent& event);
    void OnCommandTimer(wxTimerEvent& event);
    void OnNotesTimer(wxTimerEvent& event);
    void OnUpdateTitle(wxUpdateUIEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    wxString m_programPath;
    WaitDialog* m_startupDialog = nullptr;
    bool m_startingUp = true;
    bool m_stateNotLoaded = true;
    // Set once the save question has been answered for this close, or asked without Cancel on
    // the host's behalf: it is never asked twice.
    bool m_workStopped = false;
    wxTimer m_commandTimer;
    // Looks for notes about damaged settings files; a box waits while the program is busy.
    static constexpr int kNotesCheckMilliseconds = 500;
    wxTimer m_notesTimer;
    std::unique_ptr<PanelAnimationTimer> m_animationTimer;
    std::unique_ptr<ToolState> m_toolState;
    std::unique_ptr<wxImpoController> m_controller;
    std::unique_ptr<wxHtmlHelpController> m_help;
    std::unique_ptr<wxHelpControllerHelpProvider> m_helpProvider;
    wxString m_helpBook;
    bool m_helpBookRead = false;
    // A book that is there but could not be read, named when help is asked for.
    wxString m_unreadableHelpBook;
    // Why that book cannot be read, when it is known.
    wxString m_helpBookCause;
    std::unique_ptr<wxMenu> m_recentJobs;
    std::unique_ptr<wxMenu> m_recentTemplates;

    wxPlocha* m_canvas = nullptr;
    wxWindow* m_horizontalRuler = nullptr;
    wxWindow* m_verticalRuler = nullptr;
    wxPanel* m_rulerCorner = nullptr;
    NavigationPanel* m_navigation = nullptr;
    wxPanel* m_firstTopRow = nullptr;
    wxPanel* m_secondTopRow = nullptr;
    wxPanel* m_leftColumn = nullptr;
    wxPanel* m_strip = nullptr;
    wxDockMiniFrame* m_dockMiniFrame = nullptr;
    wxGridBagSizer* m_sizer = nullptr;
    wxFlexGridSizer* m_rulerGrid = nullptr;

    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_windowMenu = nullptr;
    wxMenu* m_templateHistoryMenu = nullptr;
    wxMenu* m_jobHistoryMenu = nullptr;
    // Window-menu commands whose palette could not be built: their items are disabled.
    std::set<int> m_unbuiltPalettes;

    // Position and size while not maximised.
    wxRect m_geometry;
    wxSize m_userSize;
    // The window stands with the palettes it opened with: from now on it keeps its place.
    bool m_placeKept = false;
    // No placement was stored: the window stands where a first start puts it.
    bool m_placedByDefault = false;
    // The size the frame last gave itself, to tell it from the user's.
    wxSize m_fittedSize = wxDefaultSize;
    // The work area of the display the window is on, asked of the display server only when
    // the window has moved or the displays have changed: the layout upkeep runs at every idle.
    wxRect m_workArea;
    wxPoint m_workAreaAt = wxDefaultPosition;
    // Page through the left column while its palettes need more height than the display has.
    wxBitmapButton* m_columnUp = nullptr;
    wxBitmapButton* m_columnDown = nullptr;
    wxSize m_stripSize = wxDefaultSize;
    wxSize m_leftColumnSize = wxDefaultSize;

    // A table of the class: once the frame's own destructor has run it is no longer
    // consulted, so that children going later cannot reach the controller that went first.
    wxDECLARE_EVENT_TABLE();
};
