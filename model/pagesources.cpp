/*
 * Holds a job's page groups in a list and routes calls made with a group id to the group that has
 * it; the pages and their per-key views are the groups' own work. Every lookup by id goes through
 * FindGroup, and a miss ends in a neutral value or in the default group. List order, ids and
 * command ids are three separate numberings: the list keeps the order of creation, while command
 * ids are dealt out again by ascending id whenever a group is made or removed. Removing a group
 * also purges the registry of source files, which is checked against the pages still in the list.
 */
#include "model/pagesources.h"

#include <algorithm>
#include <set>

#include <wx/window.h>

#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "model/hostlink.h"
#include "model/pathkey.h"
#include "model/usagekeys.h"

PageSources::PageSources(wxWindow* parentWindow) : m_parentWindow(parentWindow) {}

// The groups are held by unique_ptr, so each one is cloned in list order; a pointer or reference
// to a group of the source never reaches the copy.
PageSources::PageSources(const PageSources& other)
    : m_sourcesValid(other.m_sourcesValid),
      m_needsUpdate(other.m_needsUpdate),
      m_currentGroupId(other.m_currentGroupId),
      m_defaultGroup(other.m_defaultGroup),
      m_registry(other.m_registry),
      m_parentWindow(other.m_parentWindow)
{
    for (const auto& group : other.m_groups)
        m_groups.push_back(std::make_unique<PageGroup>(*group));
}

PageSources& PageSources::operator=(const PageSources& other)
{
    if (this != &other) {
        // The full copy is made before any member is swapped, so an exception while copying leaves
        // this object as it was. The old groups end up in the local copy and die with it, which
        // invalidates references to them. The owner window is taken over too.
        PageSources copy(other);
        std::swap(m_sourcesValid, copy.m_sourcesValid);
        std::swap(m_needsUpdate, copy.m_needsUpdate);
        std::swap(m_currentGroupId, copy.m_currentGroupId);
        std::swap(m_groups, copy.m_groups);
        std::swap(m_defaultGroup, copy.m_defaultGroup);
        std::swap(m_registry, copy.m_registry);
        std::swap(m_parentWindow, copy.m_parentWindow);
    }
    return *this;
}

PageSources::~PageSources() = default;

// The pointer stays good while other groups are added, since the list moves only the unique_ptrs,
// and ends when its group is removed or the object is assigned to.
PageGroup* PageSources::FindGroup(int id) const
{
    for (const auto& group : m_groups) {
        if (group->GetId() == id)
            return group.get();
    }
    return nullptr;
}

// The index is a position in the list, not an id: groups made as 0, 3, 1 give 3 at index 1.
int PageSources::GetGroupIdAt(int index) const
{
    if (index < 0 || index >= GetGroupCount())
        return -1;
    return m_groups[static_cast<std::size_t>(index)]->GetId();
}

const PageGroup& PageSources::GetGroup(int id) const
{
    const PageGroup* group = FindGroup(id);
    return group ? *group : m_defaultGroup;
}

// On a miss the caller gets the one shared default group, and a change made through this reference
// stays there for later misses. Code that must not write there tests FindGroup first, as
// InsertPage does.
PageGroup& PageSources::GetGroup(int id)
{
    PageGroup* group = FindGroup(id);
    return group ? *group : m_defaultGroup;
}

// Command ids follow the order of the group ids, not the order the groups were made in.
void PageSources::RenumberCommandIds()
{
    int commandId = CommandId::kFirstPagesWindow;
    // Ids without a group use up no number: groups 0, 2 and 5 get the first command id, the next
    // and the one after.
    for (int id = 0; id < kMaxGroups; ++id) {
        if (PageGroup* group = FindGroup(id))
            group->SetCommandId(commandId++);
    }
}

void PageSources::CreateGroup(int id)
{
    if (id < 0 || id >= kMaxGroups || FindGroup(id))
        return;
    auto group = std::make_unique<PageGroup>();
    group->SetId(id);
    m_groups.push_back(std::move(group));
    // A new group can shift others: adding 1 between 0 and 2 moves group 2 up by one command id,
    // so command ids should not be kept across this call.
    RenumberCommandIds();
}

int PageSources::AddGroup()
{
    // Gaps are filled first, yet the group goes to the end of the list: 0, 1, 3 becomes 0, 1, 3,
    // 2.
    for (int id = 0; id < kMaxGroups; ++id) {
        if (!FindGroup(id)) {
            CreateGroup(id);
            return id;
        }
    }
    return -1;
}

bool PageSources::RemoveGroup(int id)
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                     [id](const std::unique_ptr<PageGroup>& group) { return group->GetId() == id; });
    if (found == m_groups.end())
        return false;
    const int windowId = (*found)->GetWindowId();
    if (windowId != 0) {
        // The window may be gone already, in which case the search gives null and only the group
        // is removed.
        if (wxWindow* window = wxWindow::FindWindowById(windowId))
            window->Destroy();
    }
    m_groups.erase(found);
    RenumberCommandIds();
    // Must follow the erase, or files used by this group alone would still count as used.
    PurgeRegistry();
    return true;
}

void PageSources::ClearGroup(int id)
{
    GetGroup(id).Clear();
}

void PageSources::RemoveGroupsAfterFirst()
{
    // Each removal moves the next group to position 1, so asking for that position again reaches
    // them all. The survivor is the first in the list, whatever its id.
    while (GetGroupCount() > 1)
        RemoveGroup(GetGroupIdAt(1));
}

void PageSources::Reset()
{
    RemoveGroupsAfterFirst();
    if (!m_groups.empty())
        m_groups.front()->Clear();
}

void PageSources::ApplyJobMode(int jobMode, int key)
{
    if (jobMode != JobMode::kQuick)
        return;
    RemoveGroupsAfterFirst();
    if (m_groups.empty())
        return;
    PageGroup& group = *m_groups.front();
    // Id 0 is free to take only because the other groups are gone by now; the command ids depend
    // on the ids and are dealt out afresh.
    group.SetId(0);
    RenumberCommandIds();
    // ClearAllKeys leaves the view to its caller, so IncludeAll has to come after it.
    group.ClearAllKeys();
    group.IncludeAll(key);
    for (int i = 0; i < group.GetCount(); ++i) {
        group.GetPage(i).SetScaleMode(kScaleAsImposition);
        group.GetPage(i).SetRepeat(0);
    }
}

bool PageSources::IsEmpty() const
{
    // A single group without pages counts as empty, but two such groups do not.
    return m_groups.empty() || (m_groups.size() == 1 && m_groups.front()->GetCount() == 0);
}

int PageSources::GetCurrentGroupId() const
{
    // The stored id is only checked, not corrected: with 3 stored and groups 2 and 1 in the list,
    // the answer is 2, and 3 again once a group 3 exists.
    if (FindGroup(m_currentGroupId))
        return m_currentGroupId;
    if (FindGroup(0))
        return 0;
    return m_groups.empty() ? -1 : m_groups.front()->GetId();
}

void PageSources::SetGroupWindowId(int windowId, int groupId)
{
    GetGroup(groupId).SetWindowId(windowId);
}

int PageSources::GetWindowIdByCommand(int commandId) const
{
    for (const auto& group : m_groups) {
        if (group->GetCommandId() == commandId)
            return group->GetWindowId();
    }
    // The same 0 is returned for an unknown command and for a group that has no window.
    return 0;
}

int PageSources::GetGroupCommandId(int groupId) const
{
    const PageGroup* group = FindGroup(groupId);
    return group ? group->GetCommandId() : 0;
}

int PageSources::GetGroupIdByCommand(int commandId) const
{
    for (const auto& group : m_groups) {
        if (group->GetCommandId() == commandId)
            return group->GetId();
    }
    // Unlike the window lookup this cannot answer 0, which is a valid group id.
    return -1;
}

const SourcePage& PageSources::GetPage(int key, int groupId, int viewIndex) const
{
    int arrayIndex = -1;
    return FindPageInView(key, groupId, viewIndex, arrayIndex);
}

const SourcePage& PageSources::FindPageInView(int key, int groupId, int viewIndex, int& arrayIndex) const
{
    if (const PageGroup* group = FindGroup(groupId))
        return group->GetPageInView(key, viewIndex, arrayIndex);
    // The default group has no pages, so this yields its placeholder; the reference belongs to
    // this object and must not outlive it.
    return m_defaultGroup.GetPageInView(key, 0, arrayIndex);
}

const SourcePage& PageSources::GetPageAt(int groupId, int index) const
{
    return GetGroup(groupId).GetPage(index);
}

int PageSources::CountPagesInView(int groupId, int key) const
{
    const PageGroup* group = FindGroup(groupId);
    return group ? group->GetViewCount(key) : 0;
}

bool PageSources::GetPageRepeat(int groupId, int key, int viewIndex, int& repeat) const
{
    if (const PageGroup* group = FindGroup(groupId))
        return group->GetPageRepeatInView(key, viewIndex, repeat);
    // The output is set on a miss too, so callers need not initialise it.
    repeat = 0;
    return false;
}

int PageSources::GetPageScale(int groupId, int key, int viewIndex, double& factor) const
{
    if (const PageGroup* group = FindGroup(groupId))
        return group->GetPageScaleInView(key, viewIndex, factor);
    factor = 1.0;
    return kScaleAsImposition;
}

int PageSources::InsertPage(const SourcePage& page, int groupId, int index)
{
    PageGroup* group = FindGroup(groupId);
    return group ? group->InsertPage(page, index) : -1;
}

bool PageSources::AnyModified() const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [](const auto& group) { return group->AnyModified(); });
}

void PageSources::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    for (auto& group : m_groups)
        group->ConvertUnits(fromUnit, toUnit);
}

void PageSources::RelinkFile(const wxString& oldPath, const wxString& newPath)
{
    for (auto& group : m_groups)
        group->RelinkFile(oldPath, newPath);
}

void PageSources::RemoveUsageKey(int key)
{
    for (auto& group : m_groups)
        group->ExcludeRange(key, -1, -1);
}

void PageSources::AddUsageKeyToAll(int key)
{
    for (auto& group : m_groups)
        group->IncludeAll(key);
}

PageSources::PageKeys PageSources::GetPageKeys() const
{
    PageKeys keys;
    keys.reserve(m_groups.size());
    for (const auto& group : m_groups) {
        // The outer index is the group's position in the list, not its id, and SetPageKeys relies
        // on the same order.
        std::vector<std::vector<int>>& groupKeys = keys.emplace_back();
        groupKeys.reserve(static_cast<std::size_t>(group->GetCount()));
        for (int i = 0; i < group->GetCount(); ++i)
            groupKeys.push_back(group->GetPage(i).GetUsageKeys());
    }
    return keys;
}

void PageSources::SetPageKeys(const PageKeys& keys)
{
    // Both loops stop at the shorter side, so surplus entries are ignored and surplus groups or
    // pages keep their keys.
    for (std::size_t g = 0; g < m_groups.size() && g < keys.size(); ++g) {
        PageGroup& group = *m_groups[g];
        const std::vector<std::vector<int>>& groupKeys = keys[g];
        for (std::size_t i = 0; i < groupKeys.size() && i < static_cast<std::size_t>(group.GetCount()); ++i)
            group.GetPage(static_cast<int>(i)).SetUsageKeys(groupKeys[i]);
        // Setting keys on the pages directly bypasses the group's cached view, which would
        // otherwise still list pages by their former keys.
        group.RebuildOrder(-1);
    }
}

bool PageSources::FindPageBeyondKeys(int& groupId, int& pageIndex) const
{
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount(); ++i) {
            // A page with exactly the maximum passes. The outputs are written only when a page is
            // found.
            if (group->GetPage(i).GetUsageKeys().size() > static_cast<std::size_t>(kMaxStoredUsageKeys)) {
                groupId = group->GetId();
                pageIndex = i;
                return true;
            }
        }
    }
    return false;
}

bool PageSources::IsKeyUsed(int key) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [key](const auto& group) { return group->IsKeyUsed(key); });
}

void PageSources::AssignRemainingPages(int key, const std::vector<ImpoUsagePair>& usagePairs)
{
    for (auto& group : m_groups)
        group->AssignRemaining(key, usagePairs);
}

void PageSources::AssignRemainingPages(const std::vector<ImpoInOrder>& impositions, bool common, int lastKey)
{
    for (auto& group : m_groups)
        group->AssignRemaining(impositions, common, lastKey);
}

void PageSources::PurgeRegistry()
{
    // Each file named once: its key asks the file system, and a group's pages mostly share one.
    std::set<wxString> usedNames;
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount(); ++i)
            usedNames.insert(group->GetPage(i).GetFileName());
    }
    std::set<wxString> usedKeys;
    for (const wxString& name : usedNames)
        usedKeys.insert(PathKey(name));
    int i = 0;
    while (i < m_registry.GetCount()) {
        const wxString key = PathKey(m_registry.GetPath(i));
        // Runs backwards so that a removal does not shift entries still to be compared; of several
        // spellings of one file the earliest stays.
        for (int later = m_registry.GetCount() - 1; later > i; --later) {
            if (PathKey(m_registry.GetPath(later)) == key)
                m_registry.RemoveAt(later);
        }
        // The index advances only when the entry stays, because a removal puts the next one at i.
        // With entries A, B, A and only B in use, the later A goes, then the first, and B is kept
        // at 0.
        if (usedKeys.count(key) == 0)
            m_registry.RemoveAt(i);
        else
            ++i;
    }
    // Happens on every purge, even when no entry was dropped.
    HostLink::Get().ClearPreviewCache();
}
