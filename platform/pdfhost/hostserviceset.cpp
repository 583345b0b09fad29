/*
 * Joins the host's services into one table of pointers, which hold only while the set lives.
 */
#include "platform/pdfhost/hostserviceset.h"

// The view borrows the other members, so it must stay declared last: built after them and
// destroyed before them.
HostServiceSet::HostServiceSet(HostLog& log) : m_view(m_core, m_texts, log, m_pdf.Table())
{
}

HostServices HostServiceSet::Services()
{
    HostServices services;
    services.core = &m_core;
    services.view = &m_view;
    services.extra = &m_texts;
    services.cos = &m_pdf.Cos();
    services.model = &m_pdf.Model();
    services.metadata = &m_pdf.Metadata();
    services.content = &m_pdf.Content();
    services.colourSpaces = &m_pdf.ColourSpaces();
    services.systemFonts = &m_pdf.SystemFonts();
    services.fonts = &m_pdf.Fonts();
    services.textObjects = &m_pdf.TextObjects();
    return services;
}
