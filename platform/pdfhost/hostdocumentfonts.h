#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/fontprogram.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostsystemfonts.h"

// Document fonts made from system fonts: a Type0 font with Identity-H encoding over a
// CIDFontType2 whose codes are the program's glyph numbers. The widths and the ToUnicode map
// grow with every glyph that a text uses, so that the font is complete whether or not its
// program is embedded at the end.
class HostDocumentFonts : public DocumentFontServices {
public:
    HostDocumentFonts(DocumentTable& documents, HostSystemFonts& systemFonts)
        : m_documents(documents), m_systemFonts(systemFonts)
    {
    }

    ContentFont CreateFontFromSystemFont(SystemFont font, Document document, FontEmbedding mode) override;
    void EmbedFont(ContentFont font, bool subset) override;
    void ReleaseFont(ContentFont font) override;

    // A run of characters in the font: its codes as a hex string for a show operator and
    // its advance in ems. The glyphs join the font.
    struct Encoded {
        std::string hex;
        double advance = 0;
    };
    Encoded Encode(ContentFont font, const std::u32string& characters);
    // In ems; the descent is below the baseline, negative.
    double Ascent(ContentFont font);
    double Descent(ContentFont font);
    QPDFObjectHandle FontObject(ContentFont font);
    Document DocumentOf(ContentFont font);

    std::size_t LiveCount() const { return m_fonts.size(); }

private:
    struct Font {
        Document document;
        std::shared_ptr<const FontProgram> program;
        bool mayEmbed = true;
        bool maySubset = true;
        std::string baseName;
        QPDFObjectHandle type0;
        QPDFObjectHandle cidFont;
        QPDFObjectHandle descriptor;
        // Each glyph used, with the character it was first used for.
        std::map<unsigned, char32_t> glyphs;
    };
    Font& FontOf(ContentFont font);
    void WriteWidthsAndUnicodes(Font& font);
    void SetNames(Font& font, const std::string& name);

    DocumentTable& m_documents;
    HostSystemFonts& m_systemFonts;
    std::map<ContentFont, Font> m_fonts;
    std::uint32_t m_last = 0;
};
