#include "foundation/replacementfile.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <string_view>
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

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;

// A name beside the path that no file holds yet: the path, "~" and six letters or digits.
std::string CandidateName(const std::string& path)
{
    thread_local std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string name = path + "~";
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        name += kLetters[letter(pick)];
    return name;
}

// Tries so many names before the folder is taken as refusing new files.
constexpr int kNameTries = 100;

} // namespace

ReplacementFile::ReplacementFile(std::string path) : m_path(std::move(path))
{
    // Made with O_EXCL, so a name that another write holds, or a link, is passed over, never
    // opened; the mode asked for is the one a new file gets (the umask applies).
    int error = EEXIST;
    for (int i = 0; i < kNameTries && m_fd < 0 && error == EEXIST; ++i) {
        m_temporary = CandidateName(m_path);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
    }
    if (m_fd < 0) {
        Fail(error);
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

bool ReplacementFile::IsTemporaryName(const std::string& fileName, const std::string& name)
{
    const std::string prefix = fileName + "~";
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string_view letters(kLetters, sizeof kLetters - 1);
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (letters.find(name[i]) == std::string_view::npos)
            return false;
    }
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
