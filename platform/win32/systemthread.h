#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread whose procedure reports when it has started its work, so that the starter can
// wait for "started or exited" and never hangs on a procedure that ends early.
class SystemThread {
public:
    // The procedure calls the signal once it is ready; its result is the exit code.
    using StartSignal = std::function<void()>;
    using Procedure = std::function<int(const StartSignal& started)>;

    SystemThread() = default;
    // Waits for the procedure to end: the owner must make it end first.
    ~SystemThread();
    SystemThread(const SystemThread&) = delete;
    SystemThread& operator=(const SystemThread&) = delete;

    // False when the thread could not be created, or one is already running.
    bool Start(Procedure procedure);

    // True once the procedure signalled its start; false when it ended without signalling.
    bool WaitUntilStartedOrExited();

    // Waits without a time limit for the procedure to end, then releases the thread.
    void WaitForExit();

    bool HasThread() const { return m_thread.joinable(); }
    bool HasExited() const;
    int GetExitCode() const;

private:
    void Run(const Procedure& procedure);
    void MarkStarted();

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_exited = false;
    int m_exitCode = 0;
};
