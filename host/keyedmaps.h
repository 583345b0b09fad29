#pragma once

#include <set>
#include <vector>

#include <wx/string.h>

// Small maps keyed by a file path. Paths name files on a case-sensitive file system, so keys
// are compared exactly: two spellings that differ in letter case are two files.

// Per path, a set of distinct integers (page indices).
class StringIntListMap {
public:
    StringIntListMap() = default;
    virtual ~StringIntListMap() = default;

    void Add(const wxString& key, int value);
    bool Contains(const wxString& key, int value) const;
    void Clear();

private:
    int FindKey(const wxString& key) const;

    std::vector<wxString> m_keys;
    std::vector<std::set<int>> m_values; // a large job places thousands of pages of one file
};

// Per path, one flag; an absent path reads as false.
class StringFlagMap {
public:
    StringFlagMap() = default;
    virtual ~StringFlagMap() = default;

    void Set(const wxString& key, bool flag);
    bool Get(const wxString& key) const;
    void Clear();

private:
    int FindKey(const wxString& key) const;

    std::vector<wxString> m_keys;
    std::vector<bool> m_flags;
};
