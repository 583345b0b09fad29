#pragma once

#include <vector>

#include <wx/dnd.h>
#include <wx/dynarray.h>
#include <wx/scrolwin.h>

#include "foundation/margins.h"

class PageGroup;
class PagesFrameLink;
class wxAutoScrollTimer;
class wxImpoController;
class wxMenu;
class wxStranaDataObject;
class wxTimerEvent;

// The thumbnails of one page group, in group order, on a grid of equal cells: the user
// selects, marks (includes in the current imposition), drags and orders the pages here, and
// its context menu holds the page commands. Every change goes through the controller's undo
// and refresh; the list keeps nothing of the job between paints.
class wxPagesList : public wxScrolledWindow {
public:
    // Pixel size of the thumbnails of sizes 1 to 5.
    static wxSize ThumbnailPixels(int size);

    // The frame may be null (no property controls, no status line).
    wxPagesList(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                wxImpoController* controller, int groupId, PagesFrameLink* frame);
    ~wxPagesList() override;

    // ---- Size and geometry ----
    // 0 stands for 3; other values outside 1..5 change nothing.
    void SetThumbSize(int size);
    void SetThumbnailSize(int size);
    int GetThumbnailSize() const { return m_thumbnailSize; }
    void GetCellSize(int& width, int& height) const;
    void SetMinimumListSize(int width, int height);
    wxSize GetMinimumListSize() const { return wxSize(m_minimumWidth, m_minimumHeight); }
    // A list narrower than one cell still has one column.
    int GetColumnCount() const;
    // The rows of thumbnails the list shows whole, at least one.
    int GetWholeRowsShown() const;
    wxRect GetThumbnailRect(int index) const;
    wxSize ComputeVirtualSize() const;

    // ---- The group ----
    int GetGroupId() const { return m_groupId; }
    // The list reads its group; it changes it through the controller.
    const PageGroup* GetGroup() const;
    int GetUsageKey() const;
    void MakeCurrentGroup();
    void RefreshAll();
    void ShowContextMenu(int x, int y);
    // The hosting window is going away: the list talks to it no more.
    void DetachFrame();
    wxMenu* GetContextMenu() const { return m_contextMenu; }

    // ---- Hit tests, in window coordinates ----
    bool HitTestThumbnail(int x, int y, int& index) const;
    bool HitTestMarkBox(int x, int y, int& index) const;
    bool GetInsertionSlot(int x, int y, int& slot) const;

    // ---- Drag and drop ----
    wxDragResult OnDragOver(int x, int y);
    void OnDropReorder(int x, int y, const wxStranaDataObject& data);
    // Forgets the insertion marker when the pointer has left the list.
    void ClearInsertionMarker();
    // Every open list forgets its marker where the pointer has left it; the canvas its hover.
    void ClearInsertionMarkers();
    wxRect GetInsertionMarker() const { return m_marker; }
    int GetAutoScrollZone() const { return m_autoScrollZone; }
    wxAutoScrollTimer& GetAutoScrollTimer() const { return *m_autoScrollTimer; }
    wxAutoScrollTimer& GetDragTimer() const { return *m_dragTimer; }
    static bool IsDragging();
    // The list that is open with the group, or none.
    static wxPagesList* FindList(int groupId);

    // ---- Page properties of the selected pages ----
    void UpdateProperties();
    void SetRepeatForSelected(int count);
    void SetScaleForSelected(double percent);
    void SetScaleModeForSelected(int mode);
    void SetBleedForSelected(int side, double value, bool final);
    void SetTrimForSelected(int side, double offset, bool final);
    bool GetCommonBleed(Margins& bleed) const;
    // Sides whose offsets differ read -1.
    bool GetCommonTrim(Margins& trim) const;

    // ---- Commands ----
    void DeleteSelected();
    void SelectAllPages();
    void SelectNoPages();
    void SelectInverted();
    void SelectFirstAndLast();
    void SelectTwoFirstAndLast();
    void SelectFirstHalf();
    void SelectSecondHalf();
    void SelectEverySecond();
    void MarkAll();
    void MarkNone();
    void MarkInverted();
    void MarkUnused();
    void MarkSelected();
    void UnmarkSelected();
    void InsertBlankPage();
    void NewGroup();
    void DeleteGroup();
    const wxArrayInt& GetRepeatCounts() const { return m_repeatCounts; }

private:
    static std::vector<wxPagesList*>& OpenLists();
    void BuildContextMenu();
    void PaintBackground(wxDC& dc);
    void PaintCell(wxDC& dc, const PageGroup& group, int index, const wxRect& cell, int usageKey);
    void PaintPreview(wxDC& dc, const PageGroup& group, int index, const wxRect& cell);
    bool CellAt(int x, int y, int& index, wxRect& cell) const;
    wxRect MarkBoxRect(const wxRect& cell) const;
    bool IsPointerOutside() const;
    void StartDrag();
    void SelectByClick(int index, const wxMouseEvent& event);
    void ToggleInclusion(int index);
    void ApplyMarking(int how);
    void RebuildRepeatItems(const PageGroup& group);
    void RebuildLetterItems();
    int CountSelected() const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnScrollLineUp(wxScrollWinEvent& event);
    void OnScrollLineDown(wxScrollWinEvent& event);
    void ScrollByLine(int orientation, int pixels);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnAutoScrollTimer(wxTimerEvent& event);
    void OnDragTimer(wxTimerEvent& event);
    void OnThumbSizeCommand(wxCommandEvent& event);
    void OnSelectionCommand(wxCommandEvent& event);
    void OnPageCommand(wxCommandEvent& event);
    void OnMarkingCommand(wxCommandEvent& event);
    void OnGroupCommand(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateNewGroup(wxUpdateUIEvent& event);
    void OnUpdateDeleteGroup(wxUpdateUIEvent& event);
    void OnUpdateRenameGroup(wxUpdateUIEvent& event);
    void OnUpdateRepeat(wxUpdateUIEvent& event);
    void OnUpdateScale(wxUpdateUIEvent& event);
    void OnUpdateRotate(wxUpdateUIEvent& event);
    void RenameGroup(wxCommandEvent& event);
    void OnRepeatCommand(wxCommandEvent& event);
    void OnScaleCommand(wxCommandEvent& event);
    void OnRotateCommand(wxCommandEvent& event);

    wxImpoController* m_controller;
    int m_minimumWidth = 0;
    int m_minimumHeight = 0;
    PagesFrameLink* m_frame;
    wxAutoScrollTimer* m_autoScrollTimer = nullptr;
    wxAutoScrollTimer* m_dragTimer = nullptr;
    wxMenu* m_contextMenu = nullptr;
    wxMenu* m_letterMenu = nullptr;
    wxMenu* m_repeatMenu = nullptr;
    wxMenu* m_scaleMenu = nullptr;
    wxArrayInt m_repeatCounts;
    int m_groupId;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    wxRect m_marker{-1, -1, 0, 0};
    int m_thumbnailSize = 0;
    int m_autoScrollZone = 0;
    bool m_shuttingDown = false;

    wxDECLARE_EVENT_TABLE();
};
