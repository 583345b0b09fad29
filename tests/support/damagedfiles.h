#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// Every name under which the program keeps a damaged file's bytes beside it ("user.damaged.ini",
// "user.damaged_2.ini" ...) taken by a file of its own in the folder.
void TakeEveryAsideName(const std::filesystem::path& folder, const std::string& stem, const std::string& extension);
