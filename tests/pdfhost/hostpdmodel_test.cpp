/*
 * Checks the PDF page model that HostPdfServices owns: page boxes, the default matrix, document
 * identity, refused files, created pages and the list of inks. A typical test writes a small PDF
 * as plain object text into a temporary folder, opens it with OpenDocument, acquires pages by
 * zero-based index and compares what the model answers with numbers worked out by hand. Some tests
 * edit objects through the CosServices of the same services object, and the model must see those
 * edits on its next read. Failures arrive as HostError, so tests check their code and text, and in
 * places that the handle table is empty again. Pages are released before their document is closed.
 */
#include "platform/pdfhost/hostpdmodel.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/hostpdfservices.h"
#include "platform/pdfhost/pagelist.h"
#include "tests/support/testpdfs.h"
#include "tests/support/tempdir.h"

namespace {

// Compares with EXPECT_DOUBLE_EQ, which allows a few units in the last place, so values that went
// through a matrix still match. The checks do not stop at the first wrong edge, so one failure
// shows the whole box.
void ExpectBox(const PdfBox& box, double left, double bottom, double right, double top)
{
    EXPECT_DOUBLE_EQ(box.left, left);
    EXPECT_DOUBLE_EQ(box.bottom, bottom);
    EXPECT_DOUBLE_EQ(box.right, right);
    EXPECT_DOUBLE_EQ(box.top, top);
}

// Gives each test its own folder and its own services, so open documents and live pages counted in
// one test cannot come from another.
class HostPdModelTest : public ::testing::Test {
protected:
    // Opens a one-page file made of the page dictionary and acquires its page.
    Page OpenPage(const std::string& page, const std::string& pagesEntries = "<< >>")
    {
        // The file name is the same on every call. The model returns the document already open for
        // a path, so a test that calls this in a loop must close the document first, or it would
        // get the previous page back instead of the new one.
        WriteTestPdfPages(dir.File("page.pdf"), {page}, pagesEntries);
        document = model.OpenDocument(dir.FileWx("page.pdf"));
        return model.AcquirePage(document, 0);
    }

    TempDir dir;
    HostPdfServices services;
    // The reference is bound while the fixture is built, so services must stay declared above it.
    // Members are destroyed in reverse order, so the services go before the folder their files are
    // in.
    HostPdModel& model = services.Model();
    Document document;
};

} // namespace

TEST_F(HostPdModelTest, AbsentTrimAndBleedBoxesAreReportedAbsent)
{
    // The crop box differs from the media box on each edge, so an answer taken from the wrong
    // entry would show.
    const Page page = OpenPage("<< /Type /Page /MediaBox [0 0 600 800] /CropBox [10 20 590 780] >>");
    PdfBox box;
    // GetPageBox reports an absent box by returning false. It does not fall back to another box,
    // so a caller can tell a missing trim box from one that equals the crop box.
    EXPECT_FALSE(model.GetPageBox(page, "TrimBox", box));
    EXPECT_FALSE(model.GetPageBox(page, "BleedBox", box));
    ASSERT_TRUE(model.GetPageBox(page, "CropBox", box));
    ExpectBox(box, 10, 20, 590, 780);
    ExpectBox(model.CropBox(page), 10, 20, 590, 780);
    // A name that is no page box at all is an error, not an absent box, so a misspelt name cannot
    // pass for a page without that box.
    EXPECT_THROW(model.GetPageBox(page, "Trim", box), HostError);
}

TEST_F(HostPdModelTest, MediaAndCropBoxesAreInheritedFromThePageTree)
{
    // The page itself has no entries beyond its type; the box and the rotation can only come from
    // the tree node above it.
    const Page page = OpenPage("<< /Type /Page >>", "<< /MediaBox [0 0 300 400] /Rotate 90 >>");
    ExpectBox(model.MediaBox(page), 0, 0, 300, 400);
    ExpectBox(model.CropBox(page), 0, 0, 300, 400); // falls back to the media box
    PdfBox box;
    EXPECT_TRUE(model.GetPageBox(page, "MediaBox", box));
    // Neither the page nor the tree has a crop box. CropBox still answers, with the media box,
    // while GetPageBox says there is none; the two must not be swapped.
    EXPECT_FALSE(model.GetPageBox(page, "CropBox", box));
    EXPECT_EQ(model.Rotation(page), 90);
}

TEST_F(HostPdModelTest, CornersInAnyOrderGiveOneBox)
{
    // The media box is given from upper right to lower left, the trim box from lower right to
    // upper left. Taking the smaller and larger of each pair turns [590 10 10 790] into left 10,
    // bottom 10, right 590, top 790.
    const Page page = OpenPage("<< /Type /Page /MediaBox [600 800 0 0] /TrimBox [590 10 10 790] >>");
    ExpectBox(model.MediaBox(page), 0, 0, 600, 800);
    PdfBox trim;
    ASSERT_TRUE(model.GetPageBox(page, "TrimBox", trim));
    ExpectBox(trim, 10, 10, 590, 790);
}

// The default matrix puts the media box's lower-left corner at (0, 0) and turns the page.
TEST_F(HostPdModelTest, DefaultMatrixTurnsAndMovesTheMediaBox)
{
    // The turned flag says whether width and height change places, which happens for a quarter
    // turn either way but not for a half turn.
    struct Case {
        const char* rotate;
        bool turned;
        PdfBox trimAfter; // of the trim box [20 30 120 230] on the media box [10 10 210 310]
    };
    // Take 90 as an example. The media box is 200 by 300, and relative to its corner the trim box
    // is [10 20 110 220]. A clockwise quarter turn sends (x, y) to (y, 200 - x), so x runs from 20
    // to 220 and y from 200 - 110 = 90 to 200 - 10 = 190. Whole turns drop out: -90 gives the same
    // as 270, and 540 the same as 180.
    const Case cases[] = {
        {"0", false, {10, 20, 110, 220}},
        {"90", true, {20, 90, 220, 190}},
        {"180", false, {90, 80, 190, 280}},
        {"270", true, {80, 10, 280, 110}},
        {"-90", true, {80, 10, 280, 110}},
        {"45", false, {10, 20, 110, 220}}, // not a quarter turn: taken as none
        // A real number counts as the same turn.
        {"90.0", true, {20, 90, 220, 190}},
        {"-270.0", true, {20, 90, 220, 190}},
        {"540.0", false, {90, 80, 190, 280}},
        {"90.5", false, {10, 20, 110, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        const Page page = OpenPage(std::string("<< /Type /Page /MediaBox [10 10 210 310] /TrimBox [20 30 120 230]"
                                               " /Rotate ") + c.rotate + " >>");
        const PdfMatrix matrix = model.DefaultMatrix(page);
        const PdfBox media = TransformBox(matrix, model.MediaBox(page));
        // Whatever the turn, the media box must land with its lower-left corner at the origin,
        // although it starts at (10, 10) on the page.
        ExpectBox(media, 0, 0, c.turned ? 300 : 200, c.turned ? 200 : 300);
        PdfBox trim;
        ASSERT_TRUE(model.GetPageBox(page, "TrimBox", trim));
        const PdfBox mapped = TransformBox(matrix, trim);
        ExpectBox(mapped, c.trimAfter.left, c.trimAfter.bottom, c.trimAfter.right, c.trimAfter.top);
        // Both calls are needed before the next case: while the document is open, opening the same
        // path again would return it with the old rotation.
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

// A page's unit scales every box: the page is as large as other readers show it.
TEST_F(HostPdModelTest, DefaultMatrixScalesByTheUserUnit)
{
    // The unit is the factor expected in the matrix, which is not always the number written in the
    // file.
    struct Case {
        const char* entries;
        double unit;
    };
    // Zero, a negative number and a name are not usable as a unit and count as 1. Otherwise the
    // page would collapse to nothing or be mirrored.
    const Case cases[] = {
        {"/UserUnit 2", 2}, {"/UserUnit 2 /Rotate 90", 2}, {"/UserUnit 0.5", 0.5},
        {"/UserUnit 0", 1}, {"/UserUnit -3", 1}, {"/UserUnit /Big", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const Page page = OpenPage(std::string("<< /Type /Page /MediaBox [10 20 270 380] ") + c.entries + " >>");
        const PdfBox media = TransformBox(model.DefaultMatrix(page), model.MediaBox(page));
        const bool turned = std::string(c.entries).find("Rotate") != std::string::npos;
        // The media box is 260 by 360. With a unit of 2 and a quarter turn it becomes 720 by 520:
        // the sides change places and both are doubled.
        ExpectBox(media, 0, 0, (turned ? 360 : 260) * c.unit, (turned ? 260 : 360) * c.unit);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

TEST_F(HostPdModelTest, RawBoxesAgreeWithTheCommandLineTool)
{
    // The fraction 36.5 is there so that a box rounded to whole points would fail.
    const Page page =
        OpenPage("<< /Type /Page /MediaBox [0 0 612 792] /TrimBox [36 36.5 576 756] /BleedBox [27 27 585 765] >>");
    // The tool finds an object by its number in the file. The page was read from that same file,
    // so its object number in memory can be handed to the tool as it is. The test needs the qpdf
    // program to be installed.
    const QPDFObjGen id = model.PageObject(page).Data()->object.getObjGen();
    const std::string shown = CommandOutput("qpdf --show-object=" + std::to_string(id.getObj()) + " '" +
                                            dir.File("page.pdf").string() + "'");
    // The search relies on the way qpdf prints arrays, with a space inside each bracket. The whole
    // output is added to the message in case that layout is what differs.
    EXPECT_NE(shown.find("/TrimBox [ 36 36.5 576 756 ]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/BleedBox [ 27 27 585 765 ]"), std::string::npos) << shown;
    PdfBox trim;
    PdfBox bleed;
    ASSERT_TRUE(model.GetPageBox(page, "TrimBox", trim));
    ASSERT_TRUE(model.GetPageBox(page, "BleedBox", bleed));
    ExpectBox(trim, 36, 36.5, 576, 756);
    ExpectBox(bleed, 27, 27, 585, 765);
}

TEST_F(HostPdModelTest, SettingABoxCountsAChangeUntilTheFlagIsCleared)
{
    const Page page = OpenPage("<< /Type /Page /MediaBox [0 0 100 100] >>");
    EXPECT_EQ(model.DocumentFlags(document), 0u);
    // The count is compared with its own earlier value, so the test does not depend on where it
    // starts.
    const std::uint64_t before = model.ChangeCount(document);
    model.SetPageBox(page, "TrimBox", PdfBox{5, 5, 95, 95});
    // The flag is masked out here because only this bit matters; after the clear below, the whole
    // word must be zero again.
    EXPECT_EQ(model.DocumentFlags(document) & kDocumentModified, kDocumentModified);
    EXPECT_EQ(model.ChangeCount(document), before + 1);
    model.ClearDocumentFlags(document, kDocumentModified);
    EXPECT_EQ(model.DocumentFlags(document), 0u);
    EXPECT_EQ(model.ChangeCount(document), before + 1); // the counter never goes back
    // Clearing the flag only forgets that the document was modified. The new box itself has to
    // stay.
    PdfBox trim;
    ASSERT_TRUE(model.GetPageBox(page, "TrimBox", trim));
    ExpectBox(trim, 5, 5, 95, 95);
}

TEST_F(HostPdModelTest, OneDocumentPerFileKeyedByTheExactPath)
{
    // The two names differ only in case, so the test needs a file system that tells them apart;
    // elsewhere the second write would replace the first file. The page counts, one and two, show
    // which file a handle really belongs to.
    WriteTestPdfPages(dir.File("a.pdf"), {"<< /Type /Page /MediaBox [0 0 10 10] >>"});
    WriteTestPdfPages(dir.File("A.pdf"), {"<< /Type /Page /MediaBox [0 0 10 10] >>", "<< /Type /Page >>"});
    WriteTestPdfPages(dir.File("Přední strana.pdf"), {"<< /Type /Page /MediaBox [0 0 10 10] >>"});
    const Document lower = model.OpenDocument(dir.FileWx("a.pdf"));
    // The extra "." step names the same file, so the path must be brought to one form before it is
    // looked up. Without that the file would be open twice, as two documents with separate
    // changes.
    const Document again = model.OpenDocument(wxString::FromUTF8((dir.Path() / "." / "a.pdf").u8string()));
    const Document upper = model.OpenDocument(dir.FileWx("A.pdf"));
    EXPECT_EQ(again, lower);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(model.PageCount(lower), 1);
    EXPECT_EQ(model.PageCount(upper), 2);

    // The path goes in and comes back as UTF-8, so a letter lost in conversion would show either
    // as a failed open or as a different DocumentPath.
    const wxString utf8 = wxString::FromUTF8((dir.Path() / u8"Přední strana.pdf").u8string());
    const Document czech = model.OpenDocument(utf8);
    EXPECT_EQ(model.DocumentPath(czech), utf8);
    EXPECT_EQ(model.PageCount(czech), 1);

    // Two opens of the same file need two closes.
    model.CloseDocument(lower);
    EXPECT_EQ(model.PageCount(lower), 1);
    model.CloseDocument(lower);
    // After the last close the handle is dead, and using it throws rather than reaching another
    // document.
    EXPECT_THROW(model.PageCount(lower), HostError);
}

TEST_F(HostPdModelTest, UnreadableFilesAreHostErrorsWithTheirPath)
{
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the model opens the file. It has a PDF header but no objects, so it exists and still
    // cannot be parsed.
    std::ofstream(dir.File("broken.pdf")) << "%PDF-1.4\nthis is no PDF\n";
    struct Case {
        const char* name;
        int code;
    };
    // The two codes let a caller tell a file that cannot be reached from one that was read but is
    // not a usable PDF.
    for (const Case& c : {Case{"missing.pdf", kHostErrorFile}, Case{"broken.pdf", kHostErrorPdf}}) {
        try {
            model.OpenDocument(dir.FileWx(c.name));
            ADD_FAILURE() << c.name;
        } catch (const HostError& error) {
            EXPECT_EQ(error.Code(), c.code);
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
    }
}

// What the user is told of a file that cannot be opened: its name once, and the cause in
// words, not the library's place in the file after the name again.
TEST_F(HostPdModelTest, UnreadableFormsNameTheFileOnceAndTheCause)
{
    struct Case {
        UnreadablePdf form;
        const char* name;
        const char* why;
    };
    // The first three texts end with a colon because the cause follows and differs from file to
    // file; the others are complete as they stand.
    const Case cases[] = {
        {UnreadablePdf::kTruncated, "truncated.pdf", "is damaged and cannot be read as a PDF document: "},
        {UnreadablePdf::kBrokenXrefTable, "xref.pdf", "is damaged and cannot be read as a PDF document: "},
        {UnreadablePdf::kWrongStartxref, "startxref.pdf", "is damaged and cannot be read as a PDF document: "},
        {UnreadablePdf::kUserPassword, "password.pdf", "is protected by a password and cannot be opened."},
        {UnreadablePdf::kNoPages, "none.pdf", "has no pages."},
        {UnreadablePdf::kLoopingPageTree, "loop.pdf", "its page tree loops back on itself."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUnreadablePdf(dir.File(c.name), c.form);
        try {
            model.OpenDocument(dir.FileWx(c.name));
            ADD_FAILURE() << "opened";
        } catch (const HostError& error) {
            const std::string text = error.what();
            const std::string path = dir.File(c.name).string();
            // The path is searched with its quotation marks, so a path that appears unquoted, such
            // as in a message passed on from the library, does not count as the naming.
            const auto first = text.find("\"" + path + "\"");
            ASSERT_NE(first, std::string::npos) << text;
            // The search resumes at the last character of the first mention, so that mention
            // cannot match again and a later one is still found.
            EXPECT_EQ(text.find(path, first + path.size()), std::string::npos) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
        }
    }
    // An open that fails halfway must give back the handles it took, or each bad file a user tries
    // would leave some behind.
    EXPECT_EQ(services.Table().Count(), 0u);
}

TEST_F(HostPdModelTest, FilesWhosePagesCannotBeListedAreRefusedNamingTheFile)
{
    // One tree is far deeper than the limit and the other just one level past it. Together with
    // the test that reads a tree of exactly kMaxPageTreeDepth levels, this fixes the limit on both
    // sides.
    WriteDeepPageTreePdf(dir.File("deep.pdf"), 40000);
    WriteDeepPageTreePdf(dir.File("deepest.pdf"), static_cast<int>(kMaxPageTreeDepth) + 1);
    WriteLoopingPageTreePdf(dir.File("loop.pdf"));
    WriteRawPdf(dir.File("none.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 0 /Kids [] >>"});
    // The folder has a PDF name and does exist, so a check for existence alone would let it
    // through.
    std::filesystem::create_directory(dir.File("folder.pdf"));
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"deep.pdf", "nested more than 1024 levels deep"}, {"deepest.pdf", "nested more than 1024 levels deep"},
        {"loop.pdf", "loops back on itself"},              {"none.pdf", "has no pages"},
        {"folder.pdf", "is not a file"},
    };
    for (const Case& c : cases) {
        // Twice: what failed once is never kept, so the second open fails the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(testing::Message() << c.name << ", attempt " << attempt);
            try {
                model.OpenDocument(dir.FileWx(c.name));
                ADD_FAILURE() << "opened";
            } catch (const HostError& error) {
                const std::string text = error.what();
                EXPECT_NE(text.find(dir.File(c.name).string()), std::string::npos) << text;
                EXPECT_NE(text.find(c.why), std::string::npos) << text;
            }
        }
    }
    // Ten failed opens, two for each of the five names, must leave no handle.
    EXPECT_EQ(services.Table().Count(), 0u);
}

TEST_F(HostPdModelTest, TheDeepestTreeTakenIsRead)
{
    // Exactly the permitted depth; a comparison that is off by one would refuse this file.
    WriteDeepPageTreePdf(dir.File("deep.pdf"), static_cast<int>(kMaxPageTreeDepth));
    document = model.OpenDocument(dir.FileWx("deep.pdf"));
    EXPECT_EQ(model.PageCount(document), 1);
    const Page page = model.AcquirePage(document, 0);
    ExpectBox(model.MediaBox(page), 0, 0, 200, 300);
    model.ReleasePage(page);
}

TEST_F(HostPdModelTest, AnEntryThatIsNoPageKeepsItsNumberAndIsRefusedByIt)
{
    // Objects are numbered from 1 in the order given. The Kids array holds page 3, the bare number
    // 5, the font 4, and page 3 once more, so the entries have indexes 0 to 3 and the same page
    // object stands at both ends.
    WriteRawPdf(dir.File("entries.pdf"),
                {"<< /Type /Catalog /Pages 2 0 R >>",
                 "<< /Type /Pages /Count 4 /Kids [3 0 R 5 4 0 R 3 0 R] /MediaBox [0 0 612 792] >>",
                 "<< /Type /Page /MediaBox [0 0 200 300] >>", "<< /Type /Font /Subtype /Type1 >>"});
    document = model.OpenDocument(dir.FileWx("entries.pdf"));
    // Bad entries are counted and not skipped. If they were dropped, the last page would move from
    // index 3 to 1 and the numbers in messages would no longer match the file.
    ASSERT_EQ(model.PageCount(document), 4);
    // Indexes start at 0 and messages at 1, so index 1 must be reported as "Page 2 of" and index 2
    // as "Page 3 of".
    for (const int index : {1, 2}) {
        try {
            model.AcquirePage(document, index);
            ADD_FAILURE() << index;
        } catch (const HostError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("Page " + std::to_string(index + 1) + " of \"" + dir.File("entries.pdf").string()),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("is not a page"), std::string::npos) << text;
        }
    }
    const Page last = model.AcquirePage(document, 3);
    // The page's own media box wins over the 612 by 792 one on the tree.
    ExpectBox(model.MediaBox(last), 0, 0, 200, 300);
    model.ReleasePage(last);
}

TEST_F(HostPdModelTest, PagesOutsideTheDocumentAreRefused)
{
    const Page page = OpenPage("<< /Type /Page /MediaBox [0 0 10 10] >>");
    EXPECT_EQ(model.PageIndex(page), 0);
    // A document of one page has only index 0. The value -1 is refused here although CreatePage
    // accepts it as the place before the first page.
    EXPECT_THROW(model.AcquirePage(document, 1), HostError);
    EXPECT_THROW(model.AcquirePage(document, -1), HostError);
    model.ReleasePage(page);
    EXPECT_THROW(model.MediaBox(page), HostError);
    // Refused acquires must not be counted as live pages, and the one page that was acquired has
    // been released.
    EXPECT_EQ(model.LivePageCount(), 0u);
}

TEST_F(HostPdModelTest, CreatedPagesGoAfterTheGivenIndex)
{
    const Document made = model.CreateDocument();
    // An index of -1 puts the page in front. By width, the pages are 100, then 100 300, then 200
    // 100 300, so the last one created is at index 0 and the 300 wide one at index 2.
    model.ReleasePage(model.CreatePage(made, -1, PdfBox{0, 0, 100, 100}));
    model.ReleasePage(model.CreatePage(made, 0, PdfBox{0, 0, 300, 300}));
    const Page first = model.CreatePage(made, -1, PdfBox{0, 0, 200, 200});
    EXPECT_EQ(model.PageCount(made), 3);
    EXPECT_EQ(model.PageIndex(first), 0);
    const Page last = model.AcquirePage(made, 2);
    ExpectBox(model.MediaBox(last), 0, 0, 300, 300);
    // A document made in memory has no file yet, so its path is empty, while its new pages already
    // mark it as modified.
    EXPECT_EQ(model.DocumentPath(made), wxString());
    EXPECT_EQ(model.DocumentFlags(made) & kDocumentModified, kDocumentModified);
}

TEST_F(HostPdModelTest, InksAreTheProcessInksThenSpotColourantsOnce)
{
    // At full tint the function gives its C1 values, here 50 % magenta and 100 % yellow. Those are
    // the numbers behind the colour expected for Orange.
    const std::string tint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>";
    const std::string page =
        "<< /Type /Page /MediaBox [0 0 100 100] /Resources << /ColorSpace << "
        "/CS0 [/Separation /Orange /DeviceCMYK " + tint + "] "
        "/CS1 [/DeviceN [/Gold /Silver /None] /DeviceRGB " + tint + "] "
        "/CS2 [/Separation /All /DeviceCMYK " + tint + "] "
        "/CS3 [/Separation /orange /DeviceCMYK " + tint + "] "
        "/CS4 [/Indexed [/Separation /Varnish /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0.5] /N 1 >>] 1 <00FF>] "
        "/CS5 [/Separation /Black /DeviceCMYK " + tint + "] >> >> >>";
    // Eight names are expected from these spaces. /None and /All are not inks of their own, /Black
    // is already there as a process ink, and /orange differs from /Orange only in case, so the
    // first spelling stands. Varnish is found through the base space of an indexed one.
    const std::vector<PageInk> inks = model.PageInks(OpenPage(page));
    std::vector<std::string> names;
    for (const PageInk& ink : inks) {
        names.push_back(ink.name.utf8_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Orange", "Gold", "Silver",
                                               "Varnish"}));
    EXPECT_TRUE(inks[0].process);
    EXPECT_FALSE(inks[4].process);
    // Orange: 0 C, 50 % M, 100 % Y.
    EXPECT_EQ(inks[4].red, 255);
    // Half magenta leaves half of the green: 255 x 0.5 = 127.5, which rounds up to 128. The grey
    // of Varnish is rounded the same way.
    EXPECT_EQ(inks[4].green, 128);
    EXPECT_EQ(inks[4].blue, 0);
    // Varnish: 50 % grey.
    EXPECT_EQ(inks[7].red, 128);
}

TEST_F(HostPdModelTest, InksOfFormsAndImagesCount)
{
    // Fm0 starts as a plain dictionary and only holds the place, so that the XObject entry is
    // there to be replaced below.
    const std::string page =
        "<< /Type /Page /MediaBox [0 0 100 100] /Resources << /XObject << /Fm0 << /Type /XObject >> >> >> >>";
    WriteTestPdfPages(dir.File("page.pdf"), {page});
    // Make the form a real stream with a spot colour of its own.
    document = model.OpenDocument(dir.FileWx("page.pdf"));
    CosServices& cos = services.Cos();
    const Page acquired = model.AcquirePage(document, 0);
    const CosObject formDict = cos.NewDictionary(document, false);
    cos.DictionaryPut(formDict, "Type", cos.NewName("XObject"));
    cos.DictionaryPut(formDict, "Subtype", cos.NewName("Form"));
    // The form borrows the page's media box as its bounding box, so it covers the whole page.
    cos.DictionaryPut(formDict, "BBox", cos.DictionaryGet(model.PageObject(acquired), "MediaBox"));
    const CosObject resources = cos.NewDictionary(document, false);
    const CosObject spaces = cos.NewDictionary(document, false);
    const CosObject separation = cos.NewArray(document, false);
    cos.ArrayPut(separation, 0, cos.NewName("Separation"));
    cos.ArrayPut(separation, 1, cos.NewName("Copper"));
    cos.ArrayPut(separation, 2, cos.NewName("Lab")); // not evaluated: grey
    cos.DictionaryPut(spaces, "CS0", separation);
    cos.DictionaryPut(resources, "ColorSpace", spaces);
    cos.DictionaryPut(formDict, "Resources", resources);
    const CosObject form = cos.NewStream(document, formDict, "0 g", false);
    const CosObject xobjects =
        cos.DictionaryGet(cos.DictionaryGet(model.PageObject(acquired), "Resources"), "XObject");
    // From here the form can be reached from the page. The colour space is not in the page's own
    // resources, so the ink can only be found by going into the form.
    cos.DictionaryPut(xobjects, "Fm0", form);
    EXPECT_EQ(cos.ArrayLength(separation), 3); // the tint transform is missing: still named
    const std::vector<PageInk> inks = model.PageInks(acquired);
    ASSERT_EQ(inks.size(), 4u); // a Separation of three entries is no space at all
    // A fourth entry, even a null one, makes the array a complete Separation. The array was
    // already placed in the form, so this edit through the old handle must show on the next read;
    // an ink list kept from the first read would still have four entries.
    cos.ArrayPut(separation, 3, cos.NewNull());
    const std::vector<PageInk> withCopper = model.PageInks(acquired);
    ASSERT_EQ(withCopper.size(), 5u);
    EXPECT_EQ(withCopper[4].name, "Copper");
    // With no usable tint transform the ink is listed all the same, in middle grey.
    EXPECT_EQ(withCopper[4].green, 128);
    // The page's own resources have no ColorSpace, so the one entry counted here is the one inside
    // the form.
    EXPECT_EQ(model.PageResources(document, 0, 0, "ColorSpace").size(), 1u);
}

TEST_F(HostPdModelTest, AnInjectedFailureEndsTheFrameWithAHostError)
{
    const Page page = OpenPage("<< /Type /Page /MediaBox [0 0 100 100] >>");
    // The table lets one use pass and fails the next. MediaBox takes the one that passes, so it is
    // CropBox that fails.
    services.Table().FailAfter(1);
    EXPECT_NO_THROW(model.MediaBox(page));
    // RunHostFrame catches the HostError and hands back its code and text as a value; an empty
    // result means the calls went through.
    const std::optional<HostFailure> failure = RunHostFrame([&] { model.CropBox(page); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, kHostErrorPdf);
    EXPECT_FALSE(failure->text.empty());
    EXPECT_FALSE(RunHostFrame([&] { model.CropBox(page); }).has_value()); // one failure only
}

// The page tree's count says five pages where there is one: the page is found and drawn.
TEST_F(HostPdModelTest, AWrongPageCountStillFindsAndDrawsThePage)
{
    WriteRawPdf(dir.File("count.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 5 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"});
    document = model.OpenDocument(dir.FileWx("count.pdf"));
    // The count comes from the pages actually found in Kids, not from /Count. Trusting the 5 would
    // offer four pages that do not exist.
    ASSERT_EQ(model.PageCount(document), 1);
    const Page page = model.AcquirePage(document, 0);
    EXPECT_EQ(model.PageIndex(page), 0);
    RgbPixels pixels;
    // Ten by ten pixels with three bytes each make the 300 bytes. They start at 0, black, so a
    // white first byte proves that DrawPage really wrote to the buffer.
    pixels.width = pixels.height = 10;
    pixels.bytes.assign(300, 0);
    // The matrix scales 100 points to 10 pixels and turns y over, since pixel rows run downwards:
    // the page's top, y = 100, goes to -10 + 10 = 0, and its bottom, y = 0, to 10.
    model.DrawPage(page, PdfMatrix{0.1, 0, 0, -0.1, 0, 10}, PdfBox{0, 0, 100, 100}, pixels);
    EXPECT_EQ(pixels.bytes[0], 255);
    model.ReleasePage(page);
}

// What a print shows of the page counts: a printed annotation's ink, a tiling pattern's and a
// Type 3 glyph's; not the ink of an annotation that does not print or is hidden.
TEST_F(HostPdModelTest, InksOfPrintedAnnotationsPatternsAndType3FontsCount)
{
    // Each ink sits in a resource dictionary of its own, so a name in the result tells exactly
    // which object was visited.
    const auto spot = [](const std::string& name) {
        return "<< /ColorSpace << /CS [/Separation /" + name +
               " /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>] >> >>";
    };
    const auto appearance = [&](const std::string& name) {
        return "<< /Length 0 /BBox [0 0 10 10] /Resources " + spot(name) + " >>\nstream\n\nendstream";
    };
    // By position, objects 4 to 8 are the appearances, 9 is the pattern and 10 the font. In the
    // annotation flags, 4 means print and 2 means hidden: /F 4 counts, /F 0 is not printed, and /F
    // 6 has the print bit but is hidden as well, so hidden must win.
    WriteRawPdf(dir.File("annotated.pdf"), {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /Pattern << /P 9 0 R >> "
        "/Font << /F 10 0 R >> >> /Annots [<< /Subtype /Square /F 4 /Rect [0 0 10 10] /AP << /N 4 0 R >> >> "
        "<< /Subtype /Square /F 0 /Rect [0 0 10 10] /AP << /N 5 0 R >> >> "
        "<< /Subtype /Square /F 6 /Rect [0 0 10 10] /AP << /N 6 0 R >> >> "
        "<< /Subtype /Widget /F 4 /AS /On /Rect [0 0 10 10] /AP << /N << /On 7 0 R /Off 8 0 R >> >> >>] >>",
        appearance("Printed"),
        appearance("NotPrinted"),
        appearance("Hidden"),
        appearance("CheckedOn"),
        appearance("CheckedOff"),
        "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
        "/Resources " + spot("Tiled") + " /Length 0 >>\nstream\n\nendstream",
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] /CharProcs << >> "
        "/Encoding << /Differences [] >> /FirstChar 0 /LastChar 0 /Widths [0] /Resources " + spot("Glyph") + " >>",
    });
    document = model.OpenDocument(dir.FileWx("annotated.pdf"));
    const Page page = model.AcquirePage(document, 0);
    // The order is part of what is checked: inks from the page's resources come first, then those
    // of the annotations. CheckedOff precedes CheckedOn although the file lists /On first, as the
    // states are taken in the order of their names.
    std::vector<std::string> names;
    for (const PageInk& ink : model.PageInks(page))
        names.push_back(ink.name.utf8_string());
    model.ReleasePage(page);
    // Every state of a printed appearance may print: the off state as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Tiled", "Glyph", "Printed",
                                               "CheckedOff", "CheckedOn"}));
}

// Pages that share a form, directly, through another form or through one resource dictionary,
// each have the ink only the form has, whichever page was read first; a page that shares the
// dictionary has its annotation's ink as well; a colour space added to the form shows on the
// next read.
TEST_F(HostPdModelTest, InksReachedOnlyThroughASharedFormCountOnEveryPage)
{
    const auto page = [](const std::string& resources) {
        return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources + " >>";
    };
    const auto form = [](const std::string& resources) {
        return "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources " + resources +
               " /Length 0 >>\nstream\n\nendstream";
    };
    // Form 7 alone leads to Gold. Page 3 uses it directly, page 4 through form 8, and pages 5, 6
    // and 11 through the shared resource dictionary 9. Page 11 also has an annotation whose
    // appearance, object 12, brings in Silver.
    WriteRawPdf(dir.File("shared.pdf"), {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 11 0 R] /Count 5 >>",
        page("<< /XObject << /A 7 0 R >> >>"),
        page("<< /XObject << /B 8 0 R >> >>"),
        page("9 0 R"),
        page("9 0 R"),
        form("<< /ColorSpace << /CS 10 0 R >> >>"),
        form("<< /XObject << /Inner 7 0 R >> >>"),
        "<< /XObject << /A 7 0 R >> >>",
        "[/Separation /Gold /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources 9 0 R "
        "/Annots [<< /Subtype /Square /F 4 /Rect [0 0 10 10] /AP << /N 12 0 R >> >>] >>",
        "<< /BBox [0 0 10 10] /Resources << /ColorSpace << /CS [/Separation /Silver /DeviceGray null] >> >> "
        "/Length 0 >>\nstream\n\nendstream",
    });
    document = model.OpenDocument(dir.FileWx("shared.pdf"));
    // The page's inks after the four process inks.
    const auto spotsOf = [&](int index) {
        // The page is acquired and released within each call, so the answers must hold across page
        // handles and not depend on one that stays open.
        const Page acquired = model.AcquirePage(document, index);
        std::string spots;
        for (const PageInk& ink : model.PageInks(acquired)) {
            if (!ink.process)
                spots += (spots.empty() ? "" : " ") + ink.name.utf8_string();
        }
        model.ReleasePage(acquired);
        return spots;
    };
    // The reading starts with the page that reaches the form through another form and ends with
    // the same page again. If a form were marked as visited once for the whole document, only the
    // first page read would have Gold.
    for (const int index : {1, 0, 3, 2, 1})
        EXPECT_EQ(spotsOf(index), "Gold") << "page " << index + 1;
    // This page shares its resources with two pages that have only Gold. What is found for the
    // shared dictionary must therefore be kept apart from the page's annotations.
    EXPECT_EQ(spotsOf(4), "Gold Silver");

    CosServices& cos = services.Cos();
    const Page first = model.AcquirePage(document, 0);
    // The way down is page 1, its resources, its XObject dictionary, and then the form's stream
    // dictionary. The space is added to the form itself, so the other pages reach it too without
    // being touched.
    const CosObject shared = cos.DictionaryGet(cos.DictionaryGet(model.PageObject(first), "Resources"), "XObject");
    const CosObject spaces = cos.DictionaryGet(
        cos.DictionaryGet(cos.StreamDictionary(cos.DictionaryGet(shared, "A")), "Resources"), "ColorSpace");
    const CosObject copper = cos.NewArray(document, false);
    cos.ArrayPut(copper, 0, cos.NewName("Separation"));
    cos.ArrayPut(copper, 1, cos.NewName("Copper"));
    cos.ArrayPut(copper, 2, cos.NewName("DeviceGray"));
    cos.ArrayPut(copper, 3, cos.NewNull());
    cos.DictionaryPut(spaces, "CS2", copper);
    model.ReleasePage(first);
    // These pages have all been read before, so an ink list kept from then would lack Copper. Only
    // page 1 was acquired for the edit; the others must notice it as well.
    for (const int index : {1, 3, 0})
        EXPECT_EQ(spotsOf(index), "Gold Copper") << "page " << index + 1;
    EXPECT_EQ(spotsOf(4), "Gold Copper Silver");
}

// Thousands of sheets of one size hold one array per box, written on every page.
TEST_F(HostPdModelTest, SheetsOfOneSizeShareTheirBoxes)
{
    const Document made = model.CreateDocument();
    std::vector<Page> pages;
    for (int i = 0; i < 3; ++i) {
        // The index is the page to insert after, so -1, 0 and 1 add each new page at the end and
        // the vector follows the order of the document.
        pages.push_back(model.CreatePage(made, i - 1, PdfBox{0, 0, 839.06, 595.28}));
        model.SetPageBox(pages.back(), "TrimBox", PdfBox{10, 10, 829.06, 585.28});
    }
    CosServices& cos = services.Cos();
    for (const char* box : {"MediaBox", "TrimBox"}) {
        SCOPED_TRACE(box);
        const CosObject first = cos.DictionaryGet(model.PageObject(pages[0]), box);
        // IsSameObject asks for one and the same object; three arrays with equal numbers would not
        // be enough.
        for (const Page page : pages)
            EXPECT_TRUE(cos.IsSameObject(cos.DictionaryGet(model.PageObject(page), box), first));
    }
    // Since the array is shared, a new box must replace the entry on this page and leave the array
    // alone. Writing 20 into the shared array would change the trim box of the other two sheets,
    // which the checks on page 0 would show.
    model.SetPageBox(pages[1], "TrimBox", PdfBox{20, 20, 819.06, 575.28});
    ExpectBox(model.MediaBox(pages[1]), 0, 0, 839.06, 595.28);
    PdfBox trim;
    ASSERT_TRUE(model.GetPageBox(pages[0], "TrimBox", trim));
    ExpectBox(trim, 10, 10, 829.06, 585.28);
    ASSERT_TRUE(model.GetPageBox(pages[1], "TrimBox", trim));
    ExpectBox(trim, 20, 20, 819.06, 575.28);
    for (const Page page : pages)
        model.ReleasePage(page);
    model.DiscardDocument(made);
}
