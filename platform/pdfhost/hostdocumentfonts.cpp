/*
 * Writes system fonts into a document as composite fonts whose character codes are glyph ids.
 * Creating a font makes three linked objects: the Type0 font, its CIDFont and the descriptor.
 * Encode turns text into hex glyph codes and records the glyphs used, rewriting the widths and the
 * ToUnicode map when new ones appear. EmbedFont adds the font program, and a subset holds only the
 * glyphs recorded so far, so text has to be encoded before it.
 */
#include "platform/pdfhost/hostdocumentfonts.h"

#include <cmath>

#include "platform/pdfhost/fontsubset.h"

namespace {

// Rounds to the nearest integer, halves away from zero: 562.5 becomes 563.
QPDFObjectHandle Integer(double value)
{
    return QPDFObjectHandle::newInteger(static_cast<long long>(std::lround(value)));
}

// Font units to the thousandths of an em that PDF font metrics use.
double Thousandths(const FontProgram& program, int units)
{
    // An advance of 1139 units in a font of 2048 units per em gives about 556.15. The 1000.0 keeps
    // the division from dropping the fraction.
    return units * 1000.0 / program.UnitsPerEm();
}

// Every glyph of every text run passes here: no formatted printing.
std::string Hex4(unsigned value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 12) & 0xFu], kDigits[(value >> 8) & 0xFu], kDigits[(value >> 4) & 0xFu],
            kDigits[value & 0xFu]};
}

// UTF-16BE in hex, as a ToUnicode map writes a character.
std::string Utf16Hex(char32_t character)
{
    if (character < 0x10000)
        return Hex4(static_cast<unsigned>(character));
    // Characters beyond 16 bits take a surrogate pair. For U+1F600, v is 0xF600; its upper bits
    // 0x3D give D83D and its lower ten bits 0x200 give DE00.
    const char32_t v = character - 0x10000;
    return Hex4(0xD800 + static_cast<unsigned>(v >> 10)) + Hex4(0xDC00 + static_cast<unsigned>(v & 0x3FF));
}

std::string ToUnicodeMap(const std::map<unsigned, char32_t>& glyphs)
{
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // 250 glyphs make blocks of 100, 100 and 50. With no glyphs the loop does not run and the map
    // has no block.
    auto it = glyphs.begin();
    while (it != glyphs.end()) {
        // At most 100 entries a block.
        std::string block;
        int count = 0;
        for (; it != glyphs.end() && count < 100; ++it, ++count)
            block += "<" + Hex4(it->first) + "> <" + Utf16Hex(it->second) + ">\n";
        // The count stands before the entries but is known only after them, so the block is
        // collected first.
        map += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Six capitals that name the subset: the same glyphs give the same tag.
std::string SubsetTag(const std::set<unsigned>& glyphs)
{
    std::uint64_t hash = 1469598103934665603ull;
    // The set runs in ascending order, so the order in which the text used the glyphs does not
    // matter.
    for (const unsigned glyph : glyphs) {
        hash ^= glyph;
        hash *= 1099511628211ull;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Takes one base-26 digit a turn: remainder 0 gives A and 25 gives Z; the division then
        // brings up the next digit.
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

} // namespace

HostDocumentFonts::Font& HostDocumentFonts::FontOf(ContentFont font)
{
    const auto it = m_fonts.find(font);
    if (it == m_fonts.end())
        throw HostError(kHostErrorBadHandle, "The document font is not known.");
    return it->second;
}

ContentFont HostDocumentFonts::CreateFontFromSystemFont(SystemFont systemFont, Document document, FontEmbedding mode)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    Font font;
    font.document = document;
    font.program = m_systemFonts.ProgramOf(systemFont);
    const std::uint32_t licence = m_systemFonts.AttributesOf(systemFont).licence;
    // Either the caller's mode or the licence can rule embedding out. The font is still created
    // and can encode text; EmbedFont then does nothing.
    font.mayEmbed = mode != kFontNotEmbedded && !(licence & kFontLicenceNoEmbedding);
    // Where the licence forbids subsets, EmbedFont puts in the whole program under the plain name.
    font.maySubset = !(licence & kFontLicenceNoSubset);
    const FontProgram& program = *font.program;
    font.baseName = program.PostScriptName();

    int box[4];
    program.BoundingBox(box);
    QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
    descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
    // Non-symbolic, and fixed-pitch where the font is.
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(32 | (program.IsFixedPitch() ? 1 : 0)));
    descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray(
                                           {Integer(Thousandths(program, box[0])), Integer(Thousandths(program, box[1])),
                                            Integer(Thousandths(program, box[2])), Integer(Thousandths(program, box[3]))}));
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newReal(program.ItalicAngle(), 2));
    descriptor.replaceKey("/Ascent", Integer(Thousandths(program, program.Ascender())));
    descriptor.replaceKey("/Descent", Integer(Thousandths(program, program.Descender())));
    descriptor.replaceKey("/CapHeight", Integer(Thousandths(program, program.CapHeight())));
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
    // Built from the inside out, since the CIDFont refers to the descriptor and the Type0 font to
    // the CIDFont. The handles kept in the Font reach the same objects, so later changes of keys
    // show in the document.
    font.descriptor = pdf.makeIndirectObject(descriptor);

    QPDFObjectHandle cidFont = QPDFObjectHandle::newDictionary();
    cidFont.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    cidFont.replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType2"));
    cidFont.replaceKey("/CIDSystemInfo",
                       QPDFObjectHandle::parse("<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"));
    cidFont.replaceKey("/FontDescriptor", font.descriptor);
    cidFont.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));
    // The default width, used for glyphs not listed in /W, is that of glyph 0.
    cidFont.replaceKey("/DW", Integer(Thousandths(program, program.Advance(0))));
    cidFont.replaceKey("/W", QPDFObjectHandle::newArray());
    font.cidFont = pdf.makeIndirectObject(cidFont);

    QPDFObjectHandle type0 = QPDFObjectHandle::newDictionary();
    type0.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    type0.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type0"));
    type0.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
    type0.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({font.cidFont}));
    // No glyph is recorded yet, so the map has no entries; the stream exists from the start so
    // that its data can be replaced later.
    type0.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&pdf, ToUnicodeMap(font.glyphs)));
    font.type0 = pdf.makeIndirectObject(type0);
    SetNames(font, font.baseName);

    const ContentFont handle(++m_last);
    m_fonts.emplace(handle, std::move(font));
    return handle;
}

// The three names are set together so that they agree, first to the plain name and again when a
// subset tag is added. The three objects must exist by then.
void HostDocumentFonts::SetNames(Font& font, const std::string& name)
{
    const QPDFObjectHandle pdfName = QPDFObjectHandle::newName("/" + name);
    font.type0.replaceKey("/BaseFont", pdfName);
    font.cidFont.replaceKey("/BaseFont", pdfName);
    font.descriptor.replaceKey("/FontName", pdfName);
}

void HostDocumentFonts::WriteWidthsAndUnicodes(Font& font)
{
    QPDFObjectHandle widths = QPDFObjectHandle::newArray();
    for (const auto& [glyph, character] : font.glyphs) {
        // Written as a glyph followed by an array of one width: glyph 36 with 556 thousandths
        // becomes 36 [556].
        widths.appendItem(QPDFObjectHandle::newInteger(glyph));
        widths.appendItem(QPDFObjectHandle::newArray({Integer(Thousandths(*font.program, font.program->Advance(glyph)))}));
    }
    font.cidFont.replaceKey("/W", widths);
    // The new data is plain text, so the filter and parameters are set to null.
    font.type0.getKey("/ToUnicode").replaceStreamData(ToUnicodeMap(font.glyphs), QPDFObjectHandle::newNull(),
                                                      QPDFObjectHandle::newNull());
}

HostDocumentFonts::Encoded HostDocumentFonts::Encode(ContentFont handle, const std::u32string& characters)
{
    m_documents.EnterService();
    Font& font = FontOf(handle);
    Encoded encoded;
    // Summed in whole font units and divided once at the end, so no rounding builds up over a long
    // run.
    long long units = 0;
    bool grown = false;
    for (const char32_t character : characters) {
        const unsigned glyph = font.program->GlyphOf(character);
        encoded.hex += Hex4(glyph);
        units += font.program->Advance(glyph);
        // Glyph 0 is written and measured but not recorded, so it has no ToUnicode entry and takes
        // its width from /DW. Where two characters share a glyph, the first one stays in the map.
        if (glyph != 0 && font.glyphs.emplace(glyph, character).second)
            grown = true;
    }
    // The rewrite covers the full list of glyphs, so it is skipped when the text brought nothing
    // new.
    if (grown)
        WriteWidthsAndUnicodes(font);
    // In ems, that is, for font size 1: 3417 units of 2048 give about 1.668, to be multiplied by
    // the font size.
    encoded.advance = static_cast<double>(units) / font.program->UnitsPerEm();
    return encoded;
}

void HostDocumentFonts::EmbedFont(ContentFont handle, bool subset)
{
    m_documents.EnterService();
    Font& font = FontOf(handle);
    if (!font.mayEmbed)
        return;
    QPDF& pdf = *m_documents.Of(font.document).pdf;
    const FontProgram& program = *font.program;
    std::string bytes = program.Bytes();
    std::string name = font.baseName;
    if (subset && font.maySubset) {
        // Glyph 0 is put in by hand, because Encode can write it into text without recording it.
        std::set<unsigned> glyphs{0};
        std::set<char32_t> characters;
        for (const auto& [glyph, character] : font.glyphs) {
            glyphs.insert(glyph);
            characters.insert(character);
        }
        // Text already written holds glyph ids of the full font and /CIDToGIDMap is the identity,
        // so the subset depends on unchanged glyph numbers.
        bytes = SubsetFontProgram(bytes, program.FaceIndex(), glyphs, characters);
        name = SubsetTag(glyphs) + "+" + name;
    }
    QPDFObjectHandle file = QPDFObjectHandle::newStream(&pdf, bytes);
    // /Length1 is the length of the font program before compression.
    file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(bytes.size())));
    // A later call replaces the program and the names, so embedding again after more text takes in
    // the added glyphs.
    font.descriptor.replaceKey("/FontFile2", file);
    SetNames(font, name);
}

void HostDocumentFonts::ReleaseFont(ContentFont font)
{
    // Called for its check: an unknown handle throws. Only the record is erased; the font objects
    // stay in the document.
    FontOf(font);
    m_fonts.erase(font);
}

double HostDocumentFonts::Ascent(ContentFont handle)
{
    const Font& font = FontOf(handle);
    // In ems, as the advance of Encode is: 1854 units of 2048 give about 0.905.
    return static_cast<double>(font.program->Ascender()) / font.program->UnitsPerEm();
}

double HostDocumentFonts::Descent(ContentFont handle)
{
    const Font& font = FontOf(handle);
    return static_cast<double>(font.program->Descender()) / font.program->UnitsPerEm();
}

QPDFObjectHandle HostDocumentFonts::FontObject(ContentFont font)
{
    return FontOf(font).type0;
}

Document HostDocumentFonts::DocumentOf(ContentFont font)
{
    return FontOf(font).document;
}
