#pragma once

#include "model/jobfilelimits.h"

// What one imposition can place. The page assignment never gives an imposition more sheets
// or cells (sheets times positions) than these, and the job-file readers refuse values that
// lie beyond anything it could place.
constexpr int kMaxAssignedSheets = 100000;
constexpr int kMaxAssignedCells = JobFileLimits::kAssignedCells;
// A slot number at or beyond the largest group a job can hold never shows a page.
constexpr int kMaxSlotNumber = JobFileLimits::kSlotNumber;
// More uses of one page than both sides of every cell of an imposition can never be placed.
constexpr int kMaxRepeatCount = JobFileLimits::kRepeatCount;
// The longest sheet side an imposition can have (200 inches); no bleed can reach further.
constexpr double kMaxSheetSidePoints = 14400.0;
// The shortest side a PDF page can have (3 units).
constexpr double kMinPageSidePoints = 3.0;
// Scaled by more, even the smallest page is longer than the longest sheet: no sheet can hold
// it.
constexpr double kMaxScaleFactor = JobFileLimits::kScaleFactor;
static_assert(kMaxScaleFactor == kMaxSheetSidePoints / kMinPageSidePoints);
