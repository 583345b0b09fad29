/*
 * Keeps a list of files as four parallel vectors, in which one index names the same file in each,
 * so entries must be appended, erased and cleared in all four together. Lookups go through
 * FindPath, and stamps come from GetFileStamp or, on loading, from the job file. Files that the
 * host link has marked get a stamp of 0 when added, merged or restamped, and read as 0 through the
 * getters. AllUnchanged and FindInFolders compare the recorded stamps with the disk, while Save
 * and Load carry the list through a job file group.
 */
#include "model/sourcefileregistry.h"

#include <cstdint>

#include "foundation/jobfile.h"
#include "model/hostlink.h"
#include "model/pathkey.h"
#include "platform/win32/filestat.h"

namespace {

// Save writes these numbers and Load searches for the same ones, so changing one makes that value
// unfindable in job files already written.
enum RegistryKey : std::int32_t {
    kRegistryKeyCount = 87,
    kRegistryKeyPath = 88,
    kRegistryKeyPageCount = 89,
    kRegistryKeySize = 202,
    kRegistryKeyTime = 203,
};

// The name and extension of a recorded path, whichever separator the file that recorded
// it used; nothing that could lead out of the folder it is looked for in.
wxString FinalNameComponent(const wxString& path)
{
    // Both separators count, so "C:\jobs/a.pdf" gives "a.pdf". A path without a separator is
    // returned whole, and one ending in a separator gives an empty name, which FindInFolders
    // treats as nothing to look for.
    const size_t separator = path.find_last_of("/\\");
    const wxString name = separator == wxString::npos ? path : path.Mid(separator + 1);
    if (name == "." || name == "..")
        return wxString();
    return name;
}

// Tells a stamp that is not in the block from one that is; no real stamp has this value.
constexpr std::int64_t kNoValue = INT64_MIN;

wxString CandidateIn(const wxString& folder, const wxString& name)
{
    return folder.EndsWith("/") ? folder + name : folder + "/" + name;
}

} // namespace

bool SourceFileRegistry::GetFileStamp(const wxString& path, std::int64_t& size, std::int64_t& time)
{
    // The path goes to GetFileStat as UTF-8 with its length, so characters outside the local code
    // page survive.
    const wxScopedCharBuffer utf8 = path.utf8_str();
    FileStat stat;
    if (!GetFileStat(std::string(utf8.data(), utf8.length()), stat))
        return false;
    // The outputs are written only after the query has succeeded; RestampAt passes the stored
    // fields themselves and relies on this.
    size = stat.size;
    time = stat.lastWriteTime;
    return true;
}

wxString SourceFileRegistry::GetPath(int index) const
{
    return IsInRange(index) ? m_paths[At(index)] : wxString();
}

// An index out of range gives 0, whereas GetPageCountOf answers -1 for a path that is not
// registered.
int SourceFileRegistry::GetPageCount(int index) const
{
    return IsInRange(index) ? m_pageCounts[At(index)] : 0;
}

// The mark is asked for at each call, so a file marked after it was added reads as 0 although
// m_sizes still holds its old size.
std::int64_t SourceFileRegistry::GetSize(int index) const
{
    if (!IsInRange(index) || HostLink::Get().IsHostDocumentMarked(m_paths[At(index)]))
        return 0;
    return m_sizes[At(index)];
}

std::int64_t SourceFileRegistry::GetTime(int index) const
{
    if (!IsInRange(index) || HostLink::Get().IsHostDocumentMarked(m_paths[At(index)]))
        return 0;
    return m_times[At(index)];
}

// Returns the first match in list order, or -1. The plain comparison comes first because it spares
// building a path key for the stored path.
int SourceFileRegistry::FindPath(const wxString& path) const
{
    const wxString key = PathKey(path);
    for (int i = 0; i < GetCount(); ++i) {
        if (m_paths[At(i)] == path || PathKey(m_paths[At(i)]) == key)
            return i;
    }
    return -1;
}

int SourceFileRegistry::GetPageCountOf(const wxString& path) const
{
    const int index = FindPath(path);
    return index < 0 ? -1 : m_pageCounts[At(index)];
}

// Every new entry passes through here, which keeps the four vectors equally long. Duplicates are
// not checked: the callers search first.
void SourceFileRegistry::Append(const wxString& path, int pageCount, std::int64_t size, std::int64_t time)
{
    m_paths.push_back(path);
    m_pageCounts.push_back(pageCount);
    m_times.push_back(time);
    m_sizes.push_back(size);
}

void SourceFileRegistry::Add(const wxString& path, int pageCount)
{
    std::int64_t size = 0;
    std::int64_t time = 0;
    if (path.empty() || !GetFileStamp(path, size, time))
        return;
    // A marked file must still be readable to be added, but its real stamp is dropped at once so
    // that it counts as changed.
    if (HostLink::Get().IsHostDocumentMarked(path))
        size = time = 0;
    AddWithStamp(path, pageCount, size, time);
}

void SourceFileRegistry::AddWithStamp(const wxString& path, int pageCount, std::int64_t size, std::int64_t time)
{
    if (path.empty())
        return;
    const int index = FindPath(path);
    if (index < 0) {
        Append(path, pageCount, size, time);
        return;
    }
    // The entry keeps the spelling of the path it was first registered with; only page count and
    // stamp are replaced.
    m_pageCounts[At(index)] = pageCount;
    m_sizes[At(index)] = size;
    m_times[At(index)] = time;
}

void SourceFileRegistry::MergeFrom(const SourceFileRegistry& other)
{
    for (int i = 0; i < other.GetCount(); ++i)
        MergeEntry(other, i);
}

// Compares whole paths and not path keys, so a different spelling of a registered path is appended
// as an entry of its own. On an equal path the other registry's values win.
void SourceFileRegistry::MergeEntry(const SourceFileRegistry& other, int index)
{
    if (!other.IsInRange(index))
        return;
    const wxString& path = other.m_paths[other.At(index)];
    const bool marked = HostLink::Get().IsHostDocumentMarked(path);
    const std::int64_t size = marked ? 0 : other.m_sizes[other.At(index)];
    const std::int64_t time = marked ? 0 : other.m_times[other.At(index)];
    const int pageCount = other.m_pageCounts[other.At(index)];
    for (int i = 0; i < GetCount(); ++i) {
        if (m_paths[At(i)] == path) {
            m_pageCounts[At(i)] = pageCount;
            m_sizes[At(i)] = size;
            m_times[At(i)] = time;
            return;
        }
    }
    Append(path, pageCount, size, time);
}

// Page count and stamp stay, so the new path is afterwards checked against the stamp recorded for
// the old one.
void SourceFileRegistry::SetPathAt(const wxString& path, int index)
{
    if (IsInRange(index))
        m_paths[At(index)] = path;
}

// Has no range check of its own: callers must have tested the index.
void SourceFileRegistry::RestampAt(int index)
{
    const wxString& path = m_paths[At(index)];
    if (HostLink::Get().IsHostDocumentMarked(path)) {
        m_sizes[At(index)] = 0;
        m_times[At(index)] = 0;
        return;
    }
    // Writes straight into the stored fields; if the file cannot be read, both keep what they
    // held.
    GetFileStamp(path, m_sizes[At(index)], m_times[At(index)]);
}

void SourceFileRegistry::SetEntryAt(const wxString& path, int pageCount, int index)
{
    if (!IsInRange(index))
        return;
    // The path has to be stored before RestampAt, which reads it back from m_paths to find the
    // file.
    m_paths[At(index)] = path;
    m_pageCounts[At(index)] = pageCount;
    RestampAt(index);
}

void SourceFileRegistry::SetPageCountAt(int pageCount, int index)
{
    if (IsInRange(index))
        m_pageCounts[At(index)] = pageCount;
}

void SourceFileRegistry::SetPageCountAndStampAt(int pageCount, int index)
{
    if (!IsInRange(index))
        return;
    m_pageCounts[At(index)] = pageCount;
    RestampAt(index);
}

void SourceFileRegistry::ClearStampAt(int index)
{
    if (!IsInRange(index))
        return;
    m_sizes[At(index)] = 0;
    m_times[At(index)] = 0;
}

void SourceFileRegistry::ClearStamp(const wxString& path)
{
    // An unknown path gives -1, which ClearStampAt ignores as out of range.
    ClearStampAt(FindPath(path));
}

// Later entries move down by one, so indexes held from before the call no longer fit; a loop that
// removes entries should run from the end.
void SourceFileRegistry::RemoveAt(int index)
{
    if (!IsInRange(index))
        return;
    m_paths.erase(m_paths.begin() + index);
    m_pageCounts.erase(m_pageCounts.begin() + index);
    m_times.erase(m_times.begin() + index);
    m_sizes.erase(m_sizes.begin() + index);
}

void SourceFileRegistry::Clear()
{
    m_paths.clear();
    m_pageCounts.clear();
    m_times.clear();
    m_sizes.clear();
}

// True for an empty registry. One entry that is marked, has no stamp, cannot be read or differs
// from the disk is enough for false.
bool SourceFileRegistry::AllUnchanged() const
{
    for (int i = 0; i < GetCount(); ++i) {
        const wxString& path = m_paths[At(i)];
        // This test comes before the disk is touched. It also makes an empty file count as
        // changed, since its real size of 0 cannot be told from a missing stamp.
        if (HostLink::Get().IsHostDocumentMarked(path) || m_sizes[At(i)] == 0 || m_times[At(i)] == 0)
            return false;
        if (!StampMatches(i, path))
            return false;
    }
    return true;
}

bool SourceFileRegistry::StampMatches(int index, const wxString& candidate) const
{
    std::int64_t size = 0;
    std::int64_t time = 0;
    return GetFileStamp(candidate, size, time) && size == m_sizes[At(index)] && time == m_times[At(index)];
}

bool SourceFileRegistry::FindInFolders(int index, const wxArrayString& folders, bool& exact,
                                       wxString& foundPath) const
{
    exact = false;
    if (!IsInRange(index))
        return false;
    const wxString name = FinalNameComponent(m_paths[At(index)]);
    if (name.empty())
        return false;
    wxArrayString candidates;
    for (const wxString& folder : folders) {
        // An empty folder would turn "a.pdf" into "/a.pdf", a file in the root, so it is left out.
        if (!folder.empty())
            candidates.push_back(CandidateIn(folder, name));
    }
    const bool marked = HostLink::Get().IsHostDocumentMarked(m_paths[At(index)]);
    // All folders are tried for a matching stamp before any other file is accepted. If the first
    // folder holds a changed "a.pdf" and the second the recorded one, the second is found.
    for (const wxString& candidate : candidates) {
        if (StampMatches(index, candidate)) {
            foundPath = candidate;
            exact = !marked;
            return true;
        }
    }
    // Without a matching stamp, the first readable file of that name is taken, in folder order.
    // When this finds nothing either, foundPath is left as it was.
    for (const wxString& candidate : candidates) {
        std::int64_t size = 0;
        std::int64_t time = 0;
        if (GetFileStamp(candidate, size, time)) {
            foundPath = candidate;
            exact = !marked && StampMatches(index, candidate);
            return true;
        }
    }
    return false;
}

void SourceFileRegistry::Save(JobFile& writer, std::int32_t groupKey) const
{
    writer.WriteInt(0, groupKey).WriteInt(GetCount(), kRegistryKeyCount);
    for (int i = 0; i < GetCount(); ++i) {
        writer.WriteString(m_paths[At(i)], kRegistryKeyPath).WriteInt(m_pageCounts[At(i)], kRegistryKeyPageCount);
        // The getters are used here instead of the vectors so that a file marked since it was
        // added is saved with a stamp of 0.
        writer.WriteInt64(GetSize(i), kRegistryKeySize).WriteInt64(GetTime(i), kRegistryKeyTime);
    }
    writer.EndGroup();
}

// Entries already in the registry are not cleared; loaded ones are added to them or update them by
// path key.
bool SourceFileRegistry::Load(JobFile& reader, std::int32_t groupKey, bool optional)
{
    if (!reader.FindKey(groupKey, false, optional))
        return false;
    std::int32_t count = 0;
    reader.ReadInt(count, kRegistryKeyCount, true);
    // A missing path or page count repeats the previous entry's.
    wxString path;
    std::int32_t pageCount = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const bool hasPath = reader.ReadStringChecked(path, kRegistryKeyPath, true);
        const bool hasCount = reader.ReadIntChecked(pageCount, kRegistryKeyPageCount, true);
        const std::int64_t size = reader.GetInt64(kNoValue, kRegistryKeySize, true);
        const std::int64_t time = reader.GetInt64(kNoValue, kRegistryKeyTime, true);
        // A missing size or time becomes 0, the value for no stamp. Going through AddWithStamp
        // also drops an entry without a path and folds repeated paths into one.
        AddWithStamp(path, pageCount, size == kNoValue ? 0 : size, time == kNoValue ? 0 : time);
        // Once the block has run out, every further entry would repeat this one: a damaged
        // count then costs nothing.
        if (!hasPath && !hasCount && size == kNoValue && time == kNoValue)
            break;
    }
    // Undoes the step into the group made by FindKey, so each way out after that call has to come
    // through here.
    reader.LeaveGroup();
    return true;
}
