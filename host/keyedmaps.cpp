/*
 * Keeps two path-keyed maps as parallel vectors: the key at index i owns the value set or the flag
 * at index i. A lookup is a linear search through the keys, so its cost grows with the number of
 * paths. Add and Set append to both vectors together and Clear empties both, which keeps the
 * indexes matched.
 */
#include "host/keyedmaps.h"

#include <algorithm>

namespace {

int IndexOf(const std::vector<wxString>& keys, const wxString& key)
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

} // namespace

int StringIntListMap::FindKey(const wxString& key) const
{
    return IndexOf(m_keys, key);
}

void StringIntListMap::Add(const wxString& key, int value)
{
    int index = FindKey(key);
    if (index < 0) {
        m_keys.push_back(key);
        m_values.emplace_back();
        index = static_cast<int>(m_keys.size()) - 1;
    }
    // The set drops a repeated value: adding page 3 twice under one path stores it once.
    m_values[static_cast<size_t>(index)].insert(value);
}

bool StringIntListMap::Contains(const wxString& key, int value) const
{
    const int index = FindKey(key);
    if (index < 0)
        return false;
    return m_values[static_cast<size_t>(index)].count(value) != 0;
}

void StringIntListMap::Clear()
{
    m_keys.clear();
    m_values.clear();
}

int StringFlagMap::FindKey(const wxString& key) const
{
    return IndexOf(m_keys, key);
}

void StringFlagMap::Set(const wxString& key, bool flag)
{
    const int index = FindKey(key);
    if (index >= 0) {
        m_flags[static_cast<size_t>(index)] = flag;
        return;
    }
    m_keys.push_back(key);
    m_flags.push_back(flag);
}

bool StringFlagMap::Get(const wxString& key) const
{
    const int index = FindKey(key);
    return index >= 0 && m_flags[static_cast<size_t>(index)];
}

void StringFlagMap::Clear()
{
    m_keys.clear();
    m_flags.clear();
}
