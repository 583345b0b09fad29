/*
 * Splits a file's bytes into lines before any decoding, so a bad sequence spoils only its own
 * line. DecodeTextLines takes the encoding from EncodingOf, walks the bytes one code unit at a
 * time with UnitAt, and hands each stretch between line ends to AddLine, which converts it or
 * records the loss.
 */
#include "foundation/textlines.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <wx/strconv.h>

namespace {

// How the file's text is stored: its byte-order mark names the encoding, UTF-8 without one.
struct TextEncoding {
    const wxMBConv* conversion;
    std::size_t unitSize;
    bool bigEndian;
    std::size_t markSize;
};

bool StartsWith(const std::string& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < mark.size())
        return false;
    std::size_t at = 0;
    for (const unsigned char byte : mark) {
        if (static_cast<unsigned char>(bytes[at++]) != byte)
            return false;
    }
    return true;
}

TextEncoding EncodingOf(const std::string& bytes)
{
    // Static because the returned encoding only points to its converter, which has to outlive this
    // call.
    static const wxMBConvStrictUTF8 utf8;
    static const wxMBConvUTF16LE utf16le;
    static const wxMBConvUTF16BE utf16be;
    static const wxMBConvUTF32LE utf32le;
    static const wxMBConvUTF32BE utf32be;
    // The UTF-32 marks first: the little-endian one begins with the UTF-16 one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return {&utf32le, 4, false, 4};
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return {&utf32be, 4, true, 4};
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return {&utf16le, 2, false, 2};
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return {&utf16be, 2, true, 2};
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {&utf8, 1, false, 3};
    return {&utf8, 1, false, 0};
}

// Takes the most significant byte first in either byte order: the little-endian pair 0A 00 is read
// from its end and gives 0x000A. The caller must make sure that a whole unit lies at the position.
std::uint32_t UnitAt(const std::string& bytes, std::size_t at, const TextEncoding& encoding)
{
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < encoding.unitSize; ++i) {
        const std::size_t byte = encoding.bigEndian ? at + i : at + encoding.unitSize - 1 - i;
        unit = unit << 8 | static_cast<unsigned char>(bytes[byte]);
    }
    return unit;
}

void AddLine(const std::string& bytes, std::size_t start, std::size_t end, const TextEncoding& encoding,
             DecodedLines& decoded)
{
    // The two characters of "\r\n" are separate line ends; the empty stretch between them stops
    // here and does not count as damage.
    if (end <= start)
        return;
    const wxString line(bytes.data() + start, *encoding.conversion, end - start);
    // The stretch has bytes, so an empty string means that the conversion failed.
    if (line.empty())
        decoded.undecodable = true;
    else
        decoded.lines.push_back(line);
}

} // namespace

DecodedLines DecodeTextLines(const std::string& bytes, bool withOpenLastLine)
{
    const TextEncoding encoding = EncodingOf(bytes);
    DecodedLines decoded;
    std::size_t lineStart = encoding.markSize;
    std::size_t at = encoding.markSize;
    for (; at + encoding.unitSize <= bytes.size(); at += encoding.unitSize) {
        const std::uint32_t unit = UnitAt(bytes, at, encoding);
        // Whole units are compared, so a 0A byte inside another UTF-16 character, such as U+010A,
        // does not split the line.
        if (unit != '\n' && unit != '\r')
            continue;
        AddLine(bytes, lineStart, at, encoding, decoded);
        lineStart = at + encoding.unitSize;
    }
    // "a\nb" leaves the start at 2 of 3 bytes, so the line is open; "a\n" leaves it at 2 of 2.
    // Stray bytes too few for a unit also leave it open.
    decoded.lastLineOpen = lineStart != bytes.size();
    if (decoded.lastLineOpen && withOpenLastLine)
        AddLine(bytes, lineStart, bytes.size(), encoding, decoded);
    return decoded;
}
