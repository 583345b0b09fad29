#include "foundation/ownedfiles.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/replacementfile.h"

namespace {

// The folders this thread holds locked, and how often each was taken: a folder is flock'ed once
// per thread, so a write inside a locked update does not wait for itself.
std::map<std::string, int>& LocksOfThisThread()
{
    thread_local std::map<std::string, int> locks;
    return locks;
}

// The files the run holds unwritten, by path, with what the run has for each where it has it.
struct HeldFiles {
    std::mutex lock;
    std::map<wxString, std::optional<std::string>> byPath;
};

HeldFiles& TheHeldFiles()
{
    static HeldFiles held;
    return held;
}

bool FlockRetrying(int fd, int operation)
{
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// The write itself, the lock held.
SettingsFileWrite WriteLocked(const wxString& path, const std::string& bytes)
{
    if (IsOwnedFileHeld(path) || IsReadOnlyFile(path))
        return SettingsFileWrite::kHeld;
    if (bytes.size() > kSettingsFileLimit)
        return SettingsFileWrite::kTooLarge;
    ReplacementFile file(path.utf8_string());
    if (file.IsOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit())
        return SettingsFileWrite::kWritten;
    return SettingsFileWrite::kFailed;
}

} // namespace

OwnedFileLock::OwnedFileLock(const wxString& path, Wait wait)
    : m_lockPath(std::filesystem::u8path(path.utf8_string()).lexically_normal().parent_path().string())
{
    if (m_lockPath.empty())
        m_lockPath = ".";
    int& taken = LocksOfThisThread()[m_lockPath];
    if (taken > 0) {
        ++taken;
        m_held = true;
        return;
    }
    // Not handed on to the programs this one starts, which would hold it on.
    m_fd = ::open(m_lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && FlockRetrying(m_fd, wait == Wait::kNot ? LOCK_EX | LOCK_NB : LOCK_EX)) {
        taken = 1;
        m_held = true;
        return;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    LocksOfThisThread().erase(m_lockPath);
}

OwnedFileLock::~OwnedFileLock()
{
    if (!m_held)
        return;
    auto& locks = LocksOfThisThread();
    const auto found = locks.find(m_lockPath);
    if (found != locks.end() && --found->second > 0)
        return;
    locks.erase(m_lockPath);
    if (m_fd >= 0)
        ::close(m_fd);
}

bool IsReadOnlyFile(const wxString& path)
{
    struct stat file {};
    const wxScopedCharBuffer name = path.utf8_str();
    if (::stat(name, &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name, W_OK) != 0;
}

bool IsOwnedFileHeld(const wxString& path)
{
    HeldFiles& files = TheHeldFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    return files.byPath.count(path) != 0;
}

void SetOwnedFileHeld(const wxString& path, bool held)
{
    HeldFiles& files = TheHeldFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    if (!held)
        files.byPath.erase(path);
    else
        files.byPath.emplace(path, std::nullopt);
}

void KeepHeldBytes(const wxString& path, const std::string& bytes)
{
    HeldFiles& files = TheHeldFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    files.byPath[path] = bytes;
}

bool FindHeldBytes(const wxString& path, std::string& bytes)
{
    HeldFiles& files = TheHeldFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    const auto found = files.byPath.find(path);
    if (found == files.byPath.end() || !found->second)
        return false;
    bytes = *found->second;
    return true;
}

void ForgetHeldOwnedFiles()
{
    HeldFiles& files = TheHeldFiles();
    std::lock_guard<std::mutex> hold(files.lock);
    files.byPath.clear();
}

SettingsFileWrite WriteOwnedFile(const wxString& path, const std::string& bytes)
{
    const OwnedFileLock lock(path);
    return WriteLocked(path, bytes);
}

void RemoveLeftTemporaries(const wxString& path)
{
    // A writer holding the lock may be writing its temporary file right now.
    const OwnedFileLock lock(path, OwnedFileLock::Wait::kNot);
    if (!lock.IsHeld())
        return;
    namespace fs = std::filesystem;
    const fs::path file = fs::u8path(path.utf8_string());
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (!ReplacementFile::IsTemporaryName(fileName, entry->path().filename().string()))
            continue;
        // A link or a folder of that name is no file of ours.
        struct stat found {};
        if (::lstat(entry->path().c_str(), &found) == 0 && S_ISREG(found.st_mode))
            ::unlink(entry->path().c_str());
    }
}

void RemoveDataFolderTemporaries(const wxString& dataFolder)
{
    for (const char* name : {OwnedFileName::kLastJob, OwnedFileName::kMarksPresets, OwnedFileName::kPageSizes})
        RemoveLeftTemporaries(dataFolder + name);
}
