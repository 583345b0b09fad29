#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One face of a font file, read through FreeType: what a document font needs to measure text
// and to describe and embed the program. The file's bytes stay in memory for embedding.
// Measures are in font units (UnitsPerEm to the em).
class FontProgram {
public:
    // Throws HostError when the file cannot be read or holds no such face.
    FontProgram(const std::string& fileName, int faceIndex);
    ~FontProgram();
    FontProgram(const FontProgram&) = delete;
    FontProgram& operator=(const FontProgram&) = delete;

    const std::string& Bytes() const { return m_bytes; }
    int FaceIndex() const { return m_faceIndex; }

    // 0 (.notdef) for a character the font has no glyph for.
    unsigned GlyphOf(char32_t character) const;
    int Advance(unsigned glyph) const;
    int UnitsPerEm() const;
    int Ascender() const;
    int Descender() const; // below the baseline: negative
    int CapHeight() const;
    double ItalicAngle() const;
    bool IsFixedPitch() const;
    // xMin, yMin, xMax, yMax.
    void BoundingBox(int box[4]) const;
    // The PostScript name, or the family name without spaces when the font has none.
    std::string PostScriptName() const;
    // The OS/2 table's embedding flags (fsType).
    std::uint16_t EmbeddingFlags() const;

private:
    struct Library;
    // The face reads from the bytes: they go after it.
    std::string m_bytes;
    std::unique_ptr<Library> m_library;
    int m_faceIndex = 0;
};
