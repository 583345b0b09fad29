#pragma once

#include <cstdint>

#include <wx/string.h>

#include "foundation/drect.h"
#include "foundation/fixedrect.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"

class JobFile;

// One page of a PDF file that the marks place on the sheet as a strip mark. The boxes are
// kept as the host read them, so the strip is drawn and placed without opening the file.
// Lengths are in the unit of the owning marks settings; the PDF boxes stay in points.
class MarkStrip {
public:
    static constexpr std::int32_t kGroupKey = static_cast<std::int32_t>(0x8000000D);

    MarkStrip() = default;
    virtual ~MarkStrip() = default;
    MarkStrip(const MarkStrip&) = default;
    MarkStrip& operator=(const MarkStrip&) = default;

    bool operator==(const MarkStrip& other) const;
    bool operator!=(const MarkStrip& other) const { return !(*this == other); }

    void Set(const wxString& path, const Margins& bleed, const DRect& trimBox, const FixedRect& pdfTrimBox,
             const FixedRect& pdfMediaBox, int pageNumber, int mode);

    bool HasFile() const { return !m_path.empty(); }
    const wxString& GetFileName() const { return m_path; }
    // Changes nothing else: used when a moved file is relinked.
    void SetFileName(const wxString& path) { m_path = path; }
    // Counts from 1.
    int GetPageNumber() const { return m_pageNumber; }
    int GetMode() const { return m_mode; }
    const DRect& GetTrimBox() const { return m_trimBox; }
    const Margins& GetBleed() const { return m_bleed; }
    const FixedRect& GetPdfTrimBox() const { return m_pdfTrimBox; }
    const FixedRect& GetPdfMediaBox() const { return m_pdfMediaBox; }

    void ConvertUnits(LengthUnit from, LengthUnit to);

    // Writes nothing without a file.
    void Save(JobFile& writer) const;
    // Reads the strip group inside the current group when it is there; absent keys leave
    // their fields alone.
    void Load(JobFile& reader);

private:
    int m_mode = 0;
    Margins m_bleed;
    FixedRect m_pdfTrimBox;
    DRect m_trimBox;
    FixedRect m_pdfMediaBox;
    wxString m_path;
    int m_pageNumber = 1;
};
