#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

// The data of streams copied into a document, kept in a temporary file of the document's own
// until the document is written, so that the copied images of a large job do not sit in
// memory. Data lent by another document is read from it when the document is written: the
// lender is kept, and its owner sees to it that what it reads never changes. Every stream
// that takes its data from the spool holds it, so the file goes with the last of them.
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

    // Gives the target stream the source stream's data as stored, with the filters given, read
    // from the source whenever the target is written; the source's document is kept for it.
    static void LendData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, QPDFObjectHandle source,
                         std::shared_ptr<QPDF> owner, QPDFObjectHandle filter, QPDFObjectHandle parameters);
    // Whether data of the document's streams is read from it.
    bool ReadsFrom(const QPDF* owner) const;
    // Gives up the room its lists hold beyond their entries: called before the document is
    // written, which is the peak of a large job.
    void Compact();
    // The streams its lists have room for, listed or not.
    std::size_t Room() const { return m_lent.Room() + m_extents.Room(); }

    // Gives the target stream the data, unfiltered. Throws std::runtime_error when it cannot
    // be kept.
    static void SetData(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, const std::string& data);

    void provideStreamData(QPDFObjGen const& og, Pipeline* pipeline) override;

private:
    // Appends the data to the file, through the pipeline that the write gives.
    static void Keep(const std::shared_ptr<StreamSpool>& spool, QPDFObjectHandle target, QPDFObjectHandle filter,
                     QPDFObjectHandle parameters, const std::function<void(Pipeline&)>& write);

    // The stream no longer reads lent data; a document that lends nothing more goes.
    void Unlend(QPDFObjGen og);

    // Reads the whole length at the offset or throws std::runtime_error.
    void ReadAt(long long offset, unsigned char* data, std::size_t length);

    struct Lent {
        QPDFObjectHandle source;
        std::size_t owner = 0; // in m_owners
    };

    struct Extent {
        long long offset = 0;
        long long length = 0;
    };

    // Entries by stream, in a vector kept in order: streams are made in rising numbers, so nearly
    // every entry goes at the end, in a third of the room a tree's node takes.
    template <class T>
    class ByStream {
    public:
        const T* Find(QPDFObjGen og) const
        {
            const auto at = Position(og);
            return at != m_entries.end() && at->first == og ? &at->second : nullptr;
        }
        void Set(QPDFObjGen og, T value)
        {
            if (m_entries.empty() || m_entries.back().first < og) {
                m_entries.emplace_back(og, std::move(value));
                return;
            }
            const auto at = Position(og);
            if (at != m_entries.end() && at->first == og)
                at->second = std::move(value);
            else
                m_entries.emplace(at, og, std::move(value));
        }
        void Erase(QPDFObjGen og)
        {
            const auto at = Position(og);
            if (at != m_entries.end() && at->first == og)
                m_entries.erase(at);
        }
        const std::vector<std::pair<QPDFObjGen, T>>& Entries() const { return m_entries; }
        void Compact() { m_entries.shrink_to_fit(); }
        std::size_t Room() const { return m_entries.capacity(); }

    private:
        typename std::vector<std::pair<QPDFObjGen, T>>::iterator Position(QPDFObjGen og)
        {
            return std::lower_bound(m_entries.begin(), m_entries.end(), og,
                                    [](const auto& entry, QPDFObjGen key) { return entry.first < key; });
        }
        typename std::vector<std::pair<QPDFObjGen, T>>::const_iterator Position(QPDFObjGen og) const
        {
            return std::lower_bound(m_entries.begin(), m_entries.end(), og,
                                    [](const auto& entry, QPDFObjGen key) { return entry.first < key; });
        }

        std::vector<std::pair<QPDFObjGen, T>> m_entries;
    };

    // Goes after the file, which writes through it. Left unfilled: the C library writes it
    // before it reads it, and a spool is made for every output document.
    std::unique_ptr<char[]> m_writeBuffer;
    std::FILE* m_file = nullptr;
    long long m_end = 0;
    bool m_unflushed = false;
    ByStream<Extent> m_extents;
    ByStream<Lent> m_lent;
    // The documents that lend data, each once; none where one lends no more.
    std::vector<std::shared_ptr<QPDF>> m_owners;
    // The part of the file read last, from which the streams after it are handed out.
    std::vector<unsigned char> m_ahead;
    long long m_aheadStart = 0;
};
