/*
 * Installs itself as log target and assertion handler while it lives and puts the previous ones
 * back at its end; the assertion count is shared by all instances and restarts at zero with each
 * new one.
 */
#include "tests/support/toolkitcomplaints.h"

#include <atomic>

namespace {

std::atomic<int> g_assertions{0};

void CountAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_assertions;
}

} // namespace

ToolkitComplaints::ToolkitComplaints() : m_previous(wxLog::SetActiveTarget(this))
{
    g_assertions = 0;
    m_previousAssert = wxSetAssertHandler(&CountAssertion);
}

ToolkitComplaints::~ToolkitComplaints()
{
    wxSetAssertHandler(m_previousAssert);
    wxLog::SetActiveTarget(m_previous);
}

int ToolkitComplaints::Count() const
{
    return m_logged + g_assertions;
}

void ToolkitComplaints::DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&)
{
    // Graver levels have lower numbers: an error is 1, a warning 2, a plain message 3 and not
    // counted.
    if (level <= wxLOG_Warning)
        ++m_logged;
}
