/*
 * Checks that a pool hands out one object for equal scalars, and one array for equal shared boxes,
 * without changing the values a document ends up with. Identity is tested with isSameObjectAs and
 * the written form with unparse. Values enter as plain numbers or names, or through Share and
 * ShareBox as objects already read. Rectangle builds a new array round shared numbers, while
 * SharedRectangle and ShareBox return the array kept for those values.
 */
#include "platform/pdfhost/scalarpool.h"

#include <cmath>
#include <vector>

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
        // The reference is a real rounded to six places with its end zeros trimmed: 12345.6789012
        // is written as 12345.678901, and 0.0000001 has no digit left but zeros.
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
    // The #20 stands for a space inside the name, so the text comparison also covers a name that
    // has to be escaped when written.
    QPDFObjectHandle dictionary =
        QPDFObjectHandle::parse("<< /R 1.5 /I 7 /N /Device#20RGB /B true /S (text) /A [1 2] >>");
    ScalarPool pool;
    for (const char* key : {"/R", "/I", "/N", "/B"}) {
        SCOPED_TRACE(key);
        QPDFObjectHandle value = dictionary.getKey(key);
        QPDFObjectHandle shared = pool.Share(value);
        // The pool answers with an object of its own, not the one it was given, and must find that
        // same object again on the second call.
        EXPECT_FALSE(shared.isSameObjectAs(value));
        EXPECT_TRUE(shared.isSameObjectAs(pool.Share(value)));
        EXPECT_EQ(shared.unparse(), value.unparse());
    }
    QPDFObjectHandle text = dictionary.getKey("/S");
    EXPECT_FALSE(pool.Share(text).isSameObjectAs(pool.Share(text)));
    EXPECT_EQ(pool.Share(text).getStringValue(), "text");
    // The real, the integer, the name and the boolean make four. Asking twice added nothing, and
    // the strings are not counted.
    EXPECT_EQ(pool.Size(), 4u);
}

// A copied page's box ("419.530000") is written in the bytes its value needs: a booklet
// copies one per placed page.
TEST(ScalarPoolTest, ASharedRealLosesOnlyTheZerosThatEndItsDecimals)
{
    // The edges are here: zeros ahead of a last non-zero digit stay (0.000001), zeros of a whole
    // number stay (100), a point with nothing after it goes (5. becomes 5), and a zero loses its
    // sign (-.000 becomes 0).
    const struct {
        const char* read;
        const char* written;
    } cases[] = {{"419.530000", "419.53"}, {"1.000", "1"}, {"-0.50", "-0.5"}, {".0", "0"}, {"-.000", "0"},
                 {"5.", "5"}, {"100", "100"}, {"-2500.0", "-2500"}, {"0.000001", "0.000001"}};
    ScalarPool pool;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        QPDFObjectHandle value = QPDFObjectHandle::newReal(c.read);
        QPDFObjectHandle shared = pool.Share(value);
        EXPECT_EQ(shared.unparse(), c.written);
        EXPECT_DOUBLE_EQ(shared.getNumericValue(), value.getNumericValue());
    }
}

// The host's lengths are in 1/65536 pt; five decimals hold them and read back as the same.
TEST(ScalarPoolTest, RectanglesHoldTheHostsLengthsInFiveDecimals)
{
    ScalarPool pool;
    const double width = 54988636 / 65536.0; // 839.06 pt as the host holds it
    const double height = 39012270 / 65536.0; // 595.28 pt
    QPDFObjectHandle box = pool.Rectangle(0, 0, width, height);
    // 54988636 / 65536 is about 839.0599976, which five decimals round to 839.06000; the end zeros
    // are then dropped.
    EXPECT_EQ(box.unparse(), "[ 0 0 839.06 595.28 ]");
    EXPECT_EQ(std::lround(box.getArrayItem(2).getNumericValue() * 65536), 54988636);
    EXPECT_EQ(std::lround(box.getArrayItem(3).getNumericValue() * 65536), 39012270);
    // Five decimals are off by at most 0.000005 pt, about 0.33 of a 1/65536 step, so lround still
    // lands on the original number; four decimals could be off by more than three steps. The loop
    // covers about -3.05 to 3.05 pt, and its odd step keeps the fractions from repeating.
    for (int fixed = -200000; fixed <= 200000; fixed += 97) {
        const double points = fixed / 65536.0;
        ASSERT_EQ(std::lround(pool.Rectangle(points, 0, 0, 0).getArrayItem(0).getNumericValue() * 65536), fixed);
    }
}

TEST(ScalarPoolTest, RectanglesAreArraysOfTheirOwnThatShareTheirNumbers)
{
    ScalarPool pool;
    QPDFObjectHandle first = pool.Rectangle(0, 0, 419.53, 595.28);
    QPDFObjectHandle second = pool.Rectangle(0, 0, 419.53, 595.28);
    EXPECT_FALSE(first.isSameObjectAs(second));
    EXPECT_TRUE(first.getArrayItem(3).isSameObjectAs(second.getArrayItem(3)));
    // Changes the first array in place. The second must not notice, since the two share their
    // numbers but not the array that holds them.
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
        // Each page gets the same number objects, once inside an array and once directly under a
        // key, so the writer meets them in several containers.
        page.replaceKey("/MediaBox", pool.Rectangle(0, 0, 100.5, 200));
        page.replaceKey("/UserUnit", pool.Real(1.5));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    // Has to outlive the document below, which reads from this memory without taking a copy.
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

namespace {

// A job's sheets and forms are mostly of one size: each box of the same values is one array.
TEST(ScalarPoolTest, SharedBoxesAreOneArrayPerValueAndWriteAsTheirNumbers)
{
    ScalarPool pool;
    QPDFObjectHandle sheet = pool.SharedRectangle(0, 0, 419.53, 595.28);
    EXPECT_TRUE(sheet.isSameObjectAs(pool.SharedRectangle(0, 0, 419.53, 595.28)));
    // The order of the numbers counts: a box with its sides swapped is another box.
    EXPECT_FALSE(sheet.isSameObjectAs(pool.SharedRectangle(0, 0, 595.28, 419.53)));
    EXPECT_EQ(sheet.unparse(), "[ 0 0 419.53 595.28 ]");
    // A copied box is shared by its values as written, whatever zeros ended them.
    QPDFObjectHandle read = QPDFObjectHandle::parse("[ 0 0 419.530000 595.28 ]");
    EXPECT_TRUE(pool.ShareBox(read).isSameObjectAs(sheet));
    EXPECT_TRUE(pool.IsSharedBox(sheet));
    EXPECT_FALSE(pool.IsSharedBox(read));
    // The question is about the object, not its values: this array and the one parsed above hold
    // the same numbers as the sheet and still do not count as shared.
    EXPECT_FALSE(pool.IsSharedBox(pool.Rectangle(0, 0, 419.53, 595.28)));
}

TEST(ScalarPoolTest, OnlyDirectArraysOfFourNumbersAreSharedBoxes)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle indirectNumber = pdf.makeIndirectObject(QPDFObjectHandle::newInteger(5));
    ScalarPool pool;
    // In turn: too few elements, too many, four that are not all numbers, a nested array, a number
    // held by reference, an array that is itself indirect, and no array at all.
    const std::vector<QPDFObjectHandle> others = {
        QPDFObjectHandle::parse("[ 0 0 10 ]"),
        QPDFObjectHandle::parse("[ 0 0 10 10 10 ]"),
        QPDFObjectHandle::parse("[ /Separation /Spot /DeviceCMYK 1 ]"),
        QPDFObjectHandle::parse("[ 0 0 [ 10 ] 10 ]"),
        QPDFObjectHandle::newArray({pool.Integer(0), pool.Integer(0), indirectNumber, pool.Integer(10)}),
        pdf.makeIndirectObject(QPDFObjectHandle::parse("[ 0 0 10 10 ]")),
        QPDFObjectHandle::parse("<< /A 1 >>"),
    };
    for (QPDFObjectHandle other : others) {
        SCOPED_TRACE(other.unparse());
        // An uninitialized handle is how the pool says that it does not share the object.
        EXPECT_FALSE(pool.ShareBox(other).isInitialized());
        EXPECT_FALSE(pool.IsSharedBox(other));
    }
}

} // namespace
