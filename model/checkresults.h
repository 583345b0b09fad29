#pragma once

#include <atomic>
#include <vector>

#include <wx/string.h>

#include "platform/win32/criticalsection.h"

// Kinds of check messages.
enum CheckMessageKind : int {
    kCheckError = 0,
    kCheckWarning = 1,
    kCheckInformation = 2,
    kCheckOther = 3,
};

// The messages of the last job check, by kind. The check thread fills them while the check
// palette reads them; every list operation takes the lock, which the same thread may take
// again. Nothing is shown while the results are not valid.
class CheckResults {
public:
    CheckResults() = default;
    virtual ~CheckResults() = default;
    CheckResults(const CheckResults&) = delete;
    CheckResults& operator=(const CheckResults&) = delete;

    // Empties the lists and marks the results not valid.
    void Clear();
    // Appends the text to its kind's list unless that list holds it in any letter case;
    // unknown kinds count as information.
    void Add(int kind, const wxString& text);
    // 0 while not valid.
    int GetCount(int kind) const;
    // Empty while not valid or outside the list.
    wxString GetText(int kind, int index) const;

    void SetValid(bool valid) { m_valid = valid; }
    bool IsValid() const { return m_valid; }

    // The lists' lock, for a caller whose decision must not interleave with another thread's
    // (finishing a check against a cancel request).
    CriticalSection& GetLock() const { return m_lock; }

private:
    std::vector<wxString>& ListOf(int kind);
    const std::vector<wxString>& ListOf(int kind) const;

    std::vector<wxString> m_infos;
    std::vector<wxString> m_warnings;
    std::vector<wxString> m_errors;
    std::vector<wxString> m_otherMessages;
    std::atomic<bool> m_valid{false};
    mutable CriticalSection m_lock;
};
