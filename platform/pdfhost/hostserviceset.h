#pragma once

#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostcore.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostpdfservices.h"
#include "platform/pdfhost/hosttexts.h"
#include "platform/pdfhost/hostview.h"

// The host's services, owned together: what the host program hands to the plug-in, and
// what tests and benchmarks hand to the engine in process.
class HostServiceSet {
public:
    explicit HostServiceSet(HostLog& log);
    HostServiceSet(const HostServiceSet&) = delete;
    HostServiceSet& operator=(const HostServiceSet&) = delete;

    // The services as the plug-in receives them; the caller adds who it is and the window.
    HostServices Services();

    HostCore& Core() { return m_core; }
    HostTexts& Texts() { return m_texts; }
    HostPdfServices& Pdf() { return m_pdf; }
    HostView& View() { return m_view; }

private:
    HostCore m_core;
    HostTexts m_texts;
    HostPdfServices m_pdf;
    HostView m_view;
};
