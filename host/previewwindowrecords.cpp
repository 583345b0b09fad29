/*
 * Keeps at most one record per window in a plain list searched from the front; Record overwrites
 * an existing one, which is why removing a single match is enough.
 */
#include "host/previewwindowrecords.h"

#include <algorithm>

void PreviewWindowRecords::Record(int windowId, int paintCounter)
{
    for (auto& record : m_records) {
        if (record.first == windowId) {
            record.second = paintCounter;
            return;
        }
    }
    m_records.emplace_back(windowId, paintCounter);
}

int PreviewWindowRecords::CounterFor(int windowId) const
{
    for (const auto& record : m_records) {
        if (record.first == windowId)
            return record.second;
    }
    return 0;
}

bool PreviewWindowRecords::RemoveIfCounter(int windowId, int paintCounter)
{
    // Window and counter must both match: with 7 recorded for window 3, asking for 3 and 6 removes
    // nothing, so a later use keeps its record.
    const auto found = std::find(m_records.begin(), m_records.end(), std::make_pair(windowId, paintCounter));
    if (found == m_records.end())
        return false;
    m_records.erase(found);
    return true;
}

bool PreviewWindowRecords::AllNameGoneWindows(const std::function<bool(int windowId)>& gone) const
{
    return std::all_of(m_records.begin(), m_records.end(), [&](const auto& record) { return gone(record.first); });
}
