#include "foundation/replacementfile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The rename itself is kept by the folder: without this a crash may bring the old name back.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

ReplacementFile::ReplacementFile(std::string path) : m_path(std::move(path)), m_temporary(m_path + "~")
{
    std::error_code error;
    if (std::filesystem::symlink_status(m_temporary, error).type() != std::filesystem::file_type::directory)
        RemoveQuietly(m_temporary);
    m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // What stands under the temporary name is not ours to remove.
        Fail(errno);
        m_temporary.clear();
        return;
    }
    struct stat replaced {};
    if (::stat(m_path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        ::fchmod(m_fd, replaced.st_mode & 07777);
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

bool ReplacementFile::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (!m_failed && done < size) {
        const ssize_t written = ::write(m_fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(written < 0 ? errno : ENOSPC);
        else
            done += static_cast<std::size_t>(written);
    }
    return !m_failed;
}

bool ReplacementFile::Commit()
{
    if (m_failed) {
        Discard();
        return false;
    }
    const bool synced = ::fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    std::error_code error;
    if (synced && closed)
        std::filesystem::rename(m_temporary, m_path, error);
    if (!synced || !closed || error) {
        Fail(!synced ? syncError : !closed ? closeError : error.value());
        Discard();
        return false;
    }
    m_temporary.clear();
    SyncFolderOf(m_path);
    return true;
}

void ReplacementFile::Fail(int error)
{
    if (!m_failed)
        m_error = error;
    m_failed = true;
}

void ReplacementFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        RemoveQuietly(m_temporary);
        m_temporary.clear();
    }
}
