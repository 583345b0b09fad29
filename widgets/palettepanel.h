#pragma once

#include <vector>

#include <wx/object.h>
#include <wx/panel.h>

class CaptionButton;
class wxBoxSizer;
class wxCheckBox;
class wxFlexGridSizer;
class wxPaletteFrame;
class wxSizer;

// One control of a palette page with the states and job modes in which it shows.
class PaletteEntry : public wxObject {
public:
    PaletteEntry() = default;
    PaletteEntry(wxObject* item, bool isSizer, int page, bool shownMinimised, bool expandedOnly, int modeMask)
        : shownMinimised(shownMinimised), expandedOnly(expandedOnly), item(item), isSizer(isSizer), page(page),
          modeMask(modeMask)
    {
    }

    bool shownMinimised = false;
    bool expandedOnly = false;
    wxObject* item = nullptr; // the control window or sizer
    bool isSizer = false;
    int page = 0;
    int modeMask = 0xffff;
};

// The sizers of one page: its grid and, for frames that prefer the first place, the
// horizontal row above it.
class PalettePage : public wxObject {
public:
    PalettePage() = default;
    PalettePage(wxFlexGridSizer* pageGrid, wxBoxSizer* pageBoxSizer, wxSizer* top)
        : pageGrid(pageGrid), pageBoxSizer(pageBoxSizer), top(top)
    {
    }

    wxFlexGridSizer* pageGrid = nullptr;
    wxBoxSizer* pageBoxSizer = nullptr;
    wxSizer* top = nullptr; // what the outer grid holds for the page
};

// The panel inside every palette frame: draws the caption (across the top or down the left
// side), carries the caption buttons and the enable check, and holds the controls on pages.
// It is normal, minimised (caption, enable check and the controls marked for it) or expanded
// (further controls appear); the user drags the palette by its caption.
class wxPalettePanel : public wxPanel {
public:
    enum State { Normal = 0, Minimised = 1, Expanded = 2 };

    wxPalettePanel(wxPaletteFrame* owner, wxWindowID id, const wxString& caption, const wxString& checkLabel,
                   int checkId, long style, bool contentResizable, int jobMode, int columns);

    // ---- Controls ----
    void AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask, int flags,
                    int column);
    void AddSizer(wxSizer* sizer, int border, bool shownMinimised, bool expandedOnly, int modeMask, int flags,
                  int column);
    void AddTrackedControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                           bool stretch);
    void AddPage();
    void SelectPage(int index);
    int GetCurrentPage() const { return m_currentPage; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    void SetGrowableRow(int row);
    void SetGrowablePage(int index);
    void SetCaption(const wxString& text);
    const wxString& GetCaption() const { return m_caption; }
    void SetCheckToolTip(const wxString& text);

    // ---- States ----
    int GetState() const { return m_state; }
    bool IsMinimised() const { return m_state == Minimised; }
    void Minimise();
    void Restore();
    void Expand();
    void SetStateMinimised() { m_state = Minimised; }
    void ResetState();
    wxSize GetStateSize(int state) const;
    bool IsExpandedBefore() const { return m_expandedBefore; }
    bool IsForcedExpanded() const { return m_forcedExpanded; }

    // ---- Sizes ----
    void MeasureStates();
    void UpdateFrame();
    void SyncFrameSize();
    // Takes the size, but never less than its shown controls need: the frame around it may be
    // smaller for a while (its resize comes later, a slide passes through smaller sizes), and
    // the toolkit refuses a control squeezed under its own minimum. The frame clips the rest.
    void SetSizeAroundContent(wxSize size);
    void ApplySizeLimits();
    void ApplyDefaultSize();
    void Relayout();
    void SetBuilding(bool building) { m_building = building; }
    bool IsBuilding() const { return m_building; }
    int GetContentWidth() const { return m_contentWidth; }

    void SetMode(int jobMode);
    int GetMode() const { return m_jobMode; }
    // False when the palette may not close now; may ask the user.
    bool QueryClose();
    void RefreshCaption();
    // Whether the frame shows as active (caption colours).
    bool IsFrameActive() const { return m_frameActive; }
    void SetFrameActive(bool active) { m_frameActive = active; }

    bool HasCaption() const { return m_hasCaption; }
    bool IsVerticalCaption() const { return m_verticalCaption; }
    int GetCaptionExtent() const { return m_captionExtent; }
    wxCheckBox* GetEnableCheck() const { return m_enableCheck; }
    CaptionButton* GetMinimiseButton() const { return m_minimiseButton; }
    CaptionButton* GetCloseButton() const { return m_closeButton; }
    CaptionButton* GetMenuButton() const { return m_menuButton; }
    CaptionButton* GetExpandButton() const { return m_expandButton; }
    const std::vector<PaletteEntry>& GetEntries() const { return m_entries; }

private:
    CaptionButton* CreateCaptionButton(int id, const char* bitmapName, const char* tipKey);
    wxSizer* CreatePageGrid();
    wxSizer* CreateWidePage();
    void RecordEntry(wxObject* item, bool isSizer, bool shownMinimised, bool expandedOnly, int modeMask);
    wxSizer* TargetSizer(int column) const;
    void ShowPage(int index, bool show);
    void ApplyEntries();
    bool WantsShown(const PaletteEntry& entry) const;
    void UpdateMinimiseBitmaps();
    void UpdateExpandBitmaps();
    void MeasureState(int state);
    // Fits the panel to its sizer and keeps the size as the current state's.
    void FitAndRecordState(bool measuring);
    void FitContentResizable();
    wxSize MinimisedClientSize() const;
    void SetStateAndUpdate(int state);
    void AfterStateChange();
    wxRect CaptionRect() const;

    void OnMinimiseButton(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnMenuButton(wxCommandEvent& event);
    void OnExpandButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEnableCheck(wxCommandEvent& event);

    int m_jobMode;
    wxBoxSizer* m_captionSizer = nullptr;
    int m_captionExtent = 0;
    int m_currentPage = 0;
    wxPaletteFrame* m_owner;
    bool m_building = true;
    bool m_hasCaption;
    int m_columns;
    std::vector<PalettePage> m_pages;
    bool m_draggingCaption = false;
    bool m_verticalCaption;
    bool m_forcedExpanded = false;
    wxSize m_minimisedSize;
    wxSize m_normalSize;
    wxSize m_expandedSize;
    wxString m_caption;
    wxPoint m_grabOffset; // from the frame's corner to the pointer, on the display
    std::vector<PaletteEntry> m_entries;
    int m_state = Normal;
    wxFlexGridSizer* m_pageGrid = nullptr;
    wxFlexGridSizer* m_outerGrid = nullptr;
    wxBoxSizer* m_pageBoxSizer = nullptr;
    CaptionButton* m_minimiseButton = nullptr;
    CaptionButton* m_closeButton = nullptr;
    CaptionButton* m_menuButton = nullptr;
    CaptionButton* m_expandButton = nullptr;
    bool m_expandedBefore = false;
    bool m_contentResizable;
    int m_contentWidth = 0;
    wxCheckBox* m_enableCheck = nullptr;
    bool m_frameActive = false;
    bool m_closing = false;
};
