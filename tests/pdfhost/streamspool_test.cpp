#include "platform/pdfhost/streamspool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

namespace {

std::string Bytes(std::size_t length, int seed)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 131 + static_cast<std::size_t>(seed) * 7919) % 251);
    return bytes;
}

std::string DataOf(QPDFObjectHandle stream)
{
    const std::shared_ptr<Buffer> buffer = stream.getRawStreamData();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// Streams of every size the spool treats apart: small ones read with their neighbours, ones
// near the size of what is read at once and larger ones, asked for in any order.
TEST(StreamSpoolTest, EveryStreamGetsItsOwnDataBackInAnyOrder)
{
    QPDF pdf;
    pdf.emptyPDF();
    const auto spool = std::make_shared<StreamSpool>();
    const std::size_t lengths[] = {0,      1,      300,    3000,    28000,   140000,  900000, 917503, 917504, 1048576,
                                   2500000, 17,    5000,   229375,  229376,  262144,  262145, 40000,
                                   57343,   57344, 65535,  65536,   65537};
    std::vector<QPDFObjectHandle> streams;
    std::vector<std::string> data;
    for (int round = 0; round < 3; ++round) {
        for (const std::size_t length : lengths) {
            data.push_back(Bytes(length, static_cast<int>(data.size())));
            streams.push_back(QPDFObjectHandle::newStream(&pdf));
            StreamSpool::SetData(spool, streams.back(), data.back());
        }
    }
    const std::size_t count = streams.size();
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(DataOf(streams[i]), data[i]) << "in order, " << i;
    for (std::size_t i = count; i-- > 0;)
        ASSERT_EQ(DataOf(streams[i]), data[i]) << "backwards, " << i;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = (i * 7) % count;
        ASSERT_EQ(DataOf(streams[k]), data[k]) << "scattered, " << k;
    }
    // Kept after a read: the data read ahead before never stands for it.
    streams.push_back(QPDFObjectHandle::newStream(&pdf));
    data.push_back(Bytes(2000, 99));
    StreamSpool::SetData(spool, streams.back(), data.back());
    EXPECT_EQ(DataOf(streams.back()), data.back());
    EXPECT_EQ(DataOf(streams[count - 1]), data[count - 1]);
}

// Lent data is read from its source at every read, beside the spool's own streams, and the
// spool keeps the source's document for it.
TEST(StreamSpoolTest, LentDataIsReadFromItsSourceWhichTheSpoolKeeps)
{
    auto source = std::make_shared<QPDF>();
    source->emptyPDF();
    const QPDF* lender = source.get();
    QPDFObjectHandle original = QPDFObjectHandle::newStream(source.get(), Bytes(5000, 1));
    QPDF target;
    target.emptyPDF();
    const auto spool = std::make_shared<StreamSpool>();
    QPDFObjectHandle lent = QPDFObjectHandle::newStream(&target);
    StreamSpool::LendData(spool, lent, original, source, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    QPDFObjectHandle own = QPDFObjectHandle::newStream(&target);
    StreamSpool::SetData(spool, own, Bytes(300, 2));
    source.reset();
    original = QPDFObjectHandle();
    EXPECT_TRUE(spool->ReadsFrom(lender));
    EXPECT_EQ(DataOf(lent), Bytes(5000, 1));
    EXPECT_EQ(DataOf(own), Bytes(300, 2));

    // Data kept later for the same stream replaces what was lent.
    StreamSpool::SetData(spool, lent, Bytes(40, 3));
    EXPECT_FALSE(spool->ReadsFrom(lender));
    EXPECT_EQ(DataOf(lent), Bytes(40, 3));
}

// Streams are mostly given data in the order they were made, not always: data given in any
// order, given again, and lent by two documents in turn each stays with its own stream.
TEST(StreamSpoolTest, DataGivenOutOfOrderOrAgainStaysWithItsStream)
{
    std::vector<std::shared_ptr<QPDF>> sources;
    std::vector<QPDFObjectHandle> originals;
    for (int i = 0; i < 2; ++i) {
        sources.push_back(std::make_shared<QPDF>());
        sources.back()->emptyPDF();
        originals.push_back(QPDFObjectHandle::newStream(sources.back().get(), Bytes(700, 10 + i)));
    }
    QPDF target;
    target.emptyPDF();
    const auto spool = std::make_shared<StreamSpool>();
    std::vector<QPDFObjectHandle> streams;
    for (int i = 0; i < 6; ++i)
        streams.push_back(QPDFObjectHandle::newStream(&target));
    const auto lend = [&](int stream, int source) {
        StreamSpool::LendData(spool, streams[stream], originals[source], sources[source], QPDFObjectHandle::newNull(),
                              QPDFObjectHandle::newNull());
    };
    std::vector<std::string> expected(6);
    for (const int i : {4, 1, 5, 0}) {
        expected[i] = Bytes(100 + i, i);
        StreamSpool::SetData(spool, streams[i], expected[i]);
    }
    lend(3, 1);
    expected[3] = Bytes(700, 11);
    lend(2, 0);
    expected[2] = Bytes(700, 10);
    expected[1] = Bytes(50, 21);
    StreamSpool::SetData(spool, streams[1], expected[1]);
    lend(4, 1);
    expected[4] = Bytes(700, 11);
    lend(2, 1);
    expected[2] = Bytes(700, 11);
    for (int i = 5; i >= 0; --i)
        EXPECT_EQ(DataOf(streams[i]), expected[i]) << i;
    EXPECT_FALSE(spool->ReadsFrom(sources[0].get()));
    EXPECT_TRUE(spool->ReadsFrom(sources[1].get()));
    // Before the write the lists take the room of their entries alone.
    spool->Compact();
    EXPECT_EQ(spool->Room(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(DataOf(streams[i]), expected[i]) << i;
    // A document that lends nothing more is not kept for the spool.
    const std::weak_ptr<QPDF> first = sources[0];
    originals[0] = QPDFObjectHandle();
    sources[0].reset();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(DataOf(streams[3]), Bytes(700, 11));
}

} // namespace
