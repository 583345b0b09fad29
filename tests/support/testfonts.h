#pragma once

// Fonts that tests make from the system's own, so that no font file is shipped or fetched.

#include <cstdint>
#include <filesystem>
#include <string>

// DejaVu Sans as the system has it installed.
std::filesystem::path SystemDejaVuSans();

// Writes a copy of a TrueType font with every `from` in its name table replaced by `to` (of
// the same length, so that no offset moves) and its OS/2 embedding flags (fsType) set; the
// table checksums and the file's checksum adjustment are made right again. False when the
// font cannot be read or is no TrueType file with those tables.
bool WritePatchedFont(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::string& from, const std::string& to, std::uint16_t embeddingFlags);
