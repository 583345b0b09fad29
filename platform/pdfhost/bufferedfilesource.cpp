#include "platform/pdfhost/bufferedfilesource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pdfhost/positionedread.h"

namespace {

// A page of the room an object takes: the objects of a page sit between the data of its images,
// and a larger window read and copied those for nothing (a file read three times over to read
// its pages once and write them once). The library reads a stream's data ten kilobytes at a
// time, which goes straight to it.
constexpr qpdf_offset_t kWindowSize = 4 * 1024;

std::runtime_error SystemError(const std::string& name, const char* what)
{
    return std::runtime_error(name + ": " + what + ": " + std::strerror(errno));
}

} // namespace

BufferedFileSource::BufferedFileSource(const std::string& path) : m_name(path)
{
    m_file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_file < 0)
        throw SystemError(m_name, "cannot be opened");
    struct stat status {};
    if (::fstat(m_file, &status) != 0) {
        const std::runtime_error error = SystemError(m_name, "cannot be read");
        ::close(m_file);
        throw error;
    }
    m_size = status.st_size;
    m_changed = status.st_mtim;
    // A small file needs no more than itself in each window.
    for (Window& window : m_windows)
        window.bytes.resize(static_cast<std::size_t>(std::min(kWindowSize, m_size)));
}

BufferedFileSource::~BufferedFileSource()
{
    ::close(m_file);
}

bool BufferedFileSource::Unchanged() const
{
    if (m_detached)
        return true;
    struct stat status {};
    return ::fstat(m_file, &status) == 0 && status.st_size == m_size && status.st_mtim.tv_sec == m_changed.tv_sec &&
           status.st_mtim.tv_nsec == m_changed.tv_nsec;
}

int BufferedFileSource::DuplicateDescriptor() const
{
    return Unchanged() ? ::fcntl(m_file, F_DUPFD_CLOEXEC, 0) : -1;
}

bool BufferedFileSource::ReadsAsDescriptor(int descriptor) const
{
    struct stat ours {};
    struct stat theirs {};
    return Unchanged() && ::fstat(m_file, &ours) == 0 && ::fstat(descriptor, &theirs) == 0
           && ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
}

namespace {

// Copies the first length bytes of the file into the copy, in the kernel where it can.
bool CopyFile(int from, int to, qpdf_offset_t length)
{
    off_t done = 0;
    while (done < length) {
        const ssize_t copied = ::copy_file_range(from, &done, to, nullptr, static_cast<size_t>(length - done), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied <= 0)
            break;
    }
    // Across file systems, or where the kernel cannot, through a buffer no larger than what is
    // left: every document that lent pages is copied when it closes, most far smaller than a
    // megabyte, and nothing is left when the kernel copied it all.
    constexpr qpdf_offset_t kCopyBuffer = 1 << 20;
    std::vector<char> buffer(static_cast<size_t>(std::min<qpdf_offset_t>(length - done, kCopyBuffer)));
    while (done < length) {
        size_t read = 0;
        const size_t part = static_cast<size_t>(std::min<qpdf_offset_t>(length - done, kCopyBuffer));
        if (!ReadFileAt(from, done, buffer.data(), part, read) || read != part)
            return false;
        for (size_t written = 0; written < part;) {
            const ssize_t step = ::write(to, buffer.data() + written, part - written);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return false;
            written += static_cast<size_t>(step);
        }
        done += static_cast<off_t>(part);
    }
    return true;
}

} // namespace

void BufferedFileSource::Detach()
{
    if (m_detached)
        return;
    if (!Unchanged())
        throw std::runtime_error(m_name + ": was changed since it was read");
    std::string pattern = (std::filesystem::temp_directory_path() / "trovane-source-XXXXXX").string();
    const int copy = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (copy < 0)
        throw SystemError(m_name, "cannot be kept");
    ::unlink(pattern.c_str());
    struct stat status {};
    if (!CopyFile(m_file, copy, m_size) || ::fstat(copy, &status) != 0 || status.st_size != m_size) {
        const std::runtime_error error = SystemError(m_name, "cannot be kept");
        ::close(copy);
        throw error;
    }
    ::close(m_file);
    m_file = copy;
    m_detached = true;
}

size_t BufferedFileSource::ReadAt(qpdf_offset_t offset, char* buffer, size_t length) const
{
    size_t done = 0;
    if (!ReadFileAt(m_file, offset, buffer, length, done))
        throw SystemError(m_name, "cannot be read");
    return done;
}

const BufferedFileSource::Window* BufferedFileSource::WindowAt(qpdf_offset_t offset)
{
    Window* oldest = &m_windows[0];
    for (Window& window : m_windows) {
        if (window.Holds(offset)) {
            window.lastUse = ++m_uses;
            return &window;
        }
        if (window.lastUse < oldest->lastUse)
            oldest = &window;
    }
    if (offset >= m_size)
        return nullptr;
    Window& window = *oldest;
    window.lastUse = ++m_uses;
    // Emptied first, so that a failing read leaves no stale bytes behind.
    window.length = 0;
    window.start = offset - offset % kWindowSize;
    window.length = static_cast<qpdf_offset_t>(ReadAt(window.start, window.bytes.data(), window.bytes.size()));
    return window.Holds(offset) ? &window : nullptr;
}

void BufferedFileSource::seek(qpdf_offset_t offset, int whence)
{
    qpdf_offset_t target = offset;
    if (whence == SEEK_CUR)
        target += m_position;
    else if (whence == SEEK_END)
        target += m_size;
    else if (whence != SEEK_SET)
        throw std::logic_error("INTERNAL ERROR: invalid argument to BufferedFileSource::seek");
    if (target < 0)
        throw std::runtime_error(m_name + ": seek before beginning of file");
    m_position = target;
}

size_t BufferedFileSource::read(char* buffer, size_t length)
{
    if (m_position >= m_size) {
        last_offset = m_size;
        return 0;
    }
    last_offset = m_position;
    length = std::min(length, static_cast<size_t>(m_size - m_position));
    size_t done = 0;
    // A stream's data larger than the window goes straight to the caller.
    if (length >= static_cast<size_t>(kWindowSize)) {
        done = ReadAt(m_position, buffer, length);
        m_position += static_cast<qpdf_offset_t>(done);
        return done;
    }
    while (done < length) {
        const Window* window = WindowAt(m_position);
        if (!window)
            break;
        const qpdf_offset_t within = m_position - window->start;
        const size_t part = std::min(length - done, static_cast<size_t>(window->length - within));
        std::memcpy(buffer + done, window->bytes.data() + within, part);
        done += part;
        m_position += static_cast<qpdf_offset_t>(part);
    }
    return done;
}

void BufferedFileSource::unreadCh(char)
{
    if (m_position > 0)
        --m_position;
}

qpdf_offset_t BufferedFileSource::findAndSkipNextEOL()
{
    // The offset of the first end-of-line character, with the position after every end-of-line
    // character that follows it; the file's size when there is none.
    qpdf_offset_t found = -1;
    while (const Window* window = WindowAt(m_position)) {
        const qpdf_offset_t end = window->start + window->length;
        for (; m_position < end; ++m_position) {
            const char c = window->bytes[static_cast<std::size_t>(m_position - window->start)];
            const bool eol = c == '\r' || c == '\n';
            if (found < 0 && eol)
                found = m_position;
            else if (found >= 0 && !eol)
                return found;
        }
    }
    if (found < 0) {
        m_position = m_size;
        return m_size;
    }
    return found;
}
