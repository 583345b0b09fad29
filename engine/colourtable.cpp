/*
 * Keeps drawing styles in two parallel vectors, where a key and its entry share one index. Reads
 * and writes both find that index through a linear search, and a new key goes to the end, so the
 * listing order is the order of first storing. The constructor loads the defaults, which makes
 * their order in the array the order of a fresh table.
 */
#include "engine/colourtable.h"

namespace {

// Colours are plain bytes here; SetDefaults turns them into wxColour objects.
struct DefaultStyle {
    int key;
    unsigned char line[3];
    int penStyle;
    int lineFlag;
    unsigned char fill[3];
    int fillOpacity;
};

constexpr int kSolid = ColourEntry::kPenSolid;
constexpr int kDash = ColourEntry::kPenShortDash;

// In the order a fresh table lists them.
const DefaultStyle kDefaults[] = {
    {0, {0, 0, 0}, kSolid, 255, {255, 255, 255}, 255},
    {1, {128, 128, 128}, kSolid, 255, {255, 255, 255}, 0},
    {2, {255, 0, 0}, kSolid, 255, {255, 200, 200}, 0},
    {3, {0, 0, 0}, kSolid, -1, {0, 0, 0}, 255},
    {4, {128, 128, 128}, kSolid, 255, {200, 255, 255}, 255},
    {15, {255, 0, 0}, kSolid, 0, {255, 200, 200}, 155},
    {9, {0, 0, 255}, kDash, 255, {0, 0, 255}, 155},
    {19, {0, 0, 255}, kDash, 255, {0, 0, 255}, 155},
    {5, {128, 128, 128}, kSolid, 255, {100, 200, 200}, 255},
    {10, {0, 0, 255}, kDash, 255, {0, 0, 255}, 155},
    {7, {0, 0, 0}, kSolid, -1, {200, 240, 240}, 255},
    {8, {128, 128, 128}, kSolid, -1, {0, 240, 240}, 255},
    {6, {128, 128, 128}, kSolid, 255, {255, 255, 255}, 255},
    {11, {0, 0, 0}, kSolid, 255, {100, 240, 240}, 0},
    {12, {0, 255, 0}, kSolid, 255, {100, 255, 100}, 155},
    {13, {0, 0, 0}, kSolid, 255, {255, 255, 255}, 255},
    {14, {0, 0, 0}, kSolid, 255, {205, 205, 205}, 255},
    {16, {0, 0, 0}, kSolid, 255, {200, 100, 100}, 255},
    {17, {0, 0, 0}, kSolid, 255, {255, 155, 155}, 255},
    {18, {255, 0, 0}, kSolid, -1, {255, 155, 155}, 155},
    {21, {128, 128, 128}, kDash, -1, {155, 155, 155}, 0},
    {20, {128, 128, 128}, kDash, 255, {155, 155, 155}, 0},
};

} // namespace

ColourTable::ColourTable()
{
    SetDefaults();
}

void ColourTable::SetDefaults()
{
    // Going through Set lets a repeated call overwrite the styles in place without adding keys
    // twice.
    for (const DefaultStyle& style : kDefaults) {
        const wxColour line(style.line[0], style.line[1], style.line[2]);
        const wxColour fill(style.fill[0], style.fill[1], style.fill[2]);
        Set(style.key, ColourEntry(line, style.penStyle, style.lineFlag, fill, style.fillOpacity));
    }
}

// Takes a place in the list, not a key: in a fresh table index 5 gives key 15.
int ColourTable::GetKey(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    return m_keys[static_cast<size_t>(index)];
}

ColourEntry ColourTable::Get(int key) const
{
    const int index = FindIndex(key);
    // Returns a copy, so changing it does not alter the table.
    return index < 0 ? ColourEntry() : m_entries[static_cast<size_t>(index)];
}

void ColourTable::Set(int key, const ColourEntry& entry)
{
    const int index = FindIndex(key);
    if (index >= 0) {
        m_entries[static_cast<size_t>(index)] = entry;
        return;
    }
    // Both vectors must grow together, or later indexes would pair keys with the wrong styles.
    m_keys.push_back(key);
    m_entries.push_back(entry);
}

int ColourTable::FindIndex(int key) const
{
    // The keys are not sorted, so the search goes through them in turn; Set keeps them unique.
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}
