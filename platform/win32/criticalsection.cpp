/*
 * Forwards to std::recursive_mutex; only the holding thread may call Leave.
 */
#include "platform/win32/criticalsection.h"

void CriticalSection::Enter()
{
    m_mutex.lock();
}

void CriticalSection::Leave()
{
    m_mutex.unlock();
}

bool CriticalSection::TryEnter()
{
    return m_mutex.try_lock();
}
