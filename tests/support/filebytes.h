#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// Bytes from hex text: pairs of hex digits; blanks, line breaks and '#' comments to the end
// of a line are ignored.
Bytes ParseHex(const std::string& text);
Bytes ReadHexFile(const std::filesystem::path& path);

// The temporary files that writes replacing the file have beside it: "name~" and more.
std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& file);

// A file under tests/data.
std::filesystem::path TestDataPath(const std::string& relative);
