/*
 * Keeps idle procedures in registration order, each identified by its callback together with its
 * client data, and hands out copies of those due as its own tick counter advances.
 */
#include "platform/pdfhost/idlescheduler.h"

#include <algorithm>

#include "platform/pdfhost/hosterrorcodes.h"

void IdleScheduler::Register(HostCallback callback, void* clientData, int period)
{
    if (period < 1) {
        throw HostError(kHostErrorBadArgument, "an idle period is at least one tick");
    }
    if (IsRegistered(callback, clientData)) {
        throw HostError(kHostErrorState, "the idle procedure is registered already");
    }
    // The first call comes a full period later: registered at tick 10 with period 3, it is due at
    // tick 13.
    m_entries.push_back(Entry{callback, clientData, period, m_tick + static_cast<std::uint64_t>(period)});
}

void IdleScheduler::Unregister(HostCallback callback, void* clientData)
{
    const auto it = Find(callback, clientData);
    if (it == m_entries.end()) {
        throw HostError(kHostErrorState, "the idle procedure is not registered");
    }
    m_entries.erase(it);
}

bool IdleScheduler::IsRegistered(HostCallback callback, void* clientData) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.callback == callback && entry.clientData == clientData;
    });
}

int IdleScheduler::LongestPeriod() const
{
    int longest = 1;
    for (const Entry& entry : m_entries) {
        longest = std::max(longest, entry.period);
    }
    return longest;
}

std::vector<IdleScheduler::Entry> IdleScheduler::Tick()
{
    ++m_tick;
    std::vector<Entry> due;
    for (Entry& entry : m_entries) {
        if (entry.nextTick <= m_tick) {
            // The next turn counts from the current tick, so a procedure gets at most one turn per
            // tick. The caller gets copies and can run callbacks that register or unregister
            // procedures without disturbing this loop.
            entry.nextTick = m_tick + static_cast<std::uint64_t>(entry.period);
            due.push_back(entry);
        }
    }
    return due;
}

std::vector<IdleScheduler::Entry>::iterator IdleScheduler::Find(HostCallback callback, void* clientData)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.callback == callback && entry.clientData == clientData;
    });
}
