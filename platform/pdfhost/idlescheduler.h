#pragma once

#include <cstdint>
#include <vector>

#include "platform/pdfhost/hostapi.h"

// Runs the host's idle procedures on a tick count: a procedure registered with period n is
// due every n ticks, counted from its registration.
class IdleScheduler {
public:
    struct Entry {
        HostCallback callback;
        void* clientData = nullptr;
        int period = 1;
        std::uint64_t nextTick = 0;
    };

    void Register(HostCallback callback, void* clientData, int period);
    void Unregister(HostCallback callback, void* clientData);
    bool IsRegistered(HostCallback callback, void* clientData) const;
    std::size_t Count() const { return m_entries.size(); }
    // The longest period registered, 1 when there is none: after so many ticks every
    // procedure has been called once.
    int LongestPeriod() const;

    // Advances one tick and answers the procedures due at it, in the order they were
    // registered. A procedure may unregister others: check before calling each.
    std::vector<Entry> Tick();
    std::uint64_t Ticks() const { return m_tick; }

private:
    std::vector<Entry>::iterator Find(HostCallback callback, void* clientData);

    std::vector<Entry> m_entries;
    std::uint64_t m_tick = 0;
};
