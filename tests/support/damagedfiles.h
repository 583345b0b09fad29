#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"

// A file as a user may find it damaged, made from a good one.
enum class Damage {
    kEmpty,
    kRandomBytes,
    kCutInHalf,
    kRepeated,
    // Bytes that are not UTF-8 ("\xC3(\xFF\xFE") after the first "=" of each line.
    kInvalidUtf8AfterEquals,
};

Bytes Damaged(const Bytes& good, Damage damage);

// For a table's row names.
std::string DamageName(Damage damage);
