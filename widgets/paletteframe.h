#pragma once

#include <vector>

#include <wx/frame.h>
#include <wx/weakref.h>

class PaletteController;
class PanelAnimationTimer;
class wxDockMiniFrame;
class wxImagePanel;
class wxPalettePanel;
class wxPanel;
class wxSizer;
class wxTimerEvent;

// The dock type of a palette frame: the index of its dock list.
enum PaletteDockType {
    DockCanvasBand = 0, // rows above the canvas, right of the left column
    DockLeftColumn = 1, // columns at the left edge of the main window
    DockWideBand = 2,   // rows across the main window under the top band
    DockFloating = 3,   // free; not laid out
    DockTopBand = 4     // rows across the top (the toolbars)
};

constexpr int kDockTypeCount = 5;

// What the main window tells the framework of its own windows: the layout palette's two
// groups of picture buttons (sides, layout kinds), whose checked one takes the focus, and the
// navigation bar that a refresh of all palettes repaints.
struct PaletteWindowIds {
    std::vector<int> sideButtons;
    std::vector<int> kindButtons;
    int navigationBar = wxID_NONE;
};

// Panel styles (bits of the panel style argument).
enum PalettePanelStyle {
    PaletteMinimiseButton = 1,
    PaletteCloseButton = 2,
    PaletteExpandButton = 4,
    PaletteMenuButton = 8,
    PaletteVerticalCaption = 16,
    PaletteNoCaption = 32,
    PaletteTopBandOnly = 64
};

// The window of every palette and tool window: a small top-level frame without a system
// caption that belongs to the main window and holds one wxPalettePanel, which draws the
// caption. Every frame is kept in one of five process-wide dock lists; the docking layout
// places the frames of the four docked lists in bands around the canvas and slides them there.
class wxPaletteFrame : public wxFrame {
public:
    wxPaletteFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title,
                   const wxString& checkLabel, int checkId, int dockType, PaletteController* controller,
                   long panelStyle, bool groupWindow, long frameStyle, bool contentResizable, int columns);
    ~wxPaletteFrame() override;

    // ---- Virtual operations (subclasses override some) ----
    virtual void AddSizer(wxSizer* sizer, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                          int flags, int column);
    virtual void AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                            int flags, int column);
    virtual void CompleteConstruction();
    virtual void ApplyDefaultSize();
    virtual void SetDefaultSizeFrom(const wxSize& size);
    virtual void SetDefaultSize(int width, int height);
    virtual void SetDefaultRect(const wxRect& rect);
    virtual void SetContentSizeFrom(const wxSize& size);
    virtual void SetContentSize(int width, int height);
    virtual void SetClientSizeLimits(const wxSize& clientSize);
    virtual void FitToClient(int width, int height);
    virtual bool GetLayoutValue(int& value) const;
    virtual bool IsGroupWindow() const { return m_groupWindow; }
    // The palette panel's menu button was pressed at (x, y) of the panel.
    virtual void OnMenuButton(int x, int y);
    virtual void RefreshContent();
    virtual wxSize GetSizeOrDefault(bool current) const;
    virtual wxSize GetDefaultSize() const { return m_defaultSize; }
    virtual bool PrefersFirstPlace() const { return false; }
    virtual wxSize GetLayoutSize() const { return m_defaultSize; }
    virtual void UpdateDecorHeight();
    virtual wxSize GetDockedSize(int dockType) const;
    virtual wxSize GetDockedClientSize() const;
    wxString GetTitle() const override { return m_title; }
    virtual void OnShowContent() {}
    virtual void UpdateCaption() {}
    virtual void SetJobMode(int mode);
    // The marks details palette's own refresh; other palettes have nothing to follow.
    virtual void UpdateMarksDetails(bool /*oneSided*/, const wxString& /*infoText*/, const wxString& /*faceName*/,
                                    const wxString& /*stripPath*/, int /*fontSize*/, int /*fontStyle*/,
                                    int /*fontWeight*/)
    {
    }
    virtual void OnFrameSize(wxSizeEvent& event);
    virtual void OnActivateFrame(wxActivateEvent& event);
    virtual void RestorePlacement();

    // A palette shown lies on top of the display without a window manager: the boxes and
    // dialogs shown go back above it. None shows while the main window is not shown.
    bool Show(bool show = true) override;
    // The toolkit's size limits, kept in step with the left column's width.
    void SetMinSize(const wxSize& size) override;
    void SetMinClientSize(const wxSize& size) override;

    // ---- Registration and the whole set of palettes ----
    void Register(int dockType);
    void Unregister();
    // Unregisters and registers the frame again under the dock type.
    void Reregister(int dockType);
    static void ShowAll();
    static void HideAll();
    // Brings every shown frame back over the main window, which has just been raised over
    // them, without taking the keyboard from it.
    static void RaiseAll();
    // The palettes, then the shown boxes, back above the main window. Called whenever the
    // display restacks the main window (the framework watches it from SetGlobals on).
    static void KeepAboveMainWindow();
    // As KeepAboveMainWindow, at once, when the display restacked the main window since the
    // last time: for work that holds the main loop, which the restack waits for otherwise.
    static void KeepAboveMainWindowIfRestacked();
    // A press in the frame (on CLICKED): the frame takes the keyboard, and the clicked control
    // with it.
    void TakeKeyboard(wxWindow* clicked);
    // The keyboard goes to the canvas, and the canvas's window gets it when it has lost it.
    static void GiveFocusToCanvas();
    static void SetJobModeAll(int mode);
    static void RefreshAll();
    static void RefreshJobPalettes();
    static wxImagePanel* FindCheckedLayoutButton(bool sides);
    static const std::vector<wxPaletteFrame*>& GetDockList(int dockType);
    static PaletteController* GetController();
    // Whoever owns the controller lets the palettes forget it before it goes.
    static void SetController(PaletteController* controller);

    // The windows of the main window the layout works with; once, after creating them.
    static void SetGlobals(wxPanel* leftColumnPanel, wxPanel* canvasBandPanel, wxDockMiniFrame* placeholder,
                           wxFrame* mainFrame, wxPanel* wideBandPanel, wxPanel* topBandPanel,
                           PanelAnimationTimer* timer);
    static void SetWindowIds(const PaletteWindowIds& ids);
    static void SetSuspendLayout(bool suspend);
    static void SetNoAnimation(bool noAnimation);
    static bool IsLayoutSaved();
    static bool IsLayoutBusy();
    static bool IsConstructionPending();

    // ---- Forwarders to the panel and plain accessors ----
    wxPalettePanel* GetPanel() const { return m_panel; }
    void AddPage();
    void SelectPage(int index);
    int GetCurrentPage() const;
    int GetState() const;
    void SetCheckToolTip(const wxString& text);
    const wxString& GetCaption() const { return m_caption; }
    const wxString& GetKey() const { return m_title; }
    void SetTitleSuffix(const wxString& suffix) { m_titleSuffix = suffix; }
    const wxString& GetTitleSuffix() const { return m_titleSuffix; }
    int GetDockType() const { return m_dockType; }
    void SetInDockBar(bool inDockBar) { m_inDockBar = inDockBar; }
    bool IsInDockBar() const { return m_inDockBar; }
    bool IsTopBandOnly() const { return m_topBandOnly; }
    void SetUserValue(int value) { m_userValue = value; }
    int GetUserValue() const { return m_userValue; }
    void SetDockable(bool dockable) { m_dockable = dockable; }
    bool IsDockable() const { return m_dockable; }
    void SetUserDragging(bool dragging) { m_userDragging = dragging; }
    bool IsUserDragging() const { return m_userDragging; }
    // Moved by the user's drag: the frame leaves its dock and the docks show where it would go.
    void FollowUserDrag();
    void SetTornOff(bool tornOff) { m_tornOff = tornOff; }
    bool IsTornOff() const { return m_tornOff; }
    void SetDockedWidth(int width) { m_dockedWidth = width; }
    int GetDockedWidth() const { return m_dockedWidth; }
    int GetColumnMinWidth() const { return m_columnMinWidth; }
    int GetLayoutHeight() const { return m_layoutHeight; }
    wxPoint GetTargetPosition() const { return m_targetPosition; }
    wxRect GetLayoutCell() const { return m_layoutCell; }
    bool IsLastInRow() const { return m_lastInRow; }
    wxPoint GetDecorOffset() const { return m_decorOffset; }
    wxRect GetScreenRect() const;
    wxSize GetFrameSize() const { return GetSize(); }
    // The child that takes the focus when the frame is activated.
    wxWindow* GetLastFocused() const { return m_lastFocused; }

    // ---- Docking layout ----
    static bool RelayoutAll(int insertIndex, int insertType, bool immediate, bool showPlaceholder);
    static bool HitTestDock(const wxPaletteFrame& frame, int& band, int& index);
    static bool TrackDrag(wxPaletteFrame* frame, bool live);
    static bool DropDraggedFrame();
    // Re-places the first floating palette that waits for it: one the user dragged and
    // released (not torn off any more) and that is still marked as dragged.
    static void RestoreFloating();
    bool ComputeFittedSize(wxSize& size) const;
    bool ComputeTargetSize(const wxPoint& position, wxSize& size) const;
    void FitDockedFrameSize();
    void FitDockedFrameHeight();
    // A shown floating frame that has grown past its display's edge is moved back wholly
    // onto it; its size stays.
    void KeepFloatingOnDisplay();
    // The same once the toolkit has settled the frame's new size or its showing.
    void KeepOnDisplayLater();
    // The band extents of the last layout (the height of a band, the width of the left column).
    static int GetBandExtent(int dockType);
    // The widest the left column may grow, 0 for no limit; frames beyond it stay in its last
    // column.
    static void SetLeftColumnLimit(int width);
    static int GetLeftColumnLimit();
    // The height the left column needs so that its frames fit within that limit.
    static int GetLeftColumnHeightNeeded();
    // A last column with more frames than the band shows them a page at a time, each page as
    // many whole frames as fit: whether pages come before and after the shown one, and a step.
    static void GetLeftColumnPages(bool& hiddenAbove, bool& hiddenBelow);
    static void PageLeftColumn(bool down);
    // Pages the left column to the frame of the id, so that it shows.
    static void RevealInLeftColumn(int id);
    // The strip at the bottom of the left column that a paged column keeps for its buttons.
    static constexpr int kColumnPagerHeight = 24;
    bool IsScrolledOut() const { return m_scrolledOut; }

    // ---- Animation ----
    static void OnAnimationTimer(wxTimerEvent& event);
    static void AnimationStep(bool immediate);
    static bool IsAnimating();
    static void RefreshClient();
    void MoveResize(int x, int y, int width, int height);
    void ResizeFloating(int width, int height);

    // ---- Persistence ----
    static void SaveLayout();
    static void StorePlacements(int dockType);

protected:

    // Members in the order of their meaning; the tool frame reads and writes several.
    wxString m_caption;
    wxPoint m_decorOffset;
    bool m_inDockBar = false;
    int m_dockType;
    bool m_topBandOnly;
    int m_userValue = 0;
    bool m_dockable = true;
    int m_columnMinWidth = 0;
    int m_requestedMinWidth = -1;
    wxPalettePanel* m_panel = nullptr;
    wxSize m_defaultSize{20, 20};
    int m_layoutHeight = 0;
    bool m_userDragging = false;
    int m_rowExtent = 0;
    bool m_lastInRow = false;
    bool m_tornOff = false;
    wxPoint m_targetPosition;
    wxRect m_layoutCell;
    bool m_settingSize = true;
    int m_dockedWidth = 0;
    wxSize m_constructedSize;
    bool m_groupWindow;
    int m_windowId;
    wxSize m_lastSize;
    wxSize m_canvasBandSize;
    wxSize m_leftColumnSize;
    wxString m_title;
    wxString m_titleSuffix;
    // A frame of the left column that the scrolled column does not show.
    bool m_scrolledOut = false;

    // Holds settingSize for the lifetime of the guard.
    class SettingSize {
    public:
        explicit SettingSize(wxPaletteFrame& frame) : m_frame(frame), m_previous(frame.m_settingSize)
        {
            frame.m_settingSize = true;
        }
        ~SettingSize() { m_frame.m_settingSize = m_previous; }
        SettingSize(const SettingSize&) = delete;
        SettingSize& operator=(const SettingSize&) = delete;

    private:
        wxPaletteFrame& m_frame;
        bool m_previous;
    };

    static void SetConstructionPending(bool pending);
    // Shows the frame unless the controller is still in its initial layout.
    void ShowPlaced();
    // The stored placement under the frame's title, with the rectangle moved onto the
    // screen and an unknown dock type replaced by the current one; false when none is stored.
    // Centres the frame on the screen for the size the layout gives it.
    void CentreAtDefaultSize();
    bool LookUpPlacement(wxRect& rect, int& dockType, int& state, int& userValue) const;

private:
    friend class wxPalettePanel;

    void OnEraseBackground(wxEraseEvent& event);
    void OnCloseFrame(wxCloseEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnCloseMainWindow(wxCommandEvent& event);
    void OnFocusCanvas(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    wxSize FitSizeAt(const wxPoint& position, bool& changed) const;
    void ApplyColumnMinWidth(int width);
    void ResetSizeLimits();
    void ResizeFixed(int width, int height);
    static void PlaceRows(int dockType, const wxRect& band, int insertIndex, int insertType, int gap, int firstX,
                          int rowX, bool& changed, int& height);
    static void PlaceLeftColumn(const wxRect& band, int insertIndex, int insertType, bool& changed);
    static void ResetLeftColumn();
    static void PageLastColumn(const wxRect& band, size_t first, bool& changed);
    void SetScrolledOut(bool out);
    static void FinishDockRow(int dockType, int width, int extent, size_t first, size_t end, bool column,
                              bool& changed);
    static bool PlacePlaceholder(int x, int y, bool show, bool keep, bool column);
    static void StepSpacers(int progress);
    static void StepPlaceholder(int progress);
    static void StepDockedFrames(int dockType, int progress);
    static void StepFloatingFrames(int progress);

    wxWindowRef m_lastFocused;
};

// The value each frame of the wide or canvas band advances the row cursor by.
int PaletteLayoutWidth(const wxPaletteFrame& frame);
// One step of the slide: t + trunc((c - t) * progress / 16).
int Interpolate(int current, int target, int progress);
