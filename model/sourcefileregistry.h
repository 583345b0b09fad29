#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class JobFile;

// The PDF files that pages (or strip marks) come from, each with its page count and the size
// and last-write time it had when it was last read: comparing these with the disk tells
// cheaply whether a file changed. A size or time of 0 is no stamp: the file counts as changed,
// and files the host reports as changed never keep one. Paths are looked up by their path key.
class SourceFileRegistry {
public:
    static constexpr std::int32_t kSourceFilesKey = static_cast<std::int32_t>(0x80000007);
    static constexpr std::int32_t kStripFilesKey = static_cast<std::int32_t>(0x8000000E);

    SourceFileRegistry() = default;
    virtual ~SourceFileRegistry() = default;
    SourceFileRegistry(const SourceFileRegistry&) = default;
    SourceFileRegistry& operator=(const SourceFileRegistry&) = default;

    // False, leaving the outputs alone, when nothing readable is at the path.
    static bool GetFileStamp(const wxString& path, std::int64_t& size, std::int64_t& time);

    int GetCount() const { return static_cast<int>(m_paths.size()); }
    wxString GetPath(int index) const;
    int GetPageCount(int index) const;
    std::int64_t GetSize(int index) const;
    std::int64_t GetTime(int index) const;
    int FindPath(const wxString& path) const;
    int GetPageCountOf(const wxString& path) const;

    // Registers the file with its current stamp; a file whose stamp cannot be read is not
    // added, and a registered one then keeps its entry as it is.
    void Add(const wxString& path, int pageCount);
    void AddWithStamp(const wxString& path, int pageCount, std::int64_t size, std::int64_t time);
    void MergeFrom(const SourceFileRegistry& other);
    // Looks the path up exactly as written.
    void MergeEntry(const SourceFileRegistry& other, int index);
    void SetPathAt(const wxString& path, int index);
    void SetEntryAt(const wxString& path, int pageCount, int index);
    void SetPageCountAt(int pageCount, int index);
    void SetPageCountAndStampAt(int pageCount, int index);
    void ClearStampAt(int index);
    void ClearStamp(const wxString& path);
    void RemoveAt(int index);
    void Clear();

    bool AllUnchanged() const;
    // Looks for a file of the entry's name in the folders; exact when its stamp is the
    // recorded one.
    bool FindInFolders(int index, const wxArrayString& folders, bool& exact, wxString& foundPath) const;

    void Save(JobFile& writer, std::int32_t groupKey) const;
    // False when the block is not in the file.
    bool Load(JobFile& reader, std::int32_t groupKey, bool optional = false);

private:
    bool IsInRange(int index) const { return index >= 0 && index < GetCount(); }
    std::size_t At(int index) const { return static_cast<std::size_t>(index); }
    void Append(const wxString& path, int pageCount, std::int64_t size, std::int64_t time);
    void RestampAt(int index);
    bool StampMatches(int index, const wxString& candidate) const;

    std::vector<wxString> m_paths;
    std::vector<int> m_pageCounts;
    std::vector<std::int64_t> m_times;
    std::vector<std::int64_t> m_sizes;
};
