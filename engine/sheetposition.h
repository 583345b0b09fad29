#pragma once

#include "engine/pageplacement.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"
#include "model/jobfilelimits.h"

#include <cstdint>

class ColourantList;
class HostLink;
class PageAssignmentCell;
struct PositionPaint;
struct SidePages;
class JobFile;
class PageSources;
class SourcePage;

// One page slot of an imposition. Each side names a page by pattern (group, index in the
// group's view, counted from the end or not); the page assignment turns the pattern into
// pages sheet by sheet. A plain value: copied member by member, owns nothing.
// Side arguments: false the front, true the back.
class SheetPosition {
public:
    // Edge codes: 0 none, 1 left, 2 right, 3 top, 4 bottom; 5 stands for "mixed" in the
    // option interface and is accepted from files.
    static constexpr int kMaxEdge = JobFileLimits::kEdgeCode;

    explicit SheetPosition(int frontPageIndex = 0);
    // The rectangle is taken exactly as passed, negative extents included.
    static SheetPosition SheetPositionXYWH(double x, double y, double width, double height,
                                           int frontPageIndex);

    int GetPageIndex(bool side) const { return side ? m_backPageIndex : m_frontPageIndex; }
    int GetPageSource(bool side) const { return side ? m_backPageGroup : m_frontPageGroup; }
    void SetPageRef(int groupId, int pageIndex, bool fromEnd, bool side);
    void SetPage(int groupId, int pageIndex, bool side);
    void SetPageIndex(int pageIndex, bool side);
    void SetPageGroup(int groupId, bool side);
    // Only booklets (layout kind 1) count pages from the end.
    bool IsFromEnd(bool side, int layoutKind) const;
    void SetFromEnd(bool flag, bool side);
    void CopySideFrom(const SheetPosition& other, bool fromBack, bool toBack);

    const DRect& GetRect() const { return m_rect; }
    void CopyRectTo(DRect& out) const { out = m_rect; }
    void SetRect(const DRect& rect) { m_rect = rect; }
    DSize GetSize() const { return m_rect.GetSize(); }
    void SetSize(const DSize& size);
    void SetWidth(double value);
    void SetHeight(double value);
    void SetOrigin(const DPoint& origin);

    const DRect& GetOuterRect() const { return m_outerRect; }
    void SetOuterRect(const DRect& rect) { m_outerRect = rect; }
    void UpdateOuterRect();

    void GetOffsets(Margins& out) const { out = m_offsets; }
    void SetOffsetLeft(double value);
    void SetOffsetRight(double value);
    void SetOffsetTop(double value);
    void SetOffsetBottom(double value);

    int GetHAlign() const { return m_hAlign; }
    int GetVAlign() const { return m_vAlign; }
    void SetHAlign(int value) { m_hAlign = value; }
    void SetVAlign(int value) { m_vAlign = value; }

    int GetRotation() const { return m_rotation; }
    void SetRotation(int value) { m_rotation = value; }
    void RotateSide(bool clockwise, bool turnRect);

    int GetBindEdge() const { return m_edge; }
    void SetBindEdge(int value) { m_edge = value; }

    // The outer rectangle is left for the next layout pass.
    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);

    // The page a side shows (pageplacement.cpp). Mirrored is the back side of the sheet.
    PagePlacement ComputePagePlacement(const SourcePage& page, double shift, int scaleMode,
                                       double scaleFactor, bool mirrored) const;
    // How far the page of one side, with its bleed, sticks out of the position on each side;
    // never below 0, all 0 when the side shows no valid page.
    Margins ComputePageOverhang(int usageKey, const PageSources& sources, bool side, int viewIndex,
                                double shift, int scaleMode, double scaleFactor) const;
    // Turns a rectangle given relative to the placement origin into the page's own
    // orientation (t: the page's effective quarter turns).
    static void SheetRectToPage(DRect& rect, bool mirrored, int t, const DSize& placedSize);
    // Frames and labels of the front and, unless one-sided, the back (positiondrawing.cpp).
    void DrawSides(const PositionPaint& paint, const PageAssignmentCell& cell) const;
    void Draw(const PositionPaint& paint, bool side, bool oneSided, const SidePages& pages) const;
    // Posts the placement of one side's page into the output page under construction;
    // nothing for no valid page. The sheet origin is that of the side.
    void PlacePage(HostLink& output, const DPoint& sheetOrigin, const PageSources& sources, int usageKey,
                   int viewIndex, bool side, double shift, int scaleMode, double scaleFactor,
                   double displayWidth) const;
    // The page's quarter turns on a side: on the back the page's own 1 and 3 change places.
    int EffectiveRotation(const SourcePage& page, bool side) const;
    // Adds the inks of the side's page that the list does not hold yet; nothing for no page.
    void AddPageColourants(ColourantList& colourants, const PageSources& sources, int usageKey,
                           int viewIndex, bool side) const;

    bool IsSelected(bool side) const { return side ? m_backSelected : m_frontSelected; }
    void SetSelected(bool flag, bool side);
    bool HasSelection() const { return m_frontSelected || m_backSelected; }
    bool HitTest(double x, double y, bool select, bool add, bool toggle, bool side);
    bool SelectIfOverlaps(const DRect& rect, bool select, bool add, bool toggle, bool side);

    void SetHighlight(bool on, bool side);
    bool ClearHighlight();
    bool IsHighlighted() const { return m_highlight; }
    bool GetHighlightSide() const { return m_highlightSide != 0; }

    void SetPaintState(bool isCurrent, bool currentSide);
    bool IsCurrent() const { return m_current; }
    bool GetCurrentSide() const { return m_currentSide != 0; }

    bool IsDefaultAlign(int mode) const;
    bool ResetForQuickMode(int mode);

    void WritePages(JobFile& file) const;
    void WriteGeometry(JobFile& file) const;
    // Both store what they read; false marks the position as unreadable.
    bool ReadPages(JobFile& file);
    bool ReadGeometry(JobFile& file);
    // Whether ReadPages takes what WritePages writes of the position now.
    bool FitsJobFile() const;

private:
    bool ApplySelection(bool hit, bool select, bool add, bool toggle, bool side);

    DRect m_outerRect;
    bool m_current = false;
    std::uint8_t m_currentSide = 0;
    int m_frontPageIndex;
    int m_frontPageGroup = 0;
    int m_backPageIndex = -1;
    int m_backPageGroup = -1;
    bool m_frontFromEnd = false;
    bool m_backFromEnd = false;
    DRect m_rect;
    Margins m_offsets;
    int m_rotation = 0;
    int m_edge = 0;
    int m_hAlign = 1;
    int m_vAlign = 1;
    bool m_frontSelected = false;
    bool m_backSelected = false;
    bool m_highlight = false;
    std::uint8_t m_highlightSide = 0;
};
