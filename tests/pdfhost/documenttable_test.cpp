#include "platform/pdfhost/documenttable.h"

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"

namespace {

std::string WrittenWithStaticId(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setStaticID(true);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

class DocumentTableTest : public ::testing::Test {
protected:
    DocumentTableTest() { WritePlainPdf(dir.File("a.pdf"), 2); }

    TempDir dir;
    DocumentTable table;
};

} // namespace

// Generation opens the files whose pages were read just before, when the reading side has
// let them go: the parsed document is taken back, not read again.
TEST_F(DocumentTableTest, AFileOpenedAgainUnchangedIsNotReadAgain)
{
    const Document first = table.Open(dir.FileWx("a.pdf"));
    const QPDF* parsed = table.Of(first).pdf.get();
    table.Release(first);
    EXPECT_FALSE(table.IsOpen(first));
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_FALSE(table.Find(dir.FileWx("a.pdf")));

    const Document again = table.Open(dir.FileWx("a.pdf"));
    EXPECT_EQ(table.Of(again).pdf.get(), parsed);
    EXPECT_EQ(table.Of(again).holds, 1);
    EXPECT_EQ(table.Of(again).pages.Count(), 2u);
}

TEST_F(DocumentTableTest, AFileChangedSinceOrADocumentChangedInMemoryIsReadAgain)
{
    const Document first = table.Open(dir.FileWx("a.pdf"));
    table.Release(first);
    WritePlainPdf(dir.File("a.pdf"), 3);
    const Document rewritten = table.Open(dir.FileWx("a.pdf"));
    EXPECT_EQ(table.Of(rewritten).pages.Count(), 3u);

    table.MarkChanged({0, rewritten, Page(), CosObject()});
    const QPDF* changed = table.Of(rewritten).pdf.get();
    table.Release(rewritten);
    const Document fresh = table.Open(dir.FileWx("a.pdf"));
    EXPECT_NE(fresh, rewritten);
    EXPECT_NE(table.Of(fresh).pdf.get(), changed);
    EXPECT_EQ(table.Of(fresh).changes, 0u);
}

// A new document is the library's empty one under a short name, which the descriptions of its
// streams carry: it is written byte for byte as the empty one.
TEST_F(DocumentTableTest, ANewDocumentIsTheEmptyOneUnderAShortName)
{
    const Document made = table.Create();
    QPDF& pdf = *table.Of(made).pdf;
    QPDF empty;
    empty.emptyPDF();
    EXPECT_EQ(WrittenWithStaticId(pdf), WrittenWithStaticId(empty));
    EXPECT_EQ(pdf.getAllPages().size(), 0u);
    EXPECT_LT(pdf.getFilename().size(), empty.getFilename().size());
    table.Release(made);
}
