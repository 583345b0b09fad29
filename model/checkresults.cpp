/*
 * Stores check messages in four lists chosen by kind, behind one lock. Filling and reading are
 * decoupled by the valid flag: Add stores texts whatever its state, while GetCount and GetText
 * report nothing until it is set.
 */
#include "model/checkresults.h"

#include <algorithm>

void CheckResults::Clear()
{
    CriticalSectionLock lock(m_lock);
    m_infos.clear();
    m_warnings.clear();
    m_errors.clear();
    m_otherMessages.clear();
    m_valid = false;
}

void CheckResults::Add(int kind, const wxString& text)
{
    CriticalSectionLock lock(m_lock);
    std::vector<wxString>& list = ListOf(kind);
    // The first spelling stays: after "Page 3", a later "PAGE 3" of the same kind is dropped.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&text](const wxString& held) { return held.IsSameAs(text, false); });
    if (!listed)
        list.push_back(text);
}

int CheckResults::GetCount(int kind) const
{
    CriticalSectionLock lock(m_lock);
    if (!m_valid)
        return 0;
    return static_cast<int>(ListOf(kind).size());
}

wxString CheckResults::GetText(int kind, int index) const
{
    CriticalSectionLock lock(m_lock);
    const std::vector<wxString>& list = ListOf(kind);
    // The lock is released between GetCount and GetText, so the lists may have changed since the
    // caller counted; the index is checked again.
    if (!m_valid || index < 0 || index >= static_cast<int>(list.size()))
        return wxString();
    return list[static_cast<std::size_t>(index)];
}

std::vector<wxString>& CheckResults::ListOf(int kind)
{
    const CheckResults& self = *this;
    return const_cast<std::vector<wxString>&>(self.ListOf(kind));
}

const std::vector<wxString>& CheckResults::ListOf(int kind) const
{
    switch (kind) {
    case kCheckError:
        return m_errors;
    case kCheckWarning:
        return m_warnings;
    case kCheckOther:
        return m_otherMessages;
    default:
        return m_infos;
    }
}
