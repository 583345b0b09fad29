#pragma once

#include <memory>

#include <Object.h> // before Stream.h, which it includes at its end
#include <Stream.h>

// A PDF file read for poppler through a few blocks kept in memory, shared by the document's
// streams: poppler's own file stream asks the system for every 256 bytes, which cost as much
// as a sixth of drawing a page. Reads with pread, so a failing read ends the stream early
// instead of raising a signal. Only the poppler side of the host includes it.
class PopplerFileStream : public BaseSeekInputStream {
public:
    // The whole file open at the descriptor, which the stream and its copies share and close
    // with the last of them.
    static PopplerFileStream* WholeFile(int descriptor);
    ~PopplerFileStream() override;

    BaseStream* copy() override;
    Stream* makeSubStream(Goffset start, bool limited, Goffset length, Object&& dict) override;

    int Descriptor() const;

    // From now on this stream and every stream of the same file read nothing, as at its end.
    void RunDry();
    bool IsDry() const;

private:
    class Blocks;
    PopplerFileStream(std::shared_ptr<Blocks> blocks, Goffset start, bool limited, Goffset length, Object&& dict);

    Goffset currentPos() const override { return m_position; }
    void setCurrentPos(Goffset offset) override { m_position = offset; }
    Goffset read(char* buffer, Goffset size) override;

    std::shared_ptr<Blocks> m_blocks;
    Goffset m_position = 0;
};
