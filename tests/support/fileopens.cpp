/*
 * Counts opens through an inotify watch on the whole folder, filtered by file name. The kernel
 * queues events from construction on, and Count drains that queue.
 */
#include "tests/support/fileopens.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <utility>
#include <vector>

FileOpens::FileOpens(const std::filesystem::path& folder, std::string name)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name))
{
    // Closes too: the kernel merges an event into the same one just before it.
    if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        close(m_fd);
        m_fd = -1;
    }
}

FileOpens::~FileOpens()
{
    if (m_fd >= 0)
        close(m_fd);
}

int FileOpens::Count()
{
    std::vector<char> buffer(64 * 1024);
    int count = 0;
    for (;;) {
        // The descriptor does not block: an empty queue gives -1, which ends the count.
        const ssize_t length = read(m_fd, buffer.data(), buffer.size());
        if (length <= 0)
            return count;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if ((event->mask & IN_OPEN) != 0 && event->len > 0 && m_name == event->name)
                ++count;
            // Events vary in size, as the padded name follows the fixed part.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
