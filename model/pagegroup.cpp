/*
 * Holds an ordered list of source pages with their selection, their mark and the usage keys that
 * include them, and saves and loads the list. A view is the list cut down to the pages included
 * for one key. The view order is cached for one key at a time: UseKey rebuilds it when another key
 * is asked for, while methods that insert, remove or include pages rebuild or reset it themselves.
 * Selection and mark are separate flags on the pages, and the mark is the fixed point for range
 * selection and for blank insertion.
 */
#include "model/pagegroup.h"

#include <algorithm>

#include "foundation/jobfile.h"
#include "model/usagekeys.h"

namespace {

constexpr std::int32_t kJobHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kHeaderLengthUnitKey = 4;
constexpr std::int32_t kPageCountKey = 90;

} // namespace

const SourcePage& PageGroup::GetPage(int index) const
{
    return IsInRange(index) ? m_pages[static_cast<std::size_t>(index)] : m_placeholder;
}

// An index out of range yields the shared placeholder, so a change made through it reaches no page
// of the list. Check the range before writing.
SourcePage& PageGroup::GetPage(int index)
{
    return IsInRange(index) ? m_pages[static_cast<std::size_t>(index)] : m_placeholder;
}

// Only the key is compared, so a change of pages or inclusion under the same key goes unnoticed
// here and needs RebuildOrder.
void PageGroup::UseKey(int key) const
{
    if (key != m_viewKey)
        RebuildOrder(key);
}

// Lists the indexes of the included pages in page order: with pages 0, 2 and 3 included the map is
// 0, 2, 3 and view index 1 means page 2. Key -1 stands for the key of the current view. Const
// readers get here too, so reading a view can rewrite the map.
void PageGroup::RebuildOrder(int key) const
{
    if (key == -1)
        key = m_viewKey;
    std::size_t written = 0;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_pages[i].IsIncluded(key))
            continue;
        if (written < m_viewMap.size())
            m_viewMap[written] = static_cast<int>(i);
        else
            m_viewMap.push_back(static_cast<int>(i));
        ++written;
    }
    // Old entries were overwritten from the front, so a shorter view must cut off what is left of
    // the longer one.
    m_viewMap.resize(written);
    m_viewKey = key;
    m_viewCount = static_cast<int>(written);
}

int PageGroup::GetViewCount(int key) const
{
    UseKey(key);
    return m_viewCount;
}

int PageGroup::GetIndexInView(int key, int viewIndex) const
{
    UseKey(key);
    if (viewIndex < 0 || viewIndex >= m_viewCount)
        return -1;
    return m_viewMap[static_cast<std::size_t>(viewIndex)];
}

const SourcePage& PageGroup::GetPageInView(int key, int viewIndex, int& arrayIndex) const
{
    // Outside the view the index is -1, which makes GetPage return the placeholder. Callers tell
    // the two apart by arrayIndex.
    arrayIndex = GetIndexInView(key, viewIndex);
    return GetPage(arrayIndex);
}

bool PageGroup::GetPageRepeatInView(int key, int viewIndex, int& repeat) const
{
    int index = -1;
    const SourcePage& page = GetPageInView(key, viewIndex, index);
    repeat = index < 0 ? 0 : page.GetRepeat();
    return index >= 0;
}

int PageGroup::GetPageScaleInView(int key, int viewIndex, double& factor) const
{
    int index = -1;
    const SourcePage& page = GetPageInView(key, viewIndex, index);
    if (index < 0) {
        factor = 1.0;
        return kScaleAsImposition;
    }
    factor = page.GetScaleFactor();
    return page.GetScaleMode();
}

// Counts included pages without touching the cached view. With pages 0, 2 and 3 included, index 2
// gives 1, and an excluded page 1 gives 0, the position of the included page before it. With
// fromEnd the count runs from index to the last page, so position 0 is the last included one. The
// result is -1 when no included page is counted.
int PageGroup::GetViewPosition(int key, int index, bool fromEnd) const
{
    const int count = GetCount();
    const int first = fromEnd ? std::max(index, 0) : 0;
    const int last = fromEnd ? count - 1 : std::min(index, count - 1);
    int included = 0;
    for (int i = first; i <= last; ++i)
        included += m_pages[static_cast<std::size_t>(i)].IsIncluded(key) ? 1 : 0;
    return included - 1;
}

bool PageGroup::IsPageIncluded(int key, int index) const
{
    return IsInRange(index) && GetPage(index).IsIncluded(key);
}

bool PageGroup::IsPageUsedElsewhere(int key, int index) const
{
    return key != kCommonUsageKey && IsInRange(index) && GetPage(index).IsIncludedElsewhere(key);
}

bool PageGroup::IsKeyUsed(int key) const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [key](const SourcePage& page) { return page.IsIncluded(key); });
}

void PageGroup::SetPageIncluded(int key, int index, bool include, bool exclusive, bool toggle)
{
    // With an index out of range this takes the key off the whole group, as no page is spared.
    if (exclusive) {
        for (int i = 0; i < GetCount(); ++i) {
            if (i != index)
                GetPage(i).SetIncluded(false, key);
        }
    }
    if (IsInRange(index)) {
        SourcePage& page = GetPage(index);
        // A toggle overrides the include argument.
        if (toggle)
            include = !page.IsIncluded(key);
        page.SetIncluded(include, key);
    }
    RebuildOrder(key);
}

void PageGroup::ApplyMarking(int key, Marking how)
{
    for (int i = 0; i < GetCount(); ++i) {
        const bool selected = IsSelected(i);
        switch (how) {
        case kIncludeAll:
            SetPageIncluded(key, i, true, false, false);
            break;
        case kExcludeAll:
            SetPageIncluded(key, i, false, false, false);
            break;
        case kInvert:
            SetPageIncluded(key, i, false, false, true);
            break;
        case kUnused:
            // This also excludes the pages that another key uses. For the common key no page
            // counts as used elsewhere, so all are included.
            SetPageIncluded(key, i, !IsPageUsedElsewhere(key, i), false, false);
            break;
        case kIncludeSelected:
        case kExcludeSelected:
            if (selected)
                SetPageIncluded(key, i, how == kIncludeSelected, false, false);
            break;
        }
    }
}

bool PageGroup::ChangeSelected(const std::function<bool(SourcePage&)>& change)
{
    bool changed = false;
    for (int i = 0; i < GetCount(); ++i) {
        // The call stands in the condition, before changed is looked at, so it runs for each
        // selected page and not just until the first success.
        if (IsSelected(i) && change(GetPage(i)))
            changed = true;
    }
    return changed;
}

bool PageGroup::RemoveSelected()
{
    bool removed = false;
    for (int i = 0; i < GetCount();) {
        // After a removal the next page sits at i, so i moves on only when nothing was removed:
        // with pages 1 and 2 selected, both are removed at index 1.
        if (IsSelected(i) && RemovePage(i))
            removed = true;
        else
            ++i;
    }
    return removed;
}

// The blank page goes before the marked page, or to the end without one, and takes over the mark.
// A second call therefore puts its page before the first blank. Pages already selected stay
// selected.
void PageGroup::InsertBlank(int key)
{
    const int marked = FindMarked();
    const int position = marked >= 0 ? marked : GetCount();
    SourcePage blank(false);
    blank.SetBlank(true);
    InsertCopy(key, blank, position);
    ClearMarks();
    MarkOnly(position);
    Select(position, true, false, false);
}

void PageGroup::ExcludeRange(int key, int first, int last)
{
    first = std::max(first, 0);
    // A negative or too large end means the last page, so the range 0 to -1 covers the whole
    // group. In an empty group last becomes -1 and the loop does not run.
    if (last < 0 || last >= GetCount())
        last = GetCount() - 1;
    for (int i = first; i <= last; ++i)
        GetPage(i).SetIncluded(false, key);
    RebuildOrder(key);
}

void PageGroup::IncludeAll(int key)
{
    for (SourcePage& page : m_pages)
        page.Include(key);
    RebuildOrder(key);
}

void PageGroup::AssignRemaining(int key, const std::vector<ImpoUsagePair>& usagePairs)
{
    for (SourcePage& page : m_pages)
        page.AssignRemaining(key, usagePairs, m_id);
    RebuildOrder(key);
}

void PageGroup::AssignRemaining(const std::vector<ImpoInOrder>& impositions, bool common, int lastKey)
{
    for (SourcePage& page : m_pages)
        page.AssignRemaining(impositions, common, m_id);
    // The assignment above does not use lastKey; it only picks the view that is built afterwards.
    RebuildOrder(lastKey);
}

void PageGroup::ClearAllKeys()
{
    for (SourcePage& page : m_pages)
        page.ClearKeys();
}

void PageGroup::InsertCopy(int key, const SourcePage& page, int position)
{
    // The key is added to a copy, which leaves the caller's page as it is and keeps the source
    // valid if it lies in m_pages, where the insertion moves elements.
    SourcePage copy = page;
    copy.Include(key);
    position = std::clamp(position, 0, GetCount());
    m_pages.insert(m_pages.begin() + position, copy);
    RebuildOrder(key);
}

// An index out of range appends, so -1 means the end here, while InsertCopy takes it as the front.
// The position really used is returned.
int PageGroup::InsertPage(const SourcePage& page, int index)
{
    if (!IsInRange(index))
        index = GetCount();
    m_pages.insert(m_pages.begin() + index, page);
    ResetView();
    return index;
}

void PageGroup::ReservePages(int more)
{
    if (more > 0)
        m_pages.reserve(m_pages.size() + static_cast<std::size_t>(more));
}

bool PageGroup::RemovePage(int index)
{
    if (!IsInRange(index))
        return false;
    m_pages.erase(m_pages.begin() + index);
    // The pages after the removed one have moved down by one, so the indexes in the view map are
    // no longer right even though the key is the same.
    RebuildOrder(m_viewKey);
    return true;
}

void PageGroup::Clear()
{
    m_pages.clear();
    ResetView();
}

bool PageGroup::ContainsFilePage(const wxString& path, int pageNumber) const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [&](const SourcePage& page) {
        return page.GetFileName() == path && page.GetPageNumber() == pageNumber;
    });
}

int PageGroup::GetPageNumberAt(int index) const
{
    return IsInRange(index) ? GetPage(index).GetPageNumber() : 0;
}

bool PageGroup::IsBlankAt(int index) const
{
    return IsInRange(index) && GetPage(index).IsBlank();
}

bool PageGroup::AnyModified() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const SourcePage& page) { return page.IsModified(); });
}

void PageGroup::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    for (SourcePage& page : m_pages)
        page.ConvertUnits(fromUnit, toUnit);
}

void PageGroup::RelinkFile(const wxString& oldPath, const wxString& newPath)
{
    for (SourcePage& page : m_pages)
        page.ReplaceFileName(oldPath, newPath);
}

// Index -1 with deselectOthers clears the whole selection. The page at index is left out of that
// step, so that a toggle still sees its former state.
void PageGroup::Select(int index, bool select, bool deselectOthers, bool toggle)
{
    if (deselectOthers) {
        for (int i = 0; i < GetCount(); ++i) {
            if (i != index)
                GetPage(i).SetSelected(false);
        }
    }
    if (!IsInRange(index))
        return;
    SourcePage& page = GetPage(index);
    page.SetSelected(toggle ? !page.IsSelected() : select);
}

// Extending selects from the marked page to the clicked one and then moves the mark: mark 2 and a
// click on 5 select 2 to 5 and mark 5, where the next range starts. A plain click on a selected
// page keeps the selection and only moves the mark. Toggling a page off leaves no mark, and
// MoveSelectedPages then moves nothing.
void PageGroup::SelectByClick(int index, bool extend, bool toggle)
{
    const int marked = FindMarked();
    if (extend && marked >= 0) {
        Select(-1, false, true, false);
        const int last = std::min(std::max(marked, index), GetCount() - 1);
        for (int i = std::min(marked, index); i <= last; ++i)
            Select(i, true, false, false);
    } else if (extend) {
        Select(index, true, false, false);
    } else if (toggle) {
        Select(index, true, false, true);
    } else if (!IsSelected(index)) {
        Select(index, true, true, false);
    }
    if (IsSelected(index))
        MarkOnly(index);
    else
        ClearMarks();
}

void PageGroup::ClearSelection()
{
    ClearMarks();
    Select(-1, false, true, false);
}

void PageGroup::SelectWhere(const std::function<bool(int, int, bool)>& choose)
{
    const int count = GetCount();
    // Select changes page i alone, so choose sees each page's state from before the call.
    for (int i = 0; i < count; ++i)
        Select(i, choose(i, count, IsSelected(i)), false, false);
    ClearMarks();
}

bool PageGroup::IsSelected(int index) const
{
    return IsInRange(index) && GetPage(index).IsSelected();
}

int PageGroup::CountSelected() const
{
    return static_cast<int>(
        std::count_if(m_pages.begin(), m_pages.end(), [](const SourcePage& page) { return page.IsSelected(); }));
}

void PageGroup::MarkOnly(int index)
{
    ClearMarks();
    if (IsInRange(index))
        GetPage(index).SetMarked(true);
}

void PageGroup::ClearMarks()
{
    for (SourcePage& page : m_pages)
        page.SetMarked(false);
}

bool PageGroup::IsMarked(int index) const
{
    return IsInRange(index) && GetPage(index).IsMarked();
}

int PageGroup::FindMarked() const
{
    const auto found =
        std::find_if(m_pages.begin(), m_pages.end(), [](const SourcePage& page) { return page.IsMarked(); });
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

// The group is found again by its id and each page by its index. No length unit is written here;
// Load takes it from the job header, so the pages must be in the unit the header names.
void PageGroup::Save(JobFile& writer) const
{
    writer.WriteInt(m_id, kGroupKey).WriteInt(GetCount(), kPageCountKey);
    for (int i = 0; i < GetCount(); ++i) {
        writer.WriteInt(i, kPageKey);
        GetPage(i).Save(writer);
        writer.EndGroup();
    }
    writer.EndGroup();
}

bool PageGroup::Load(JobFile& reader, int groupId, bool append, const std::vector<int>& storedKeys,
                     const std::vector<int>& newKeys, LengthUnit jobUnit)
{
    // The old pages go before anything is read, so a failed load does not bring them back.
    if (!append)
        Clear();
    if (!reader.FindKey(kJobHeaderKey, false, false))
        return false;
    // Without a unit in the header the pages count as being in the job's unit already.
    LengthUnit fileUnit = jobUnit;
    reader.ReadInt(fileUnit, kHeaderLengthUnitKey, true);

    std::int32_t count = 0;
    if (!reader.FindIntValue(groupId, kGroupKey, false) || !reader.ReadIntChecked(count, kPageCountKey, true))
        return false;
    // The limit is tested before the count is used to reserve memory. A negative count passes and
    // loads no pages.
    if (count > kMaxStoredPages)
        return false;
    // A page cannot be moved without a possible throw, so growth would copy every page.
    m_pages.reserve(m_pages.size() + static_cast<std::size_t>(std::max(count, 0)));
    const UsageKeyTranslation keys(storedKeys, newKeys);
    for (int i = 0; i < count; ++i) {
        // A page missing from the file is skipped, so the group can end up with fewer pages than
        // the stored count.
        if (!reader.FindIntValue(i, kPageKey, true))
            continue;
        // Read in place: a group of many pages is not copied page by page.
        m_pages.push_back(SourcePage::SourcePageForFile(wxString(), 0));
        SourcePage& page = m_pages.back();
        if (!page.Load(reader, keys, fileUnit)) {
            // Only the page that failed is taken off; those read before it stay in the group,
            // which is why the view is reset here too.
            m_pages.pop_back();
            ResetView();
            return false;
        }
        // Just the new page is converted, since pages kept by append are not in the file's unit.
        page.ConvertUnits(fileUnit, jobUnit);
        // The search for the next page index runs inside the group, so the reader has to leave
        // this page first.
        reader.LeaveGroup();
    }
    reader.LeaveGroup();
    ResetView();
    return true;
}
