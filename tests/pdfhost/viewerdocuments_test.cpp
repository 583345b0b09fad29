/*
 * Opens, activates and closes small sample PDFs to pin down how ViewerDocuments turns a path into
 * a handle and which handle counts as active. The fixture gives each test its own temporary folder
 * and table, so neither files nor handles carry over. Two spellings of one path must give one
 * handle, while closing the active document must hand the role back to the one active before it.
 */
#include "platform/pdfhost/viewerdocuments.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/pdfhost/samplepdf/samplepdf.h"
#include "tests/support/tempdir.h"

namespace {

class ViewerDocumentsTest : public ::testing::Test {
protected:
    wxString MakeFile(const std::string& name)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens it.
        std::ofstream(dir.File(name), std::ios::binary) << MakeSamplePdf(1);
        return dir.FileWx(name);
    }

    TempDir dir;
    DocumentTable table;
    // Built on a reference to table, so table has to stay declared above it.
    ViewerDocuments documents{table};
};

} // namespace

TEST_F(ViewerDocumentsTest, OpensAPathOnceWhateverItsSpelling)
{
    const wxString path = MakeFile("a.pdf");
    const ViewerDocument first = documents.Open(path);
    const wxString other = wxString::FromUTF8((dir.Path() / "." / "a.pdf").u8string());
    EXPECT_EQ(documents.Open(other), first);
    EXPECT_EQ(documents.All().size(), 1u);
    EXPECT_EQ(documents.Of(first).title, "a.pdf");
}

TEST_F(ViewerDocumentsTest, PathsDifferingInCaseAreTwoDocuments)
{
    const ViewerDocument lower = documents.Open(MakeFile("case.pdf"));
    // Needs a file system that keeps case apart; elsewhere this write would replace the first
    // file.
    const ViewerDocument upper = documents.Open(MakeFile("CASE.pdf"));
    EXPECT_NE(lower, upper);
}

TEST_F(ViewerDocumentsTest, LastOpenedIsActiveAndClosingFallsBack)
{
    const ViewerDocument a = documents.Open(MakeFile("a.pdf"));
    const ViewerDocument b = documents.Open(MakeFile("b.pdf"));
    const ViewerDocument c = documents.Open(MakeFile("c.pdf"));
    EXPECT_EQ(documents.Active(), c);
    documents.Activate(a);
    documents.Close(a);
    EXPECT_EQ(documents.Active(), c); // the one active before a
    documents.Close(c);
    EXPECT_EQ(documents.Active(), b);
    documents.Close(b);
    EXPECT_FALSE(documents.Active());
}

TEST_F(ViewerDocumentsTest, MissingFileAndUnknownHandlesAreErrors)
{
    EXPECT_THROW(documents.Open(dir.FileWx("missing.pdf")), HostError);
    EXPECT_THROW(documents.Close(ViewerDocument(5)), HostError);
    EXPECT_THROW(documents.OfDocument(Document(5)), HostError);
    EXPECT_FALSE(documents.Find(dir.FileWx("missing.pdf")));
}
