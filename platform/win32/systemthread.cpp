/*
 * Runs a procedure on its own thread and tells other threads how far it has come. Run and
 * MarkStarted set the flags under m_mutex and then notify m_changed, on which
 * WaitUntilStartedOrExited sleeps; WaitForExit joins the thread instead.
 */
#include "platform/win32/systemthread.h"

#include <system_error>

SystemThread::~SystemThread()
{
    WaitForExit();
}

bool SystemThread::Start(Procedure procedure)
{
    // A finished thread stays joinable until WaitForExit joins it, so a second Start fails until
    // then.
    if (m_thread.joinable() || !procedure)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = false;
        m_exited = false;
        m_exitCode = 0;
    }
    try {
        m_thread = std::thread([this, procedure = std::move(procedure)] { Run(procedure); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool SystemThread::WaitUntilStartedOrExited()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_started || m_exited; });
    // Still true if the procedure signalled and has already ended.
    return m_started;
}

void SystemThread::WaitForExit()
{
    // A thread cannot join itself, so a call from within the procedure returns at once.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool SystemThread::HasExited() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exited;
}

int SystemThread::GetExitCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exitCode;
}

void SystemThread::Run(const Procedure& procedure)
{
    const int code = procedure([this] { MarkStarted(); });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_exited = true;
        m_exitCode = code;
    }
    m_changed.notify_all();
}

void SystemThread::MarkStarted()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = true;
    }
    m_changed.notify_all();
}
