/*
 * Paces a loop by letting its thread wait on a condition variable until a wake or the resting time
 * ends the wait, or by sleeping a fixed time instead.
 */
#include "platform/pdfhost/idleclock.h"

#include <thread>
#include <utility>

void IdleClock::SetFixedTick(std::chrono::milliseconds tick)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fixedTick = tick;
}

void IdleClock::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wakeWaiting = true;
    }
    m_woken.notify_one();
}

void IdleClock::WaitForNextTick(int busyTicks)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_fixedTick.count() > 0) {
        const std::chrono::milliseconds tick = m_fixedTick;
        m_wakeWaiting = false;
        // The lock is released before the sleep, so Wake and SetFixedTick on other threads do not
        // block for the whole tick.
        lock.unlock();
        std::this_thread::sleep_for(tick);
        return;
    }
    if (!m_wakeWaiting && m_busyTicksLeft == 0) {
        m_woken.wait_for(lock, m_restingTick, [this] { return m_wakeWaiting; });
    }
    if (std::exchange(m_wakeWaiting, false)) {
        m_busyTicksLeft = busyTicks;
    } else if (m_busyTicksLeft > 0) {
        --m_busyTicksLeft;
    }
}
