#pragma once

#include <cstdint>
#include <string>

// What the file system reports of one file: its size in bytes and its last-write time as a
// Windows file time (100-nanosecond ticks since 1601-01-01 UTC), as job files record them.
struct FileStat {
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
};

// False, leaving out untouched, when nothing readable is at the UTF-8 path or it is no
// regular file.
bool GetFileStat(const std::string& utf8Path, FileStat& out);

// The time now in the same ticks, to compare with a file's last-write time.
std::int64_t CurrentFileTime();
