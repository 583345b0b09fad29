#pragma once

#include <cstdint>

// The program's four version numbers, in the order the job-file header stores them.
bool GetProgramVersion(std::int32_t& first, std::int32_t& second, std::int32_t& third,
                       std::int32_t& fourth);
