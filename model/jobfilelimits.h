#pragma once

// The largest counts the job-file readers take. Other programs read these files as well, so
// the limits belong to the format: the program never lets a job grow past them and never
// writes one that does.
namespace JobFileLimits {

// Pages of one page group.
constexpr int kGroupPages = 100000;
// Page groups of a job (ids 0 to kPageGroups - 1).
constexpr int kPageGroups = 30;
// Usage keys one page carries.
constexpr int kPageUsageKeys = 100;
// Rows, and columns, of an imposition's grid.
constexpr int kGridSide = 200;
// Sheets times positions one imposition can place; the uses of one page (both sides of every
// cell) follow from it.
constexpr int kAssignedCells = 100000;
constexpr int kRepeatCount = 2 * kAssignedCells;
// A slot number at or beyond the largest group never shows a page.
constexpr int kSlotNumber = kGroupPages - 1;
// The edge code of a position.
constexpr int kEdgeCode = 5;
// An imposition's scale factor: scaled by more, even the smallest page (3 units) is longer
// than the longest sheet (14400 units), so no sheet can hold it. 480,000 %.
constexpr double kScaleFactor = 4800.0;

} // namespace JobFileLimits
