#pragma once

#include <vector>

// Which page group an imposition uses. The key is the one the imposition's pages carry
// (its own key, or the common key while the job's automatic-filling check is on).
class ImpoUsagePair {
public:
    ImpoUsagePair() = default;
    ImpoUsagePair(int key, int group) : usageKey(key), groupId(group) {}
    virtual ~ImpoUsagePair() = default;
    ImpoUsagePair(const ImpoUsagePair&) = default;
    ImpoUsagePair& operator=(const ImpoUsagePair&) = default;

    int usageKey = 0;
    int groupId = 0;
};

using ImpoUsagePairArray = std::vector<ImpoUsagePair>;

// One imposition of the list, in list order, for handing out the remaining pages: its key, the
// page groups it uses and whether it is one that the remaining pages go to now.
struct ImpoInOrder {
    int key = 0;
    std::vector<int> groupIds;
    bool assign = false;
};
