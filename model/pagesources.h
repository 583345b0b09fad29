#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "foundation/lengthunit.h"
#include "model/impousagepair.h"
#include "model/pagegroup.h"
#include "model/sourcefileregistry.h"

class wxWindow;

// The page groups of a job (at most 30, ids 0 to 29) and the registry of their source files.
// Lookups by a group id that no group has are answered by an empty default group.
class PageSources {
public:
    static constexpr int kMaxGroups = JobFileLimits::kPageGroups;

    explicit PageSources(wxWindow* parentWindow);
    PageSources(const PageSources& other);
    PageSources& operator=(const PageSources& other);
    ~PageSources();

    void SetOwner(wxWindow* window) { m_parentWindow = window; }
    wxWindow* GetOwner() const { return m_parentWindow; }

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    int GetGroupIdAt(int index) const;
    bool HasGroup(int id) const { return FindGroup(id) != nullptr; }
    const PageGroup& GetGroup(int id) const;
    PageGroup& GetGroup(int id);
    void CreateGroup(int id);
    // The lowest free id, or -1 when all are taken.
    int AddGroup();
    bool RemoveGroup(int id);
    void ClearGroup(int id);
    // Keeps only the first group, emptied.
    void Reset();
    // The quick mode keeps one group, id 0, every page used by the key, scaled and fed once.
    void ApplyJobMode(int jobMode, int key);
    bool IsEmpty() const;
    int SetCurrentGroupId(int id) { return m_currentGroupId = id; }
    int GetCurrentGroupId() const;
    void SetGroupWindowId(int windowId, int groupId);
    int GetWindowIdByCommand(int commandId) const;
    int GetGroupCommandId(int groupId) const;
    int GetGroupIdByCommand(int commandId) const;

    const SourcePage& GetPage(int key, int groupId, int viewIndex) const;
    const SourcePage& FindPageInView(int key, int groupId, int viewIndex, int& arrayIndex) const;
    const SourcePage& GetPageAt(int groupId, int index) const;
    int CountPagesInView(int groupId, int key) const;
    bool GetPageRepeat(int groupId, int key, int viewIndex, int& repeat) const;
    int GetPageScale(int groupId, int key, int viewIndex, double& factor) const;
    // -1 when no group has the id: the pages would be lost in the default group.
    int InsertPage(const SourcePage& page, int groupId, int index);
    bool AnyModified() const;

    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);
    void RelinkFile(const wxString& oldPath, const wxString& newPath);
    void RemoveUsageKey(int key);
    void AddUsageKeyToAll(int key);
    bool IsKeyUsed(int key) const;
    void AssignRemainingPages(int key, const std::vector<ImpoUsagePair>& usagePairs);
    // The usage keys of every page, group by group in list order. A change of keys alone (no
    // page added, removed or moved) is taken back by setting them again.
    using PageKeys = std::vector<std::vector<std::vector<int>>>;
    PageKeys GetPageKeys() const;
    void SetPageKeys(const PageKeys& keys);
    // The first page, in list order, with more usage keys than a job file holds; false when
    // there is none.
    bool FindPageBeyondKeys(int& groupId, int& pageIndex) const;
    // One walk over the pages for every imposition marked to assign; the same pages as one call
    // of the above per imposition, in list order. lastKey is the usage key assigned last.
    void AssignRemainingPages(const std::vector<ImpoInOrder>& impositions, bool common, int lastKey);

    const SourceFileRegistry& GetRegistry() const { return m_registry; }
    SourceFileRegistry& GetRegistry() { return m_registry; }
    void ClearFileStamp(const wxString& path) { m_registry.ClearStamp(path); }
    void SetSourcesValid(bool valid) { m_sourcesValid = valid; }
    bool AreSourcesValid() const { return m_sourcesValid; }
    // A source file changed and the user kept the pages as they were: they need an update.
    void SetNeedsUpdate(bool needsUpdate) { m_needsUpdate = needsUpdate; }
    bool NeedsUpdate() const { return m_needsUpdate; }
    // Drops duplicate entries and files that no page uses.
    void PurgeRegistry();

    // Source verification: result bits 1 pages or links updated, 2 outdated pages or links
    // kept, 4 cancelled or failed; 0 nothing to do. Job mode 1 asks no question about pages.
    int VerifySources(LengthUnit lengthUnit, bool allowCancel, bool allowSkip, const wxArrayString& folders,
                      bool force, int jobMode);
    int RelinkMissing(bool allowCancel, bool allowSkip, const wxArrayString& folders, int jobMode);
    // Reads every page of the file into the group, before its marked page or at the end; the
    // outcome is in AreSourcesValid().
    void LoadPdf(const wxString& path, int groupId, std::vector<int>* usageKeys, LengthUnit lengthUnit);
    bool FindFilePage(int& groupId, int& index, const wxString& path, int pageNumber) const;
    void RemovePagesBeyond(const wxString& path, int pageCount);

private:
    PageGroup* FindGroup(int id) const;
    void RenumberCommandIds();
    void RemoveGroupsAfterFirst();
    int InsertNewPages(int index, const SourceFileRegistry& counts, bool allowCancel, int jobMode);
    int RemoveLostPages(int index, const SourceFileRegistry& counts, bool allowCancel, bool allowSkip, int jobMode);

    bool m_sourcesValid = false;
    bool m_needsUpdate = false;
    int m_currentGroupId = -1;
    std::vector<std::unique_ptr<PageGroup>> m_groups;
    PageGroup m_defaultGroup;
    SourceFileRegistry m_registry;
    wxWindow* m_parentWindow = nullptr;
};
