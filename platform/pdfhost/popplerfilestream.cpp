#include "platform/pdfhost/popplerfilestream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pdfhost/positionedread.h"

namespace {

// A page's content, fonts and images lie near one another; a few blocks hold what one page
// reads at a time.
constexpr Goffset kBlockSize = 64 * 1024;
constexpr std::size_t kBlockCount = 8;

} // namespace

class PopplerFileStream::Blocks {
public:
    explicit Blocks(int descriptor) : m_file(descriptor)
    {
        struct stat status {};
        if (::fstat(m_file, &status) == 0)
            m_size = status.st_size;
    }
    ~Blocks() { ::close(m_file); }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    Goffset Size() const { return m_size; }

    int Descriptor() const { return m_file; }

    void RunDry() { m_dry = true; }
    bool IsDry() const { return m_dry; }

    // Copies up to size bytes from the offset; fewer at the end of the file or when it cannot
    // be read.
    Goffset Read(Goffset offset, char* buffer, Goffset size)
    {
        Goffset done = 0;
        while (!m_dry && done < size && offset + done < m_size) {
            const Block* block = BlockAt(offset + done);
            if (!block)
                break;
            const Goffset within = offset + done - block->start;
            const Goffset count = std::min<Goffset>(size - done, block->length - within);
            std::memcpy(buffer + done, block->bytes.data() + within, static_cast<std::size_t>(count));
            done += count;
        }
        return done;
    }

private:
    struct Block {
        std::vector<char> bytes;
        Goffset start = -1;
        Goffset length = 0;
        std::uint64_t lastUse = 0;
        bool Holds(Goffset offset) const { return offset >= start && offset < start + length; }
    };

    // The block that holds the byte at the offset, read into the one used longest ago when
    // none does; null when the file cannot be read there.
    const Block* BlockAt(Goffset offset)
    {
        ++m_uses;
        Block* oldest = &m_blocks[0];
        for (Block& block : m_blocks) {
            if (block.Holds(offset)) {
                block.lastUse = m_uses;
                return &block;
            }
            if (block.lastUse < oldest->lastUse)
                oldest = &block;
        }
        oldest->start = offset - offset % kBlockSize;
        // No larger than what the file holds from there: most sources are far smaller than a
        // block, which is filled with zeros before the read.
        oldest->bytes.resize(static_cast<std::size_t>(std::clamp<Goffset>(m_size - oldest->start, 1, kBlockSize)));
        std::size_t done = 0;
        if (!ReadFileAt(m_file, oldest->start, oldest->bytes.data(), oldest->bytes.size(), done) || done == 0) {
            oldest->start = -1;
            oldest->length = 0;
            return nullptr;
        }
        oldest->length = static_cast<Goffset>(done);
        oldest->lastUse = m_uses;
        return oldest->Holds(offset) ? oldest : nullptr;
    }

    int m_file;
    Goffset m_size = 0;
    std::array<Block, kBlockCount> m_blocks;
    std::uint64_t m_uses = 0;
    bool m_dry = false;
};

PopplerFileStream* PopplerFileStream::WholeFile(int descriptor)
{
    auto blocks = std::make_shared<Blocks>(descriptor);
    const Goffset size = blocks->Size();
    return new PopplerFileStream(std::move(blocks), 0, false, size, Object(objNull));
}

PopplerFileStream::PopplerFileStream(std::shared_ptr<Blocks> blocks, Goffset start, bool limited, Goffset length,
                                     Object&& dict)
    : BaseSeekInputStream(start, limited, length, std::move(dict)), m_blocks(std::move(blocks)), m_position(start)
{
}

PopplerFileStream::~PopplerFileStream()
{
    close();
}

BaseStream* PopplerFileStream::copy()
{
    return new PopplerFileStream(m_blocks, start, limited, length, dict.copy());
}

Stream* PopplerFileStream::makeSubStream(Goffset subStart, bool subLimited, Goffset subLength, Object&& subDict)
{
    return new PopplerFileStream(m_blocks, subStart, subLimited, subLength, std::move(subDict));
}

int PopplerFileStream::Descriptor() const
{
    return m_blocks->Descriptor();
}

void PopplerFileStream::RunDry()
{
    m_blocks->RunDry();
}

bool PopplerFileStream::IsDry() const
{
    return m_blocks->IsDry();
}

Goffset PopplerFileStream::read(char* buffer, Goffset size)
{
    if (m_position < 0 || size <= 0)
        return 0;
    const Goffset done = m_blocks->Read(m_position, buffer, size);
    m_position += done;
    return done;
}
