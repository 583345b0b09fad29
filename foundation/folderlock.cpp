#include "foundation/folderlock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const wxString& lockFile)
{
    const wxScopedCharBuffer name = lockFile.utf8_str();
    // Not handed on to the programs this one starts (a PDF viewer), which would hold it on.
    m_fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        m_fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    int locked = 0;
    do
        locked = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return;
    m_heldElsewhere = errno == EWOULDBLOCK;
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
