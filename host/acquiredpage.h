#pragma once

#include "platform/pdfhost/hostapi.h"

// A page acquired from the host for the engine's work, released on every way out.
namespace PdfEngine {

class AcquiredPage {
public:
    AcquiredPage(Document document, int index);
    ~AcquiredPage();
    AcquiredPage(const AcquiredPage&) = delete;
    AcquiredPage& operator=(const AcquiredPage&) = delete;

    Page Get() const { return m_page; }

private:
    Page m_page;
};

} // namespace PdfEngine
