#pragma once

#include "engine/impo.h"

#include <vector>

// The working state of the page assignment, shared by its two source files.

// How one sheet's fill ended.
enum FillCode {
    kFillShort = 0, // the pages ran out on this sheet, some slots got gaps
    kFillExact = 1, // every slot got a page and the group has no further page
    kFillFull = 2,  // every slot got a page and more pages follow
    kFillNoSlot = 3, // no free slot of the group and direction on this sheet
    kFillEmpty = 4,  // every slot of the sheet got a gap
};

// Layout kinds.
constexpr int kKindNUp = 0;
constexpr int kKindBooklet = 1;
constexpr int kKindCutStack = 2;

// NextSheet results.
constexpr int kSheetReady = 0;
constexpr int kGroupFull = 1;
constexpr int kNoMoreSheets = 2;

// The impositions assigned together, in order, with their sheet counts for the group being
// filled and their largest counts over all groups.
struct Impo::FillScope {
    std::vector<Impo*> impos;
    std::vector<int> sheets;
    std::vector<int> maxima;
    bool jobCheck = false;

    int Size() const { return static_cast<int>(impos.size()); }
    int Sheets(int x) const { return sheets[static_cast<std::size_t>(x)]; }
};

// Where a fill stands: imposition, its index in the scope, the sheet (0 before the first),
// the sheets taken of the current group of sheets, and whether no sheet was taken yet.
struct Impo::FillCursor {
    Impo* impo = nullptr;
    int x = 0;
    int n = 0;
    int k = 0;
    bool fresh = true;
};
