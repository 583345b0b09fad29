#pragma once

#include <cstddef>

// Reads up to `length` bytes of the open file at the offset with pread, again after an
// interrupted call, into `buffer`; `done` says how many came, fewer only at the end of the file.
// False when the system fails.
bool ReadFileAt(int file, long long offset, void* buffer, std::size_t length, std::size_t& done);
