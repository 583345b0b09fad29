#include "platform/pdfhost/streamspool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <qpdf/Pipeline.hh>

#include "platform/pdfhost/positionedread.h"

namespace {

// Streams are written into the file and read back for the output in nearly the order they were
// kept, a few kilobytes each: they go to the file and come back through buffers of this size.
// Both buffers stay for the whole write, at the run's peak, and a larger one saves only calls
// of the system, a microsecond or two each.
constexpr std::size_t kChunk = 64 * 1024;
// The program's own streams of a large job (sheet contents, shared marks) make a few
// megabytes; the placed pages' data is read from their files.
constexpr long long kReadAhead = 64 * 1024;
constexpr long long kReadBehind = 8 * 1024;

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
    // The C library takes a size only with a buffer of the caller's.
    m_writeBuffer.reset(new char[kChunk]);
    std::setvbuf(m_file, m_writeBuffer.get(), _IOFBF, kChunk);
}

StreamSpool::~StreamSpool()
{
    std::fclose(m_file);
}

namespace {

// The stream's data as stored, whole into the pipeline, or it throws.
void PipeAsStored(QPDFObjectHandle source, Pipeline& pipeline)
{
    bool filtered = false;
    if (!source.pipeStreamData(&pipeline, &filtered, 0, qpdf_dl_none))
        throw std::runtime_error("The data of a PDF stream cannot be read.");
}

} // namespace

void StreamSpool::CopyData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target,
                           QPDFObjectHandle source, QPDFObjectHandle filter, QPDFObjectHandle parameters)
{
    Keep(spool, target, filter, parameters, [&](Pipeline& writer) { PipeAsStored(source, writer); });
}

void StreamSpool::LendData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target,
                           QPDFObjectHandle source, std::shared_ptr<QPDF> owner, QPDFObjectHandle filter,
                           QPDFObjectHandle parameters)
{
    target.replaceStreamData(spool, filter, parameters);
    auto& owners = spool->m_owners;
    const auto known = std::find(owners.begin(), owners.end(), owner);
    const std::size_t index = static_cast<std::size_t>(known - owners.begin());
    if (known == owners.end())
        owners.push_back(std::move(owner));
    spool->m_extents.Erase(target.getObjGen());
    spool->Unlend(target.getObjGen());
    spool->m_lent.Set(target.getObjGen(), Lent{source, index});
}

void StreamSpool::Unlend(QPDFObjGen og)
{
    const Lent* lent = m_lent.Find(og);
    if (!lent)
        return;
    const std::size_t owner = lent->owner;
    m_lent.Erase(og);
    const bool stillLends = std::any_of(m_lent.Entries().begin(), m_lent.Entries().end(),
                                        [&](const auto& entry) { return entry.second.owner == owner; });
    if (!stillLends)
        m_owners[owner].reset();
}

bool StreamSpool::ReadsFrom(const QPDF* owner) const
{
    return std::any_of(m_lent.Entries().begin(), m_lent.Entries().end(),
                       [&](const auto& lent) { return m_owners[lent.second.owner].get() == owner; });
}

void StreamSpool::Compact()
{
    m_lent.Compact();
    m_extents.Compact();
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
    spool->Unlend(target.getObjGen());
    spool->m_extents.Set(target.getObjGen(), extent);
}

void StreamSpool::ReadAt(long long offset, unsigned char* data, std::size_t length)
{
    std::size_t done = 0;
    if (!ReadFileAt(fileno(m_file), offset, data, length, done) || done != length)
        throw SpoolError("cannot be read");
}

void StreamSpool::provideStreamData(QPDFObjGen const& og, Pipeline* pipeline)
{
    if (const Lent* lent = m_lent.Find(og)) {
        PipeAsStored(lent->source, *pipeline);
        return;
    }
    const Extent* found = m_extents.Find(og);
    if (!found)
        throw std::logic_error("The temporary file holds no data for this PDF stream.");
    if (m_unflushed) {
        if (std::fflush(m_file) != 0)
            throw SpoolError("cannot be written");
        m_unflushed = false;
    }
    const Extent extent = *found;
    if (extent.length <= kReadAhead - kReadBehind) {
        const bool buffered = extent.offset >= m_aheadStart &&
                              extent.offset + extent.length <= m_aheadStart + static_cast<long long>(m_ahead.size());
        if (!buffered) {
            // Streams are asked for a little behind the last one too.
            m_aheadStart = std::max(0LL, std::min(extent.offset - kReadBehind, m_end - kReadAhead));
            m_ahead.resize(static_cast<std::size_t>(std::min(kReadAhead, m_end - m_aheadStart)));
            ReadAt(m_aheadStart, m_ahead.data(), m_ahead.size());
        }
        pipeline->write(m_ahead.data() + (extent.offset - m_aheadStart), static_cast<std::size_t>(extent.length));
        pipeline->finish();
        return;
    }
    std::vector<unsigned char> chunk(kChunk);
    for (long long done = 0; done < extent.length;) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<long long>(static_cast<long long>(kChunk), extent.length - done));
        ReadAt(extent.offset + done, chunk.data(), part);
        pipeline->write(chunk.data(), part);
        done += static_cast<long long>(part);
    }
    pipeline->finish();
}
