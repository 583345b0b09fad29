#pragma once

// Stand-in for the job check's result store, worker thread, finished event and the
// imposition's checks until they are built in the model and the engine. Replaced whole,
// together with the calls marked below, when they exist.

#include <atomic>
#include <memory>
#include <mutex>

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/event.h>

class Impo;
class ImpoJob;
class PageSources;

inline const wxEventTypeTag<wxCommandEvent> wxEVT_CHECK_FINISHED(wxNewEventType());

// Message lists by kind (0 errors, 1 warnings, 2 information, 3 a fourth list) and a valid flag.
class CheckResults {
public:
    virtual ~CheckResults() = default;

    void Clear()
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (wxArrayString& list : m_lists)
            list.Clear();
        m_valid = false;
    }
    void Add(int kind, const wxString& text)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        wxArrayString& list = m_lists[ListIndex(kind)];
        if (list.Index(text, false) == wxNOT_FOUND)
            list.Add(text);
    }
    int GetCount(int kind) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return m_valid ? static_cast<int>(m_lists[ListIndex(kind)].size()) : 0;
    }
    wxString GetText(int kind, int index) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        const wxArrayString& list = m_lists[ListIndex(kind)];
        if (!m_valid || index < 0 || index >= static_cast<int>(list.size()))
            return wxString();
        return list[static_cast<size_t>(index)];
    }
    void SetValid(bool valid) { m_valid = valid; }
    bool IsValid() const { return m_valid; }

private:
    static int ListIndex(int kind) { return kind == 0 || kind == 1 || kind == 3 ? kind : 2; }

    wxArrayString m_lists[4];
    std::atomic<bool> m_valid{false};
    mutable std::recursive_mutex m_lock;
};

// Starts the worker on the clone, which it then owns; false when no thread could be made.
inline bool LaunchCheckThread(std::unique_ptr<ImpoJob> /*clone*/)
{
    return false;
}

// The imposition's position check, which runs before the cancel test.
inline void RunPositionCheck(const Impo& /*impo*/, const PageSources& /*sources*/, wxArrayString& /*texts*/,
                             wxArrayInt& /*kinds*/)
{
}

// The page, sheet-size and page-size checks, in that order.
inline void RunRemainingChecks(const Impo& /*impo*/, const PageSources& /*sources*/, wxArrayString& /*texts*/,
                               wxArrayInt& /*kinds*/)
{
}
