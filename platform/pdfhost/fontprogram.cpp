/*
 * Loads a whole font file into memory, opens one face of it with FreeType and answers glyph
 * numbers, measures and descriptive data from that face. The constructor either ends with a
 * scalable SFNT face or throws, so the other methods use the face without checking it. FreeType
 * goes on reading from m_bytes while the face lives, so the bytes must not change or move after
 * construction.
 */
#include "platform/pdfhost/fontprogram.h"

#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/hosttypes.h"

struct FontProgram::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Also runs when the constructor throws, since m_library is built by then; the null checks
    // cover a failure before the library or the face existed. The face goes first because it
    // belongs to the library.
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& why)
{
    throw HostError(kHostErrorFile, "The font \"" + fileName + "\" cannot be used: " + why + ".");
}

} // namespace

FontProgram::FontProgram(const std::string& fileName, int faceIndex)
    : m_library(std::make_unique<Library>()), m_faceIndex(faceIndex)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        Fail(fileName, "the file cannot be read");
    // In one piece: a font file is hundreds of kilobytes.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg answers -1 when it fails, which must not reach the resize below as a huge size.
    if (size < 0 || !in)
        Fail(fileName, "the file cannot be read");
    m_bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(m_bytes.data(), size))
        Fail(fileName, "the file cannot be read");
    if (FT_Init_FreeType(&m_library->library) != 0)
        Fail(fileName, "the font library does not start");
    if (FT_New_Memory_Face(m_library->library, reinterpret_cast<const FT_Byte*>(m_bytes.data()),
                           static_cast<FT_Long>(m_bytes.size()), faceIndex, &m_library->face) != 0)
        Fail(fileName, "it is no font file the font library reads");
    // An em of zero units is refused as well, so that UnitsPerEm can serve as a divisor.
    if (!FT_IS_SFNT(m_library->face) || !FT_IS_SCALABLE(m_library->face) || m_library->face->units_per_EM == 0)
        Fail(fileName, "it has no TrueType outlines");
}

// Defaulted here because the unique_ptr needs the complete Library type to delete it, and the
// header only declares it.
FontProgram::~FontProgram() = default;

unsigned FontProgram::GlyphOf(char32_t character) const
{
    return FT_Get_Char_Index(m_library->face, character);
}

int FontProgram::Advance(unsigned glyph) const
{
    FT_Fixed advance = 0;
    // Without FT_LOAD_NO_SCALE the advance would depend on a pixel size, which is not set here. A
    // glyph whose advance cannot be read counts as zero wide.
    if (FT_Get_Advance(m_library->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return static_cast<int>(advance);
}

int FontProgram::UnitsPerEm() const
{
    return m_library->face->units_per_EM;
}

int FontProgram::Ascender() const
{
    return m_library->face->ascender;
}

int FontProgram::Descender() const
{
    return m_library->face->descender;
}

int FontProgram::CapHeight() const
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_library->face, FT_SFNT_OS2));
    // The OS/2 table has sCapHeight only from version 2 on; an older table, or a height of zero,
    // falls back to the ascender.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0)
        return os2->sCapHeight;
    return Ascender();
}

double FontProgram::ItalicAngle() const
{
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(m_library->face, FT_SFNT_POST));
    // The angle is stored as 16.16 fixed point: -786432 / 65536.0 gives -12 degrees.
    return post ? post->italicAngle / 65536.0 : 0.0;
}

bool FontProgram::IsFixedPitch() const
{
    return FT_IS_FIXED_WIDTH(m_library->face);
}

void FontProgram::BoundingBox(int box[4]) const
{
    const FT_BBox& bbox = m_library->face->bbox;
    box[0] = static_cast<int>(bbox.xMin);
    box[1] = static_cast<int>(bbox.yMin);
    box[2] = static_cast<int>(bbox.xMax);
    box[3] = static_cast<int>(bbox.yMax);
}

std::string FontProgram::PostScriptName() const
{
    std::string name;
    if (const char* postScript = FT_Get_Postscript_Name(m_library->face))
        name = postScript;
    else if (m_library->face->family_name)
        name = m_library->face->family_name;
    // Only characters that a PDF name and a subset tag's reader take without escapes.
    std::string clean;
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            clean += c;
    }
    // "Foo Sans" becomes "FooSans"; a name with no usable character becomes "Font", so the result
    // is never empty.
    return clean.empty() ? std::string("Font") : clean;
}

std::uint16_t FontProgram::EmbeddingFlags() const
{
    return FT_Get_FSType_Flags(m_library->face);
}
