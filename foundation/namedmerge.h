#pragma once

#include <vector>

// A list of named entries (presets, page sizes, the keys of a settings group) that this program
// changed from base (as it read the file) to ours, merged with theirs (the file as it stands
// now, another program's changes in it): only this program's changes are made to theirs. An
// entry it added or changed is its own; one it removed goes, unless the other program changed it
// meanwhile (this program removes only what it saw); every other entry is as theirs has it. The
// order is ours, then the entries only theirs holds, in their order.
template <class Entry, class Same>
std::vector<Entry> MergeNamedEntries(const std::vector<Entry>& base, const std::vector<Entry>& ours,
                                     const std::vector<Entry>& theirs, Same same)
{
    const auto find = [](const std::vector<Entry>& entries, const auto& name) -> const Entry* {
        for (const Entry& entry : entries) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    };
    std::vector<Entry> merged;
    for (const Entry& mine : ours) {
        const Entry* read = find(base, mine.name);
        const Entry* now = find(theirs, mine.name);
        if (!read || !same(*read, mine))
            merged.push_back(mine);
        else if (now)
            merged.push_back(*now);
    }
    for (const Entry& other : theirs) {
        if (find(ours, other.name))
            continue;
        const Entry* read = find(base, other.name);
        if (!read || !same(*read, other))
            merged.push_back(other);
    }
    return merged;
}
