/*
 * Finds a free name beside a damaged file and brings the file's bytes there, either by renaming
 * the file or by writing a copy from memory. Both ways take their name from the same search, and
 * both report failure as an empty path. Nothing reserves the name between search and use, so each
 * way also refuses a target that has appeared since.
 */
#include "foundation/keptaside.h"

#include <cerrno>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Past these the file is no longer put aside.
constexpr int kMaxKeptAside = 100;

// A write may take fewer bytes than asked, so the loop goes on from the count reached, and an
// interrupted call is repeated. The sync makes success mean the bytes reached the device, not just
// the cache.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return ::fsync(fd) == 0;
}

} // namespace

wxString FreeAsidePath(const wxString& path)
{
    const wxFileName file(path);
    for (int n = 1; n < kMaxKeptAside; ++n) {
        const wxString suffix = n == 1 ? wxString(".damaged") : wxString::Format(".damaged_%d", n);
        const wxFileName candidate(file.GetPath(), file.GetName() + suffix, file.GetExt());
        // A dangling link holds its name too.
        struct stat held {};
        // Only ENOENT counts as free; any other lstat error, such as a denied folder, passes the
        // name over as if held.
        if (::lstat(candidate.GetFullPath().utf8_str(), &held) != 0 && errno == ENOENT)
            return candidate.GetFullPath();
    }
    return wxString();
}

wxString MoveAside(const wxString& path)
{
    const wxString aside = FreeAsidePath(path);
    if (aside.empty() || !wxRenameFile(path, aside, false))
        return wxString();
    return aside;
}

wxString CopyAside(const wxString& path, const std::string& bytes)
{
    const wxString aside = FreeAsidePath(path);
    if (aside.empty())
        return wxString();
    struct stat original {};
    // Keeps the original's read and write bits and drops execute bits: 0755 becomes 0644. When the
    // original can't be examined, only the owner gets access.
    const mode_t mode = ::stat(path.utf8_str(), &original) == 0 ? (original.st_mode & 0666) : 0600;
    const int fd = ::open(aside.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return wxString();
    const bool written = WriteAll(fd, bytes);
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write.
    if (::close(fd) != 0 || !written) {
        ::unlink(aside.utf8_str());
        return wxString();
    }
    return aside;
}
