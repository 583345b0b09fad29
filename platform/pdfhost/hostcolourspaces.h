#pragma once

#include <map>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/contentoperators.h"
#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"

// Colour spaces by handle: a device space by its name, any other as the PDF object of the
// document that holds it.
class HostColourSpaces : public ColourSpaceServices {
public:
    explicit HostColourSpaces(DocumentTable& documents) : m_documents(documents) {}

    ColourSpace ColourSpaceByName(const std::string& family) override;
    ColourSpace ColourSpaceFromCos(const CosObject& object) override;
    ColourSpace CreateSeparationSpace(Document document, const SeparationSpaceSpec& spec) override;
    CosObject ColourSpaceObject(ColourSpace space) override;
    void ReleaseColourSpace(ColourSpace space) override;

    // The line width and the stroke and fill colours of the state, for an element of a page
    // of the document.
    void AppendStateOperators(ContentOperators& out, const GraphicState& state, Document document);
    // What of the state a filled text uses: the flatness and the fill colour. The line width,
    // the stroke's joins and its colour paint nothing where nothing is stroked.
    void AppendFillOperators(ContentOperators& out, const GraphicState& state, Document document);

    std::size_t LiveCount() const { return m_spaces.size(); }

private:
    struct Space {
        std::string device; // "DeviceCMYK" and the like; empty for a space of a document
        QPDFObjectHandle object;
        Document document;
        int components = 1;
    };
    const Space& SpaceOf(ColourSpace space) const;
    ColourSpace Keep(Space space);
    void AppendColour(ContentOperators& out, const ContentColour& colour, bool stroke, Document document);

    DocumentTable& m_documents;
    std::map<ColourSpace, Space> m_spaces;
    std::uint32_t m_last = 0;
};
