#include "platform/pdfhost/streamspool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <qpdf/Pipeline.hh>

namespace {

constexpr std::size_t kChunk = 256 * 1024;

std::runtime_error SpoolError(const char* what)
{
    return std::runtime_error(std::string("The temporary file of copied PDF data ") + what + ": " + std::strerror(errno));
}

// Appends what passes through it to the spool's file.
class SpoolWriter : public Pipeline {
public:
    explicit SpoolWriter(std::FILE* file) : Pipeline("spool", nullptr), m_file(file) {}
    void write(unsigned char const* data, size_t length) override
    {
        if (length != 0 && std::fwrite(data, 1, length, m_file) != length)
            throw SpoolError("cannot be written");
        m_written += static_cast<long long>(length);
    }
    void finish() override {}
    long long Written() const { return m_written; }

private:
    std::FILE* m_file;
    long long m_written = 0;
};

} // namespace

StreamSpool::StreamSpool()
{
    m_file = std::tmpfile();
    if (!m_file)
        throw SpoolError("cannot be made");
}

StreamSpool::~StreamSpool()
{
    std::fclose(m_file);
}

void StreamSpool::CopyData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target,
                           QPDFObjectHandle source, QPDFObjectHandle filter, QPDFObjectHandle parameters)
{
    Keep(spool, target, filter, parameters, [&](Pipeline& writer) {
        bool filtered = false;
        if (!source.pipeStreamData(&writer, &filtered, 0, qpdf_dl_none))
            throw std::runtime_error("The data of a PDF stream cannot be read.");
    });
}

void StreamSpool::SetData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, const std::string& data)
{
    Keep(spool, target, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull(), [&](Pipeline& writer) {
        writer.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    });
}

void StreamSpool::Keep(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, QPDFObjectHandle filter,
                       QPDFObjectHandle parameters, const std::function<void(Pipeline&)>& write)
{
    SpoolWriter writer(spool->m_file);
    write(writer);
    spool->m_unflushed = true;
    const Extent extent{spool->m_end, writer.Written()};
    spool->m_end += extent.length;
    target.replaceStreamData(spool, filter, parameters);
    spool->m_extents[target.getObjGen()] = extent;
}

void StreamSpool::provideStreamData(QPDFObjGen const& og, Pipeline* pipeline)
{
    const auto found = m_extents.find(og);
    if (found == m_extents.end())
        throw std::logic_error("The temporary file holds no data for this PDF stream.");
    if (m_unflushed) {
        if (std::fflush(m_file) != 0)
            throw SpoolError("cannot be written");
        m_unflushed = false;
    }
    std::vector<unsigned char> chunk(std::min<std::size_t>(kChunk, static_cast<std::size_t>(found->second.length)));
    long long done = 0;
    while (done < found->second.length) {
        const std::size_t part = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(chunk.size()), found->second.length - done));
        const ssize_t got = ::pread(fileno(m_file), chunk.data(), part, found->second.offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw SpoolError("cannot be read");
        pipeline->write(chunk.data(), static_cast<std::size_t>(got));
        done += got;
    }
    pipeline->finish();
}
