#pragma once

#include <wx/log.h>

// Counts, while it lives, what the toolkit says about a file it reads or writes: the
// complaints it logs (warnings and errors, which the program would show as boxes) and the
// assertions it fails. Nothing reaches the screen or the test's output.
class ToolkitComplaints : public wxLog {
public:
    ToolkitComplaints();
    ~ToolkitComplaints() override;
    ToolkitComplaints(const ToolkitComplaints&) = delete;
    ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;

    int Count() const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    wxAssertHandler_t m_previousAssert;
    int m_logged = 0;
};
