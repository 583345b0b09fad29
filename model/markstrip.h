#pragma once

#include <wx/string.h>

// One page of a PDF file that the marks place on the sheet as a strip mark.
class MarkStrip {
public:
    MarkStrip() = default;
    virtual ~MarkStrip() = default;
    MarkStrip(const MarkStrip&) = default;
    MarkStrip& operator=(const MarkStrip&) = default;

    bool HasFile() const { return !m_path.empty(); }
    const wxString& GetFileName() const { return m_path; }
    // Changes nothing else: used when a moved file is relinked.
    void SetFileName(const wxString& path) { m_path = path; }
    // Counts from 1.
    int GetPageNumber() const { return m_pageNumber; }

private:
    wxString m_path;
    int m_pageNumber = 1;
};
