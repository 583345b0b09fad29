#pragma once

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostcos.h"
#include "platform/pdfhost/hostmetadata.h"
#include "platform/pdfhost/hostpagecontent.h"
#include "platform/pdfhost/hostpdmodel.h"

// The host's PDF services over one table of open documents, as the host hands them out.
class HostPdfServices {
public:
    HostPdfServices() : m_cos(m_table), m_model(m_table), m_metadata(m_table), m_content(m_table, m_model) {}
    HostPdfServices(const HostPdfServices&) = delete;
    HostPdfServices& operator=(const HostPdfServices&) = delete;

    DocumentTable& Table() { return m_table; }
    HostCos& Cos() { return m_cos; }
    HostPdModel& Model() { return m_model; }
    HostMetadata& Metadata() { return m_metadata; }
    HostPageContent& Content() { return m_content; }

private:
    DocumentTable m_table;
    HostCos m_cos;
    HostPdModel m_model;
    HostMetadata m_metadata;
    HostPageContent m_content;
};
