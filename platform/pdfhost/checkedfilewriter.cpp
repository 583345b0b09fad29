#include "platform/pdfhost/checkedfilewriter.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfhost/hosterrorcodes.h"

namespace {

[[noreturn]] void ThrowNotWritten(const std::string& path, int error)
{
    throw FileWriteError(path, error);
}

// Writes are gathered up to this size: the writer hands over the file a few bytes at a time.
// The buffer lives through the write, the peak of a large job; a larger one saves only calls
// of the system.
constexpr std::size_t kBufferSize = 64 * 1024;

// The end of the writer's pipeline: a file descriptor whose every write is checked.
class CheckedFilePipeline : public Pipeline {
public:
    CheckedFilePipeline(const std::string& path, int fd) : Pipeline("checked file", nullptr), m_path(path), m_fd(fd)
    {
        m_buffer.reserve(kBufferSize);
    }

    void write(unsigned char const* data, size_t size) override
    {
        if (m_buffer.size() + size > kBufferSize)
            Flush();
        if (size >= kBufferSize) {
            WriteAll(data, size);
            return;
        }
        m_buffer.insert(m_buffer.end(), data, data + size);
    }
    // The writer also finishes its pipelines while it unwinds from an error: nothing may be
    // thrown here, so the caller flushes.
    void finish() override {}

    // What was handed over reaches the descriptor, or it throws.
    void Flush()
    {
        WriteAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    off_t Count() const { return m_count; }

private:
    void WriteAll(unsigned char const* data, size_t size)
    {
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                ThrowNotWritten(m_path, written < 0 ? errno : ENOSPC);
            data += written;
            size -= static_cast<size_t>(written);
            m_count += static_cast<off_t>(written);
        }
    }

    std::string m_path;
    int m_fd;
    off_t m_count = 0;
    std::vector<unsigned char> m_buffer;
};

// Closes the descriptor unless it was closed on purpose, and removes the file unless it
// was kept.
class OutputFile {
public:
    explicit OutputFile(const std::string& path)
        : m_path(path), m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
    {
        if (m_fd < 0)
            ThrowNotWritten(path, errno);
    }
    ~OutputFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int Get() const { return m_fd; }

    // The data reaches the disk and the descriptor closes without an error, or it throws.
    void Finish(off_t expectedSize)
    {
        if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
            ThrowNotWritten(m_path, errno);
        struct stat info {};
        if (::fstat(m_fd, &info) != 0)
            ThrowNotWritten(m_path, errno);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            ThrowNotWritten(m_path, errno);
        if (info.st_size != expectedSize)
            ThrowNotWritten(m_path, ENOSPC);
        m_kept = true;
    }

private:
    std::string m_path;
    int m_fd;
    bool m_kept = false;
};

} // namespace

FileWriteError::FileWriteError(const std::string& path, int error)
    : HostError(kHostErrorFile,
                "The PDF document cannot be written to \"" + path + "\": " + std::strerror(error) + "."),
      m_error(error)
{
}

WriteStopped::WriteStopped(const std::string& path)
    : HostError(kHostErrorStopped, "The writing of \"" + path + "\" was stopped.")
{
}

void WritePdfFileChecked(QPDF& pdf, const std::string& path, const WriteStopCheck& stopRequested)
{
    OutputFile file(path);
    CheckedFilePipeline pipeline(path, file.Get());
    // What the writer compresses is what the program made: the sheets' content, a few hundred
    // bytes of operators each, and the fonts it embeds; the placed pages are copied as stored.
    // On streams that small the default level takes about as long as the fastest (setting up
    // the compressor is most of the time) and makes them a sixteenth smaller.
    Pl_Flate::setCompressionLevel(Z_DEFAULT_COMPRESSION);
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&pipeline);
    // The writer reports at each hundredth of the objects written: a large document takes
    // seconds, and a stop is seen within one of them.
    if (stopRequested) {
        writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>([&](int) {
            if (stopRequested())
                throw WriteStopped(path);
        }));
    }
    writer.write();
    pipeline.Flush();
    file.Finish(pipeline.Count());
}
