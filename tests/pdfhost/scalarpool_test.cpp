#include "platform/pdfhost/scalarpool.h"

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

TEST(ScalarPoolTest, EqualValuesAreOneObjectWrittenAsANewOneWouldBe)
{
    ScalarPool pool;
    for (const double value : {0.0, 1.0, -1.0, 595.28, 0.0000001, 12345.6789012, 1e9}) {
        SCOPED_TRACE(value);
        QPDFObjectHandle shared = pool.Real(value);
        EXPECT_TRUE(shared.isSameObjectAs(pool.Real(value)));
        EXPECT_EQ(shared.unparse(), QPDFObjectHandle::newReal(value, 6, true).unparse());
    }
    EXPECT_TRUE(pool.Integer(-42).isSameObjectAs(pool.Integer(-42)));
    EXPECT_EQ(pool.Integer(-42).getIntValue(), -42);
    EXPECT_TRUE(pool.Name("/Image").isSameObjectAs(pool.Name("/Image")));
    EXPECT_FALSE(pool.Name("/Image").isSameObjectAs(pool.Name("/Form")));
    // A real and an integer of the same value stay what they are.
    EXPECT_TRUE(pool.Real(1.0).isReal());
    EXPECT_TRUE(pool.Integer(1).isInteger());
}

TEST(ScalarPoolTest, SharedScalarsOfAnotherDocumentKeepTheirTextAndStringsAreCopied)
{
    QPDF source;
    source.emptyPDF();
    QPDFObjectHandle dictionary =
        QPDFObjectHandle::parse("<< /R 1.50 /I 7 /N /Device#20RGB /B true /S (text) /A [1 2] >>");
    ScalarPool pool;
    for (const char* key : {"/R", "/I", "/N", "/B"}) {
        SCOPED_TRACE(key);
        QPDFObjectHandle value = dictionary.getKey(key);
        QPDFObjectHandle shared = pool.Share(value);
        EXPECT_FALSE(shared.isSameObjectAs(value));
        EXPECT_TRUE(shared.isSameObjectAs(pool.Share(value)));
        EXPECT_EQ(shared.unparse(), value.unparse());
    }
    QPDFObjectHandle text = dictionary.getKey("/S");
    EXPECT_FALSE(pool.Share(text).isSameObjectAs(pool.Share(text)));
    EXPECT_EQ(pool.Share(text).getStringValue(), "text");
    EXPECT_EQ(pool.Size(), 4u);
}

TEST(ScalarPoolTest, RectanglesAreArraysOfTheirOwnThatShareTheirNumbers)
{
    ScalarPool pool;
    QPDFObjectHandle first = pool.Rectangle(0, 0, 419.53, 595.28);
    QPDFObjectHandle second = pool.Rectangle(0, 0, 419.53, 595.28);
    EXPECT_FALSE(first.isSameObjectAs(second));
    EXPECT_TRUE(first.getArrayItem(3).isSameObjectAs(second.getArrayItem(3)));
    first.setArrayItem(0, QPDFObjectHandle::newInteger(5));
    EXPECT_EQ(second.unparse(), "[ 0 0 419.53 595.28 ]");
}

// Every container that holds a shared value writes it, in the file as read back.
TEST(ScalarPoolTest, ADocumentWritesASharedValueWhereverItStands)
{
    ScalarPool pool;
    QPDF pdf;
    pdf.emptyPDF();
    for (int i = 0; i < 3; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /Resources << >> >>");
        page.replaceKey("/MediaBox", pool.Rectangle(0, 0, 100.5, 200));
        page.replaceKey("/UserUnit", pool.Real(1.5));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    QPDF read;
    read.processMemoryFile("written", reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    ASSERT_EQ(read.getAllPages().size(), 3u);
    for (QPDFObjectHandle page : read.getAllPages()) {
        EXPECT_EQ(page.getKey("/MediaBox").unparse(), "[ 0 0 100.5 200 ]");
        EXPECT_EQ(page.getKey("/UserUnit").unparse(), "1.5");
    }
}

} // namespace
