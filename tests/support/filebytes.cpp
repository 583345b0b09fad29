/*
 * Moves bytes between files, hex text and memory for the tests, and finds test data and leftover
 * temporary files. ReadHexFile passes a file's text to ParseHex, which does the checking. Files
 * that cannot be read and malformed hex throw std::runtime_error, so a test does not go on with
 * partial data.
 */
#include "tests/support/filebytes.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> found;
    // With an error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code error;
    const std::string prefix = file.filename().string() + "~";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

Bytes ParseHex(const std::string& text)
{
    Bytes bytes;
    // The first digit of a pair waits here, -1 when none does. Blanks and comments leave it alone,
    // so "4 a" gives the same byte as "4a": 4 * 16 + 10 = 74.
    int high = -1;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            comment = false;
            continue;
        }
        if (comment || std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c == '#') {
            comment = true;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::runtime_error(std::string("not a hex digit: ") + c);
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit still waiting at the end has no partner.
    if (high >= 0)
        throw std::runtime_error("odd number of hex digits");
    return bytes;
}

Bytes ReadHexFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return ParseHex(text.str());
}

std::filesystem::path TestDataPath(const std::string& relative)
{
    // The environment variable goes before the folder compiled in.
    const char* root = std::getenv("TROVANE_TEST_DATA");
    const std::filesystem::path base = root ? root : TROVANE_TEST_DATA_DIR;
    return base / relative;
}
