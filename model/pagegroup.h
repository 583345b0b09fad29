#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "foundation/lengthunit.h"
#include "model/jobfilelimits.h"
#include "model/impousagepair.h"
#include "model/sourcepage.h"

class JobFile;

// The pages of a group, in the group's order; each page is the group's own copy.
using SourcePageArray = std::vector<SourcePage>;

// An ordered list of source pages that impositions draw from. An imposition sees only the
// pages that hold its usage key, in the group's order: the view for that key. The view is
// cached for the key asked last. Lookups outside the group or the view give the placeholder.
class PageGroup {
public:
    static constexpr std::int32_t kGroupKey = static_cast<std::int32_t>(0x80000005);
    static constexpr std::int32_t kPageKey = static_cast<std::int32_t>(0x80000006);
    static constexpr int kMaxStoredPages = JobFileLimits::kGroupPages;

    PageGroup() = default;

    int GetCount() const { return static_cast<int>(m_pages.size()); }
    const SourcePage& GetPage(int index) const;
    SourcePage& GetPage(int index);
    const SourcePage& GetPageAt(int index) const { return GetPage(index); }

    int GetViewCount(int key) const;
    // -1 past the end of the view.
    int GetIndexInView(int key, int viewIndex) const;
    const SourcePage& GetPageInView(int key, int viewIndex, int& arrayIndex) const;
    bool GetPageRepeatInView(int key, int viewIndex, int& repeat) const;
    int GetPageScaleInView(int key, int viewIndex, double& factor) const;
    // The page's position in the view counted from the start or the end; for a page outside
    // the view, that of the nearest included page before (or after) it; -1 when none.
    int GetViewPosition(int key, int index, bool fromEnd) const;
    bool IsPageIncluded(int key, int index) const;
    bool IsPageUsedElsewhere(int key, int index) const;
    bool IsKeyUsed(int key) const;
    void ResetView() { m_viewKey = -1; }
    // A key of -1 rebuilds for the key the view has.
    void RebuildOrder(int key) const;

    void SetPageIncluded(int key, int index, bool include, bool exclusive, bool toggle);
    // The marking commands of a pages list, in the order of their menu items.
    enum Marking { kIncludeAll, kExcludeAll, kInvert, kUnused, kIncludeSelected, kExcludeSelected };
    void ApplyMarking(int key, Marking how);
    // The selected pages take a change; true when it changed any of them.
    bool ChangeSelected(const std::function<bool(SourcePage&)>& change);
    // Removes the selected pages; true when any went.
    bool RemoveSelected();
    // A blank page before the marked page (or at the end), included for the key, selected
    // and marked alone.
    void InsertBlank(int key);
    void ExcludeRange(int key, int first, int last);
    void IncludeAll(int key);
    void AssignRemaining(int key, const std::vector<ImpoUsagePair>& usagePairs);
    // The view follows the last key assigned, as after one call per key.
    void AssignRemaining(const std::vector<ImpoInOrder>& impositions, bool common, int lastKey);
    // Leaves the view to the caller, who adds the keys again.
    void ClearAllKeys();

    void InsertCopy(int key, const SourcePage& page, int position);
    // Appends unless the index lies inside the group; returns the index used.
    int InsertPage(const SourcePage& page, int index);
    // Makes room for that many more pages at once, so that a large document read page by page
    // neither copies the list as it grows nor leaves it with room for half as many again.
    void ReservePages(int more);
    bool RemovePage(int index);
    void Clear();
    bool ContainsFilePage(const wxString& path, int pageNumber) const;
    int GetPageNumberAt(int index) const;
    bool IsBlankAt(int index) const;
    bool AnyModified() const;
    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);
    void RelinkFile(const wxString& oldPath, const wxString& newPath);

    void Select(int index, bool select, bool deselectOthers, bool toggle);
    // A click on a page of the group's list: extend selects from the marked page to it,
    // toggle flips it alone, neither selects it alone unless it is selected already (so that
    // a selection can be dragged). The page clicked is then the marked page while selected.
    void SelectByClick(int index, bool extend, bool toggle);
    // Nothing selected, no page marked.
    void ClearSelection();
    // Each page is selected as choose(index, count, selected now) says; no page stays marked.
    void SelectWhere(const std::function<bool(int, int, bool)>& choose);
    bool IsSelected(int index) const;
    int CountSelected() const;
    // An index outside the group leaves no page marked.
    void MarkOnly(int index);
    void ClearMarks();
    bool IsMarked(int index) const;
    int FindMarked() const;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetWindowId() const { return m_windowId; }
    void SetWindowId(int windowId) { m_windowId = windowId; }
    int GetCommandId() const { return m_commandId; }
    void SetCommandId(int commandId) { m_commandId = commandId; }

    void Save(JobFile& writer) const;
    // Reads the group with the id; lengths go from the file's unit into the job's.
    bool Load(JobFile& reader, int groupId, bool append, const std::vector<int>& storedKeys,
              const std::vector<int>& newKeys, LengthUnit jobUnit);

private:
    bool IsInRange(int index) const { return index >= 0 && index < GetCount(); }
    void UseKey(int key) const;

    SourcePageArray m_pages;
    // The view is a cache, so building it does not change the group.
    mutable std::vector<int> m_viewMap;
    int m_id = -1;
    mutable int m_viewCount = 0;
    int m_windowId = 0;
    int m_commandId = 0;
    SourcePage m_placeholder{true};
    mutable int m_viewKey = -1;
};
