#pragma once

// Which page group an imposition draws its pages from, named by the imposition's usage key.
struct ImpoUsagePair {
    int usageKey = 0;
    int groupId = 0;
};
