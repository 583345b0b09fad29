#include "platform/win32/syncevent.h"

SyncEvent::SyncEvent(Mode mode, bool signalled) : m_mode(mode), m_signalled(signalled) {}

void SyncEvent::Set()
{
    // Notified under the lock: a waiter that wakes may destroy the event at once, so Set
    // must not touch it after the lock is released.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = true;
    if (m_mode == Mode::kAutoReset)
        m_changed.notify_one();
    else
        m_changed.notify_all();
}

void SyncEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

void SyncEvent::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_signalled; });
    Consume();
}

bool SyncEvent::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [this] { return m_signalled; }))
        return false;
    Consume();
    return true;
}

bool SyncEvent::IsSignalled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_signalled;
}

void SyncEvent::Consume()
{
    if (m_mode == Mode::kAutoReset)
        m_signalled = false;
}
