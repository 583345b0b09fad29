#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <map>
#include <vector>
#include <memory>

#include <qpdf/QPDFObjectHandle.hh>

// The data of streams copied into a document, kept in a temporary file of the document's own
// until the document is written: a copy never reads its source again, and the copied images
// of a large job do not sit in memory. Every stream that takes its data from the spool holds
// it, so the file goes with the last of them.
class StreamSpool : public QPDFObjectHandle::StreamDataProvider {
public:
    // Throws std::runtime_error when no temporary file can be made.
    StreamSpool();
    ~StreamSpool() override;
    StreamSpool(const StreamSpool&) = delete;
    StreamSpool& operator=(const StreamSpool&) = delete;

    // Gives the target stream the source stream's data as stored, with the filters given.
    // Throws std::runtime_error when the data cannot be read or kept.
    static void CopyData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target,
                         QPDFObjectHandle source, QPDFObjectHandle filter, QPDFObjectHandle parameters);

    // Gives the target stream the data, unfiltered. Throws std::runtime_error when it cannot
    // be kept.
    static void SetData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, const std::string& data);

    void provideStreamData(QPDFObjGen const& og, Pipeline* pipeline) override;

private:
    // Appends the data to the file, through the pipeline that the write gives.
    static void Keep(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, QPDFObjectHandle filter,
                     QPDFObjectHandle parameters, const std::function<void(Pipeline&)>& write);

    // Reads the whole length at the offset or throws std::runtime_error.
    void ReadAt(long long offset, unsigned char* data, std::size_t length);

    struct Extent {
        long long offset = 0;
        long long length = 0;
    };

    // Goes after the file, which writes through it.
    std::vector<char> m_writeBuffer;
    std::FILE* m_file = nullptr;
    long long m_end = 0;
    bool m_unflushed = false;
    std::map<QPDFObjGen, Extent> m_extents;
    // The part of the file read last, from which the streams after it are handed out.
    std::vector<unsigned char> m_ahead;
    long long m_aheadStart = 0;
};
