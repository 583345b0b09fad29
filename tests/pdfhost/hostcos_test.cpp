/*
 * Tests the COS object services on live documents: scalars, containers and streams, then copies
 * between documents and the identity of objects. The fixture supplies an empty target document,
 * and tests that need a source write a small PDF, open it and copy from it. Several of them then
 * close the source or replace its file before looking at the copy, because what matters is when
 * the data is taken. Results are read through the same services or, after a write, by a separate
 * QPDF that parses the file anew.
 */
#include "platform/pdfhost/hostcos.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include "platform/pdfhost/hostpdfservices.h"
#include "tests/support/testpdfs.h"
#include "tests/support/tempdir.h"

namespace {

// The order of the members matters: cos is a reference obtained from services and so must be
// declared after it. On the way out services is destroyed before dir, the directory its files were
// opened from.
class HostCosTest : public ::testing::Test {
protected:
    HostCosTest() { target = services.Model().CreateDocument(); }

    // The first page of a one-page file "source.pdf", which draws "0 g 10 10 20 20 re f".
    Page OpenSourcePage(Document& source)
    {
        // The file is written anew on every call, so a test that replaced it earlier gets the
        // original content back. The caller has to release the page and close the document it
        // receives in source.
        WriteTestPdfPages(dir.File("source.pdf"), {"<< /Type /Page /MediaBox [0 0 50 50] >>"});
        source = services.Model().OpenDocument(dir.FileWx("source.pdf"));
        return services.Model().AcquirePage(source, 0);
    }

    TempDir dir;
    HostPdfServices services;
    CosServices& cos = services.Cos();
    Document target;
};

} // namespace

TEST_F(HostCosTest, ScalarsKeepTheirTypeAndValue)
{
    // A default CosObject, which refers to nothing, counts as null just like an explicit one.
    EXPECT_EQ(cos.TypeOf(CosObject()), kCosNull);
    EXPECT_EQ(cos.TypeOf(cos.NewNull()), kCosNull);
    EXPECT_EQ(cos.IntegerValue(cos.NewInteger(-7)), -7);
    EXPECT_EQ(cos.TypeOf(cos.NewReal(2.5)), kCosFixed);
    EXPECT_DOUBLE_EQ(cos.NumberValue(cos.NewReal(2.5)), 2.5);
    // NumberValue takes integers and reals alike, whereas IntegerValue refuses an object that is
    // no number.
    EXPECT_DOUBLE_EQ(cos.NumberValue(cos.NewInteger(3)), 3.0);
    EXPECT_TRUE(cos.BooleanValue(cos.NewBoolean(true)));
    EXPECT_EQ(cos.NameValue(cos.NewName("Image")), "Image");
    // The explicit length 3 keeps the zero byte inside the string; built from the literal alone it
    // would end after "a".
    EXPECT_EQ(cos.StringValue(cos.NewString(std::string("a\0b", 3))), std::string("a\0b", 3));
    EXPECT_THROW(cos.IntegerValue(cos.NewName("Image")), HostError);
}

TEST_F(HostCosTest, DictionariesAndArraysOfADocument)
{
    const CosObject dictionary = cos.NewDictionary(target, true);
    EXPECT_TRUE(cos.IsIndirect(dictionary));
    EXPECT_EQ(cos.DocumentOf(dictionary), target);
    cos.DictionaryPut(dictionary, "Subtype", cos.NewName("Form"));
    EXPECT_TRUE(cos.DictionaryKnown(dictionary, "Subtype"));
    EXPECT_EQ(cos.DictionaryKeys(dictionary), std::vector<std::string>{"Subtype"});
    EXPECT_EQ(cos.TypeOf(cos.DictionaryGet(dictionary, "Missing")), kCosNull);
    // Putting null removes the key, so afterwards it is unknown rather than known with a null
    // value.
    cos.DictionaryPut(dictionary, "Subtype", cos.NewNull());
    EXPECT_FALSE(cos.DictionaryKnown(dictionary, "Subtype"));

    const CosObject array = cos.NewArray(target, false);
    EXPECT_FALSE(cos.IsIndirect(array));
    cos.ArrayPut(array, 2, cos.NewInteger(9)); // pads with nulls
    EXPECT_EQ(cos.ArrayLength(array), 3);
    EXPECT_EQ(cos.TypeOf(cos.ArrayGet(array, 0)), kCosNull);
    EXPECT_EQ(cos.IntegerValue(cos.ArrayGet(array, 2)), 9);
    // Reading past the end gives null, while writing at a negative index is an error.
    EXPECT_EQ(cos.TypeOf(cos.ArrayGet(array, 5)), kCosNull);
    EXPECT_THROW(cos.ArrayPut(array, -1, cos.NewNull()), HostError);

    const CosObject holder = cos.NewDictionary(target, true);
    cos.DictionaryPut(holder, "Child", dictionary);
    // Indirect objects are the same when they refer to the same object, not when their content is
    // equal: two new dictionaries differ.
    EXPECT_TRUE(cos.IsSameObject(dictionary, cos.DictionaryGet(holder, "Child")));
    EXPECT_FALSE(cos.IsSameObject(dictionary, cos.NewDictionary(target, true)));
}

TEST_F(HostCosTest, StreamsKeepEncodedDataAsStored)
{
    // The last argument tells whether the data is already encoded. Here it is plain and reads back
    // as it was given.
    const CosObject plain = cos.NewStream(target, CosObject(), "0 0 m 10 10 l S", false);
    EXPECT_EQ(cos.TypeOf(plain), kCosStream);
    EXPECT_EQ(cos.StreamData(plain, true), "0 0 m 10 10 l S");

    const CosObject hexDictionary = cos.NewDictionary(target, false);
    cos.DictionaryPut(hexDictionary, "Filter", cos.NewName("ASCIIHexDecode"));
    // The data is declared as already encoded, so it must not be encoded again. Read as stored it
    // is "414243>"; decoded, the hex pairs 41, 42 and 43 give "ABC", and > ends the data.
    const CosObject encoded = cos.NewStream(target, hexDictionary, "414243>", true);
    EXPECT_EQ(cos.StreamData(encoded, false), "414243>");
    EXPECT_EQ(cos.StreamData(encoded, true), "ABC");
    EXPECT_EQ(cos.NameValue(cos.DictionaryGet(cos.StreamDictionary(encoded), "Filter")), "ASCIIHexDecode");
}

TEST_F(HostCosTest, CopiesAreImmediateAndOutliveTheirSource)
{
    PdfModelServices& model = services.Model();
    Document source;
    const Page page = OpenSourcePage(source);
    const CosObject contents = cos.DictionaryGet(model.PageObject(page), "Contents");
    const CosObject copy = cos.CopyToDocument(contents, target);
    const CosObject box = cos.CopyToDocument(cos.DictionaryGet(model.PageObject(page), "MediaBox"), target);
    model.ReleasePage(page);
    model.CloseDocument(source);
    // With the document closed and the file gone, a copy that had put off reading its data would
    // have nowhere to read it from.
    std::filesystem::remove(dir.File("source.pdf"));

    EXPECT_EQ(cos.DocumentOf(copy), target);
    EXPECT_EQ(cos.StreamData(copy, true), "0 g 10 10 20 20 re f");
    EXPECT_EQ(cos.ArrayLength(box), 4);
}

TEST_F(HostCosTest, AnObjectOfAnotherDocumentMustBeCopiedFirst)
{
    const Document other = services.Model().CreateDocument();
    const CosObject foreign = cos.NewDictionary(other, true);
    const CosObject dictionary = cos.NewDictionary(target, true);
    // A direct put would leave a reference across two documents. It is refused, and the same put
    // works with a copy made in the target.
    EXPECT_THROW(cos.DictionaryPut(dictionary, "X", foreign), HostError);
    EXPECT_NO_THROW(cos.DictionaryPut(dictionary, "X", cos.CopyToDocument(foreign, target)));
}

// The PDF library copies no node of the page tree; a copy that reaches one gets null there,
// and later copies from the same document are not spoiled by it.
TEST_F(HostCosTest, ANodeOfThePageTreeCopiesAsNull)
{
    WriteTestPdfPages(dir.File("source.pdf"), {"<< /Type /Page /MediaBox [0 0 50 50] >>"});
    PdfModelServices& model = services.Model();
    const Document source = model.OpenDocument(dir.FileWx("source.pdf"));
    const Page page = model.AcquirePage(source, 0);
    const CosObject pageObject = model.PageObject(page);
    const CosObject tree = cos.DictionaryGet(pageObject, "Parent");
    ASSERT_EQ(cos.TypeOf(tree), kCosDictionary);
    // The holder reaches the tree node through one of its values, next to an ordinary value that
    // has to survive the copy.
    const CosObject holder = cos.NewDictionary(source, false);
    cos.DictionaryPut(holder, "Up", tree);
    cos.DictionaryPut(holder, "Size", cos.NewInteger(5));

    // The bare node is copied first on purpose: the two copies after it come from the same source
    // and would show any damage it left behind.
    const CosObject treeCopy = cos.CopyToDocument(tree, target);
    const CosObject holderCopy = cos.CopyToDocument(holder, target);
    const CosObject pageCopy = cos.CopyToDocument(pageObject, target);
    // The array ties the copies together inside the target, so that they are among the objects
    // walked when the target is closed at the end.
    const CosObject kept = cos.NewArray(target, true);
    cos.ArrayPut(kept, 0, holderCopy);
    cos.ArrayPut(kept, 1, pageCopy);
    model.ReleasePage(page);
    model.CloseDocument(source);

    EXPECT_EQ(cos.TypeOf(treeCopy), kCosNull);
    EXPECT_EQ(cos.TypeOf(cos.DictionaryGet(holderCopy, "Up")), kCosNull);
    EXPECT_EQ(cos.IntegerValue(cos.DictionaryGet(holderCopy, "Size")), 5);
    // The page itself is copied as a dictionary with its own entries; just its way up into the
    // page tree becomes null.
    EXPECT_EQ(cos.TypeOf(cos.DictionaryGet(pageCopy, "Parent")), kCosNull);
    EXPECT_EQ(cos.ArrayLength(cos.DictionaryGet(pageCopy, "MediaBox")), 4);
    // Closing the document that holds the copies walks every object it holds.
    model.CloseDocument(target);
}

TEST_F(HostCosTest, KeysNameIndirectObjectsAsIsSameObjectDoes)
{
    const CosObject dictionary = cos.NewDictionary(target, true);
    const CosObject holder = cos.NewDictionary(target, true);
    cos.DictionaryPut(holder, "Child", dictionary);
    const CosObjectKey key = cos.KeyOf(dictionary);
    EXPECT_TRUE(key.IsIndirect());
    EXPECT_EQ(key.document, target);
    EXPECT_TRUE(cos.KeyOf(cos.DictionaryGet(holder, "Child")) == key);
    EXPECT_FALSE(cos.KeyOf(holder) == key);
    // A direct object has no number of its own, so its key does not name an indirect object.
    EXPECT_FALSE(cos.KeyOf(cos.NewArray(target, false)).IsIndirect());

    // The same object number in another document is another object.
    const CosObject first = cos.NewDictionary(services.Model().CreateDocument(), true);
    const CosObject twin = cos.NewDictionary(services.Model().CreateDocument(), true);
    // The comparison below proves something only if the numbers agree. Both objects are the first
    // ones made in new, equal documents, and the assertion makes sure of it.
    ASSERT_EQ(cos.KeyOf(first).number, cos.KeyOf(twin).number);
    EXPECT_FALSE(cos.KeyOf(first) == cos.KeyOf(twin));
}

// While the source is open the copy reads it at the write; the source's last hold secures the
// data first, so the file rewritten afterwards never reaches the copy. A file changed under a
// source that is still open fails the write instead of giving the copy other data.
TEST_F(HostCosTest, AStreamLentByAnOpenSourceKeepsItsDataOrIsNotWritten)
{
    struct Case {
        const char* name;
        bool closeFirst;
        bool written;
    };
    // The two cases differ in when the source is closed. Closed before the file changes, the copy
    // has its data secured and the write succeeds; still open, the source has lost the file it
    // reads from and the write must fail.
    const Case cases[] = {{"closed, then rewritten", true, true}, {"rewritten while open", false, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PdfModelServices& model = services.Model();
        const Document output = model.CreateDocument();
        Document source;
        const Page page = OpenSourcePage(source);
        const CosObject contents = cos.DictionaryGet(model.PageObject(page), "Contents");
        // The stored bytes are taken over undecoded, so the new stream needs the Filter of the
        // source to be readable. The value is copied first, as an object of another document may
        // not be put here.
        const CosObject encoding = cos.NewDictionary(output, false);
        cos.DictionaryPut(encoding, "Filter",
                          cos.CopyToDocument(cos.DictionaryGet(cos.StreamDictionary(contents), "Filter"), output));
        const CosObject copy = cos.NewStreamWithDataOf(output, encoding, contents);
        // Hung on the catalog, the stream is reachable and therefore written, and the check below
        // finds it again as /Copied.
        cos.DictionaryPut(cos.DocumentCatalog(output), "Copied", copy);
        // This first write happens while the source is open and unchanged, so it succeeds in both
        // cases.
        services.Table().Write(output, dir.FileWx("open.pdf"));
        model.ReleasePage(page);
        if (test.closeFirst)
            model.CloseDocument(source);
        // The new page has another size and a rotation, so the bytes of the file really differ
        // from those the source was opened on.
        WriteTestPdfPages(dir.File("source.pdf"), {"<< /Type /Page /MediaBox [0 0 600 600] /Rotate 90 >>"});

        bool written = true;
        try {
            services.Table().Write(output, dir.FileWx("out.pdf"));
        } catch (const HostError&) {
            written = false;
        }
        EXPECT_EQ(written, test.written);
        // A write that fails leaves no output file behind.
        EXPECT_EQ(std::filesystem::exists(dir.File("out.pdf")), test.written);
        // open.pdf is there in both cases and must hold the original data. out.pdf is missing
        // after the refused write and is then skipped.
        for (const char* name : {"open.pdf", "out.pdf"}) {
            if (!std::filesystem::exists(dir.File(name)))
                continue;
            QPDF read;
            read.processFile(dir.File(name).string().c_str());
            const std::shared_ptr<Buffer> data = read.getRoot().getKey("/Copied").getStreamData();
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
                      "0 g 10 10 20 20 re f")
                << name;
        }
        if (!test.closeFirst)
            model.CloseDocument(source);
        // Without this the file of the first case would still exist in the second, where its
        // absence is checked. Removing a file that does not exist is no error here.
        std::filesystem::remove(dir.File("out.pdf"));
    }
}

// The data is copied when the stream is made: neither a closed source nor a file rewritten
// afterwards reaches the copy, and the document writes it as stored.
TEST_F(HostCosTest, AStreamWithTheDataOfAnotherKeepsItAsStored)
{
    PdfModelServices& model = services.Model();
    Document source;
    const Page page = OpenSourcePage(source);
    const CosObject contents = cos.DictionaryGet(model.PageObject(page), "Contents");
    const CosObject filters = cos.NewDictionary(target, false);
    cos.DictionaryPut(filters, "Filter", cos.NewName("ASCIIHexDecode"));
    // The stored bytes are noted while the source is open, to be compared with the copy once the
    // source is gone.
    const std::string stored = cos.StreamData(contents, false);
    const CosObject encoding = cos.NewDictionary(target, false);
    cos.DictionaryPut(encoding, "Filter",
                      cos.CopyToDocument(cos.DictionaryGet(cos.StreamDictionary(contents), "Filter"), target));
    const CosObject copy = cos.NewStreamWithDataOf(target, encoding, contents);
    model.ReleasePage(page);
    model.CloseDocument(source);
    WriteTestPdfPages(dir.File("source.pdf"), {"<< /Type /Page /MediaBox [0 0 60 60] >>"});

    EXPECT_EQ(cos.StreamData(copy, false), stored);
    EXPECT_EQ(cos.StreamData(copy, true), "0 g 10 10 20 20 re f");
    // Source and copy may lie in the same document: the encoded bytes move over as they are, and
    // the same filter decodes them to "ABC".
    const CosObject hex = cos.NewStreamWithDataOf(target, filters, cos.NewStream(target, filters, "414243>", true));
    EXPECT_EQ(cos.StreamData(hex, true), "ABC");

    const CosObject catalog = cos.DocumentCatalog(target);
    cos.DictionaryPut(catalog, "Copied", copy);
    services.Table().Write(target, dir.FileWx("out.pdf"));
    // Needs the qpdf command on the path. Its own output is thrown away and the shell prints the
    // exit status, which is 0 when the check finds neither errors nor warnings.
    EXPECT_EQ(CommandOutput("qpdf --check '" + dir.File("out.pdf").string() + "' >/dev/null 2>&1; echo $?"), "0\n");
    QPDF written;
    written.processFile(dir.File("out.pdf").string().c_str());
    const std::shared_ptr<Buffer> data = written.getRoot().getKey("/Copied").getStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), "0 g 10 10 20 20 re f");
}

// Forms of pages of one size share the copy of their box, and a put into a box that pages and
// forms share would change every one of them: it is refused, and the box is set anew.
TEST_F(HostCosTest, ACopiedBoxIsSharedAndNeverChangedInPlace)
{
    PdfModelServices& model = services.Model();
    const Document other = model.CreateDocument();
    const CosObject box = cos.NewArray(other, false);
    // Putting at the current length appends, so the box becomes [0 0 50 50].
    for (const int value : {0, 0, 50, 50})
        cos.ArrayPut(box, cos.ArrayLength(box), cos.NewInteger(value));
    const CosObject first = cos.CopyToDocument(box, target);
    const CosObject second = cos.CopyToDocument(box, target);
    EXPECT_TRUE(cos.IsSameObject(first, second));
    EXPECT_DOUBLE_EQ(cos.NumberValue(cos.ArrayGet(first, 3)), 50);
    // Had the put gone through, second would have changed with first, as both are one object.
    EXPECT_THROW(cos.ArrayPut(first, 0, cos.NewInteger(5)), HostError);
    EXPECT_DOUBLE_EQ(cos.NumberValue(cos.ArrayGet(second, 0)), 0);

    const Page made = model.CreatePage(target, -1, PdfBox{0, 0, 50, 50});
    EXPECT_THROW(cos.ArrayPut(cos.DictionaryGet(model.PageObject(made), "MediaBox"), 1, cos.NewInteger(5)), HostError);
    // SetPageBox gives the page a new box instead of altering the old one: the bottom of the page
    // is now 5, while the same element of the shared copy stays 0.
    model.SetPageBox(made, "MediaBox", PdfBox{0, 5, 50, 50});
    EXPECT_DOUBLE_EQ(model.MediaBox(made).bottom, 5);
    EXPECT_DOUBLE_EQ(cos.NumberValue(cos.ArrayGet(second, 1)), 0);

    // An array of the document's own, of the same numbers, is its own to change.
    const CosObject own = cos.NewArray(target, false);
    for (int i = 0; i < 4; ++i)
        cos.ArrayPut(own, i, cos.NewInteger(i == 3 ? 50 : 0));
    cos.ArrayPut(own, 0, cos.NewInteger(1));
    EXPECT_EQ(cos.IntegerValue(cos.ArrayGet(own, 0)), 1);
    model.ReleasePage(made);
    model.DiscardDocument(other);
}
