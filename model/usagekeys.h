#pragma once

#include "model/jobfilelimits.h"

// Usage keys say which impositions use a source page. Each imposition has its own key;
// while the job's automatic-filling check is on, all of them use the common key instead.
// Usage keys are not page-group ids.
constexpr int kMaxImpoKey = 99999;
constexpr int kCommonUsageKey = 100000;

// The most usage keys one page may carry in a job file.
constexpr int kMaxStoredUsageKeys = JobFileLimits::kPageUsageKeys;
