#pragma once

#include <vector>

#include "engine/colourentry.h"

// Drawing styles by small integer keys, in the order in which each key was first stored:
// the order in which the table is listed and written.
class ColourTable {
public:
    // Holds the defaults from the start.
    ColourTable();
    virtual ~ColourTable() = default;

    // Stores the built-in styles of keys 0 to 21; other keys keep theirs.
    void SetDefaults();
    // -1 when the index is not below the count.
    int GetKey(int index) const;
    int GetCount() const { return static_cast<int>(m_keys.size()); }
    // A key without an entry gives the default-constructed style.
    ColourEntry Get(int key) const;
    // A stored key keeps its place; a new one is appended.
    void Set(int key, const ColourEntry& entry);

private:
    int FindIndex(int key) const;

    std::vector<ColourEntry> m_entries;
    std::vector<int> m_keys;
};
