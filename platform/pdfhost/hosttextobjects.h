#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/pdfhost/contentoperators.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostcolourspaces.h"
#include "platform/pdfhost/hostdocumentfonts.h"

// Text objects: runs measured with their font's metrics when they are added, so that a run
// keeps its codes and measures when its font is released.
class HostTextObjects : public TextObjectServices {
public:
    HostTextObjects(DocumentTable& documents, HostDocumentFonts& fonts, HostColourSpaces& colourSpaces)
        : m_documents(documents), m_fonts(fonts), m_colourSpaces(colourSpaces)
    {
    }

    TextObject NewTextObject() override;
    void AddTextRun(TextObject text, const wxString& characters, ContentFont font, const GraphicState& state,
                    const PdfMatrix& textMatrix) override;
    int TextRunCount(TextObject text) override;
    PdfBox TextRunBox(TextObject text, int run) override;
    PdfPoint TextRunAdvance(TextObject text, int run) override;
    PdfMatrix TextRunMatrix(TextObject text, int run) override;
    void SetTextRunMatrix(TextObject text, int run, const PdfMatrix& matrix) override;
    void ReleaseTextObject(TextObject text) override;

    // The object's runs as one text element of a page of the document.
    ContentOperators Operators(TextObject text, Document document);

    std::size_t LiveCount() const { return m_texts.size(); }

private:
    struct Run {
        std::string hex;
        double advance = 0; // ems
        double ascent = 0;
        double descent = 0;
        QPDFObjectHandle font;
        Document document;
        // The run's colours as operators, made when it was added.
        ContentOperators colours;
        PdfMatrix matrix;
    };
    std::vector<Run>& RunsOf(TextObject text);
    Run& RunOf(TextObject text, int run);

    DocumentTable& m_documents;
    HostDocumentFonts& m_fonts;
    HostColourSpaces& m_colourSpaces;
    std::map<TextObject, std::vector<Run>> m_texts;
    std::uint32_t m_last = 0;
};
