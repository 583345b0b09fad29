#pragma once

// The job's mode, stored in the job file as this number. In the quick mode the pages form
// one group and the palettes offer only what that allows; the full mode offers everything.
// Modes 2 and 3 load and are kept as read. A palette control shows in the modes whose bits
// its mode mask holds, so a mode is also the mask of "this mode only".
namespace JobMode {

enum Value : int {
    kQuick = 1,
    kFull = 4,
};

constexpr int kFirst = 1;
constexpr int kLast = 4;

// The mode mask of a control shown in every mode.
constexpr int kEveryModeMask = 0xffff;

} // namespace JobMode
