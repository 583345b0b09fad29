/*
 * Makes a patched copy of a TrueType font by editing its bytes in memory. Tables are found through
 * the directory at the start of the file, and names and flags are overwritten in place, so the
 * length stays the same. The checksums follow in a fixed order: first those of the changed tables,
 * then the adjustment for the whole file, which depends on them.
 */
#include "tests/support/testfonts.h"

#include <fstream>
#include <iterator>

namespace {

struct Table {
    std::size_t record = 0; // where its directory entry is
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::uint32_t Read32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void Write32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

std::uint32_t CheckSum(const std::string& bytes, std::size_t offset, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t at = offset; at < offset + length; at += 4) {
        std::uint32_t word = 0;
        // A last word that runs past the table is filled with zeros: 10 bytes are summed as three
        // words, the third made of two bytes and two zeros.
        for (std::size_t i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < offset + length ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        sum += word;
    }
    return sum;
}

bool FindTable(const std::string& bytes, const std::string& tag, Table& table)
{
    if (bytes.size() < 12)
        return false;
    const std::size_t count = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
    for (std::size_t i = 0; i < count; ++i) {
        // The directory follows a 12-byte header, and each 16-byte record holds tag, checksum,
        // offset and length. Record 2 therefore starts at 12 + 32 = 44.
        const std::size_t record = 12 + 16 * i;
        if (record + 16 > bytes.size())
            return false;
        if (bytes.compare(record, 4, tag) != 0)
            continue;
        table = {record, Read32(bytes, record + 8), Read32(bytes, record + 12)};
        return table.offset + table.length <= bytes.size();
    }
    return false;
}

void ReplaceAll(std::string& bytes, const Table& table, const std::string& from, const std::string& to)
{
    std::string area = bytes.substr(table.offset, table.length);
    // The search goes on behind the inserted text, so a replacement that contains the old name is
    // not matched again.
    for (std::size_t at = area.find(from); at != std::string::npos; at = area.find(from, at + to.size()))
        area.replace(at, from.size(), to);
    bytes.replace(table.offset, table.length, area);
}

// The name table holds Unicode names in UTF-16BE.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

} // namespace

std::filesystem::path SystemDejaVuSans()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool WritePatchedFont(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::string& from, const std::string& to, std::uint16_t embeddingFlags)
{
    if (from.size() != to.size())
        return false;
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Table name;
    Table os2;
    Table head;
    // The length checks cover the bytes patched below: 8 and 9 of OS/2, 8 to 11 of head. A source
    // that cannot be opened leaves bytes empty and fails here too.
    if (!FindTable(bytes, "name", name) || !FindTable(bytes, "OS/2", os2) || !FindTable(bytes, "head", head) ||
        os2.length < 10 || head.length < 12)
        return false;
    ReplaceAll(bytes, name, from, to);
    ReplaceAll(bytes, name, Utf16(from), Utf16(to));
    bytes[os2.offset + 8] = static_cast<char>(embeddingFlags >> 8);
    bytes[os2.offset + 9] = static_cast<char>(embeddingFlags & 0xFF);
    // The adjustment field has to be zero while head and the whole file are summed. The value
    // written last then brings the file's total to 0xB1B0AFBA.
    Write32(bytes, head.offset + 8, 0);
    for (const Table* table : {&name, &os2, &head})
        Write32(bytes, table->record + 4, CheckSum(bytes, table->offset, table->length));
    Write32(bytes, head.offset + 8, 0xB1B0AFBAu - CheckSum(bytes, 0, bytes.size()));
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}
