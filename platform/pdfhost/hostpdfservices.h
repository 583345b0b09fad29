/*
 * Builds the PDF services together over one table of open documents and hands them out by
 * reference. The content layer works with the same page model, colour spaces and text objects that
 * callers get here, so a page acquired from the model can be passed on to it. The references last
 * only as long as this object.
 */
#pragma once

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostcolourspaces.h"
#include "platform/pdfhost/hostcos.h"
#include "platform/pdfhost/hostdocumentfonts.h"
#include "platform/pdfhost/hostmetadata.h"
#include "platform/pdfhost/hostpagecontent.h"
#include "platform/pdfhost/hostpdmodel.h"
#include "platform/pdfhost/hostsystemfonts.h"
#include "platform/pdfhost/hosttextobjects.h"

// The host's PDF services over one table of open documents, as the host hands them out.
class HostPdfServices {
public:
    HostPdfServices()
        : m_cos(m_table), m_model(m_table), m_metadata(m_table), m_colourSpaces(m_table),
          m_fonts(m_table, m_systemFonts), m_texts(m_table, m_fonts, m_colourSpaces),
          m_content(m_table, m_model, m_colourSpaces, m_texts)
    {
    }
    HostPdfServices(const HostPdfServices&) = delete;
    HostPdfServices& operator=(const HostPdfServices&) = delete;

    DocumentTable& Table() { return m_table; }
    HostCos& Cos() { return m_cos; }
    HostPdModel& Model() { return m_model; }
    HostMetadata& Metadata() { return m_metadata; }
    HostSystemFonts& SystemFonts() { return m_systemFonts; }
    HostColourSpaces& ColourSpaces() { return m_colourSpaces; }
    HostDocumentFonts& Fonts() { return m_fonts; }
    HostTextObjects& TextObjects() { return m_texts; }
    HostPageContent& Content() { return m_content; }

private:
    // Members are built in this order, whatever the initialiser list says, and destroyed in
    // reverse. The table comes first and each service after those it is given, so none outlives
    // what it refers to.
    DocumentTable m_table;
    HostCos m_cos;
    HostPdModel m_model;
    HostMetadata m_metadata;
    HostSystemFonts m_systemFonts;
    HostColourSpaces m_colourSpaces;
    HostDocumentFonts m_fonts;
    HostTextObjects m_texts;
    HostPageContent m_content;
};
