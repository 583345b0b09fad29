#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <qpdf/QPDF.hh>

#include "foundation/langtext.h"
#include "host/coscopier.h"
#include "host/enginestate.h"
#include "host/generationstate.h"
#include "host/outputengine.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/testpdfs.h"

namespace {

std::string ContentStream(const std::string& data, const std::string& entries = std::string())
{
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

// Two pages of 200 x 300 sharing one font and one image; page 1 is drawn by two streams whose
// last and first tokens would merge if nothing stood between them. Page 0 carries a marker:
// a black square in its lower-left corner.
void WriteSharedResourcePdf(const std::filesystem::path& path, const std::string& producer = std::string())
{
    const std::string resources = "/Resources << /Font << /F1 5 0 R >> /XObject << /Im 7 0 R >> >>";
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                            "rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"><pdf:Producer>" +
                            producer + "</pdf:Producer></rdf:Description></rdf:RDF></x:xmpmeta>";
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R /Metadata 10 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200 300] >>",
        "<< /Type /Page /Parent 2 0 R " + resources + " /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R " + resources + " /Contents [8 0 R 9 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        ContentStream("0 0 40 40 re f BT /F1 12 Tf 50 50 Td (A) Tj ET q 10 0 0 10 60 60 cm /Im Do Q"),
        ContentStream("\x80", "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                       "/BitsPerComponent 8"),
        ContentStream("0 0 1 rg"),
        ContentStream("0 0 50 50 re f q 10 0 0 10 60 60 cm /Im Do Q"),
        ContentStream(xmp, "/Type /Metadata /Subtype /XML"),
    });
}

// Page 0 inherits nothing through a loop of parents and has no resources; page 1 draws a
// form that names itself among its resources.
void WriteCyclicPdf(const std::filesystem::path& path)
{
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /Parent 4 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 6 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 /Parent 2 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /X 7 0 R >> >> "
        "/Contents 6 0 R >>",
        ContentStream("0 0 10 10 re f"),
        ContentStream("0 0 5 5 re f", "/Type /XObject /Subtype /Form /BBox [0 0 10 10] "
                               "/Resources << /XObject << /X 7 0 R >> >>"),
    });
}

// count pages of 200 x 300, each drawing one image of its own and text in one embedded font;
// font program and images are incompressible, so that any copy of them too many shows.
void WriteImagePagesPdf(const std::filesystem::path& path, int count)
{
    std::mt19937 random(7);
    const auto noise = [&random](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
        return bytes;
    };
    // 1 catalog, 2 page tree, 3 font, 4 descriptor, 5 font program, then per page: the page,
    // its contents and its image.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", std::string(),
                                     "<< /Type /Font /Subtype /TrueType /BaseFont /Shared /FirstChar 65 "
                                     "/LastChar 65 /Widths [600] /FontDescriptor 4 0 R >>",
                                     "<< /Type /FontDescriptor /FontName /Shared /Flags 32 /FontBBox [0 0 600 700] "
                                     "/ItalicAngle 0 /Ascent 700 /Descent 0 /CapHeight 700 /StemV 80 "
                                     "/FontFile2 5 0 R >>",
                                     ContentStream(noise(30000))};
    std::string kids;
    for (int i = 0; i < count; ++i) {
        const int page = 6 + 3 * i;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Resources << /Font << /F1 3 0 R "
                          ">> /XObject << /Im " + std::to_string(page + 2) + " 0 R >> >> /Contents " +
                          std::to_string(page + 1) + " 0 R >>");
        objects.push_back(ContentStream("q 180 0 0 180 10 100 cm /Im Do Q BT /F1 24 Tf 20 40 Td (A) Tj ET"));
        objects.push_back(ContentStream(noise(128 * 128 * 3), "/Type /XObject /Subtype /Image /Width 128 /Height 128 "
                                                     "/ColorSpace /DeviceRGB /BitsPerComponent 8"));
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    WriteRawPdf(path, objects);
}

// The forms drawn on each page of the file.
std::vector<size_t> FormsPerPage(const std::filesystem::path& path)
{
    QPDF pdf;
    pdf.processFile(path.string().c_str());
    std::vector<size_t> forms;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        QPDFObjectHandle xobjects = page.getKey("/Resources").getKey("/XObject");
        forms.push_back(xobjects.isDictionary() ? xobjects.getKeys().size() : 0);
    }
    return forms;
}

std::string ReadPgm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Placement {
    int page;
    double x, y;
    int rotation;
};

class OutputEngineTest : public GenerationTest {
protected:
    void BeginSheet() { BeginSheet(DRect(0, 0, 400, 300), DRect(10, 10, 380, 280), DRect(5, 5, 390, 290)); }

    void BeginSheet(const DRect& rect, const DRect& trim, const DRect& bleed)
    {
        PdfRequest sheet;
        sheet.unit = kUnitPoint;
        sheet.rect = rect;
        sheet.trimRect = trim;
        sheet.bleedRect = bleed;
        Send(kRequestBeginSheet, sheet);
    }

    // Places a 200 x 300 page with its top-left corner at (x, y) on the sheet.
    void Place(const std::string& file, const Placement& placement)
    {
        PdfRequest form;
        form.path = m_dir.FileWx(file);
        form.page = placement.page;
        form.unit = kUnitPoint;
        form.size = 1;
        form.rotation = placement.rotation;
        form.rect = DRect(0, 300, 200, 300);
        form.point = DPoint(placement.x, placement.y);
        form.trimRect = DRect(placement.x, placement.y, 200, 300);
        if (placement.rotation == 2)
            form.rect = DRect(200, 0, 200, 300);
        Send(kRequestPlaceForm, form);
    }

    // One document of sheets, each a list of placements; the saved file's path.
    std::filesystem::path Generate(const std::string& file, const std::vector<std::vector<Placement>>& sheets,
                                   const std::string& name = "Sheet.pdf")
    {
        Send(kRequestBeginGeneration, PdfRequest());
        for (const std::vector<Placement>& sheet : sheets) {
            BeginSheet();
            for (const Placement& placement : sheet)
                Place(file, placement);
        }
        PdfRequest finish;
        finish.path = name;
        Send(kRequestFinishOutput, finish);
        PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
        return m_dir.File(name);
    }

    static void ExpectBox(QPDFObjectHandle page, const std::string& key, const std::vector<double>& expected)
    {
        QPDFObjectHandle box = page.getKey(key);
        ASSERT_TRUE(box.isArray()) << key;
        ASSERT_EQ(box.getArrayNItems(), 4) << key;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box.getArrayItem(i).getNumericValue(), expected[i], 0.01) << key << i;
    }

    static int CountObjects(QPDF& pdf, const std::string& key, const std::string& value)
    {
        int count = 0;
        for (QPDFObjectHandle object : pdf.getAllObjects()) {
            QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
            if (dictionary.isDictionary() && dictionary.getKey(key).isName() &&
                dictionary.getKey(key).getName() == "/" + value)
                ++count;
        }
        return count;
    }
};

TEST_F(OutputEngineTest, TwoUpSheetHasItsBoxesAndSharesFormsFontsAndImages)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    const auto output = Generate("source.pdf", {{{0, 0, 0, 0}, {1, 200, 0, 0}, {0, 0, 0, 0}}});
    EXPECT_EQ(ErrorCount(), 0u);
    ASSERT_TRUE(std::filesystem::exists(output));
    EXPECT_NE(CommandOutput("qpdf --check '" + output.string() + "'").find("No syntax or stream encoding errors"),
              std::string::npos);

    QPDF pdf;
    pdf.processFile(output.string().c_str());
    ASSERT_EQ(pdf.getAllPages().size(), 1u);
    QPDFObjectHandle page = pdf.getAllPages()[0];
    ExpectBox(page, "/MediaBox", {0, 0, 400, 300});
    ExpectBox(page, "/TrimBox", {10, 10, 390, 290});
    ExpectBox(page, "/BleedBox", {5, 5, 395, 295});

    // Three placements, two pages: two forms; one font and one image for both.
    std::set<QPDFObjGen> forms;
    for (const auto& entry : page.getKey("/Resources").getKey("/XObject").ditems())
        forms.insert(entry.second.getObjGen());
    EXPECT_EQ(forms.size(), 2u);
    EXPECT_EQ(CountObjects(pdf, "/Subtype", "Form"), 2);
    EXPECT_EQ(CountObjects(pdf, "/Type", "Font"), 1);
    EXPECT_EQ(CountObjects(pdf, "/Subtype", "Image"), 1);

    // The joined streams of page 1 keep their tokens apart.
    bool joinedSeen = false;
    for (const QPDFObjGen& id : forms) {
        const auto buffer = pdf.getObjectByObjGen(id).getStreamData(qpdf_dl_all);
        const std::string data(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        EXPECT_EQ(data.find("rg0"), std::string::npos);
        joinedSeen = joinedSeen || data.find("0 0 1 rg") != std::string::npos;
    }
    EXPECT_TRUE(joinedSeen);
}

TEST_F(OutputEngineTest, TwoSidedBookletMirrorsItsBackAndPassesTheCheck)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    const auto output =
        Generate("source.pdf", {{{1, 0, 0, 0}, {0, 200, 0, 0}}, {{0, 0, 0, 2}, {1, 200, 0, 2}}}, "Booklet.pdf");
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_NE(CommandOutput("qpdf --check '" + output.string() + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    QPDF pdf;
    pdf.processFile(output.string().c_str());
    ASSERT_EQ(pdf.getAllPages().size(), 2u);
    for (QPDFObjectHandle page : pdf.getAllPages())
        ExpectBox(page, "/TrimBox", {10, 10, 390, 290});

    // The marker square of page 0, in its lower-left corner, sits at the sheet's lower right on
    // the front and, turned half round on the back, at the upper left.
    if (CommandOutput("command -v pdftoppm").empty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const std::string base = (m_dir.File("probe")).string();
    CommandOutput("pdftoppm -r 18 -gray '" + output.string() + "' '" + base + "'");
    // At 18 dpi a pixel is 4 points.
    for (const auto& [side, x, y] : {std::tuple{1, 210, 295}, std::tuple{2, 190, 10}, std::tuple{2, 100, 150}}) {
        const std::string pgm = ReadPgm(base + "-" + std::to_string(side) + ".pgm");
        const int width = std::stoi(pgm.substr(3));
        const std::size_t data = pgm.size() - static_cast<std::size_t>(width) * 75;
        const int value = static_cast<unsigned char>(pgm[data + (y / 4) * width + x / 4]);
        if (x == 100)
            EXPECT_GT(value, 200) << side;
        else
            EXPECT_LT(value, 64) << side << " " << x << " " << y;
    }
}

TEST_F(OutputEngineTest, LoopsOfParentsAndResourcesEndAndAPageWithoutResourcesGetsAnEmptyDictionary)
{
    WriteCyclicPdf(m_dir.File("cyclic.pdf"));
    const auto output = Generate("cyclic.pdf", {{{0, 0, 0, 0}, {1, 200, 0, 0}}});
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_NE(CommandOutput("qpdf --check '" + output.string() + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    QPDF pdf;
    pdf.processFile(output.string().c_str());
    int withEmptyResources = 0;
    QPDFObjectHandle firstPage = pdf.getAllPages()[0];
    for (const auto& entry : firstPage.getKey("/Resources").getKey("/XObject").ditems()) {
        QPDFObjectHandle form = entry.second;
        QPDFObjectHandle resources = form.getDict().getKey("/Resources");
        ASSERT_TRUE(resources.isDictionary());
        if (resources.getKeys().empty())
            ++withEmptyResources;
    }
    EXPECT_EQ(withEmptyResources, 1);
}

struct SheetBoxCase {
    const char* name;
    DRect trim, bleed;
    // As written, [left bottom right top]; empty for no box.
    std::vector<double> trimBox, bleedBox;
};

// A page box reaches no further than its page's MediaBox: the pages of a grid wider and taller
// than the sheet (A4 at 200 % and at 5000 % on 420 x 297 mm, whose boxes were written as
// [-594.7 -421 1785.3 1263] and [-29154.7 -20629 30345.3 21471]) give boxes cut to the sheet,
// and a box with nothing on the sheet is not written at all.
TEST_F(OutputEngineTest, PageBoxesLieWithinTheMediaBox)
{
    const DRect sheet(0, 0, 1190.55, 842);
    const std::vector<double> whole{0, 0, 1190.55, 842};
    const SheetBoxCase cases[] = {
        {"within the sheet", DRect(100, 100, 900, 600), DRect(91, 91, 918, 618), {100, 142, 1000, 742},
         {91, 133, 1009, 751}},
        {"the trim within, the bleed beyond the left edge", DRect(10, 100, 900, 600), DRect(-5, 91, 924, 618),
         {10, 142, 910, 742}, {0, 133, 919, 751}},
        {"A4 grid at 200 %", DRect(-594.7, -421, 2380, 1684), DRect(-603.2, -429.5, 2397, 1701), whole, whole},
        {"A4 grid at 5000 %", DRect(-29154.7, -20629, 59500, 42100), DRect(-29163.2, -20637.5, 59517, 42117), whole,
         whole},
        {"the trim off the sheet, the bleed reaching in", DRect(1200, 100, 300, 600), DRect(1180, 100, 320, 600),
         {}, {1180, 142, 1190.55, 742}},
        {"off the sheet", DRect(-900, -900, 300, 300), DRect(-910, -910, 320, 320), {}, {}},
    };
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    Send(kRequestBeginGeneration, PdfRequest());
    for (const SheetBoxCase& c : cases) {
        BeginSheet(sheet, c.trim, c.bleed);
        Place("source.pdf", {0, 100, 100, 0});
    }
    PdfRequest finish;
    finish.path = "Boxes.pdf";
    Send(kRequestFinishOutput, finish);
    PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
    EXPECT_EQ(ErrorCount(), 0u);

    QPDF pdf;
    pdf.processFile(m_dir.File("Boxes.pdf").string().c_str());
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), std::size(cases));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const SheetBoxCase& c = cases[i];
        SCOPED_TRACE(c.name);
        ExpectBox(pages[i], "/MediaBox", whole);
        for (const auto& [key, expected] : {std::pair{"/TrimBox", c.trimBox}, std::pair{"/BleedBox", c.bleedBox}}) {
            if (expected.empty())
                EXPECT_FALSE(pages[i].hasKey(key)) << key;
            else
                ExpectBox(pages[i], key, expected);
        }
    }
}

TEST_F(OutputEngineTest, UnusableContentsAreReportedNotSkipped)
{
    WriteRawPdf(m_dir.File("bad.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 42 >>"});
    Generate("bad.pdf", {{{0, 0, 0, 0}}});
    EXPECT_GE(ErrorCount(), 1u);
    EXPECT_EQ(m_events.Of(kEventFormPlaced).size(), 1u);
}

TEST_F(OutputEngineTest, NamesAreNumberedBeforeTheLastDotAndMetadataIsEscaped)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"), "Press &amp; &lt;Co&gt;");
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Sheet.pdf");
    const auto second = Generate("source.pdf", {{{0, 0, 0, 0}}}, "sheet.PDF");
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("sheet_1.PDF")));

    // "Sheet" would be saved as "Sheet.pdf", which the first run wrote: it is numbered at its end.
    for (const auto& [name, expected] : {std::pair{"a.b.pdf", "a.b.pdf"}, std::pair{"Sheet", "Sheet_1"},
                                         std::pair{"SHEET_1.pdf", "SHEET_1_1.pdf"}}) {
        wxString free = name;
        PdfEngine::MakeFreeOutputName(free);
        EXPECT_EQ(free, expected);
    }

    QPDF pdf;
    pdf.processFile(m_dir.File("sheet_1.PDF").string().c_str());
    const auto buffer = pdf.getRoot().getKey("/Metadata").getStreamData(qpdf_dl_all);
    const std::string xmp(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    EXPECT_NE(xmp.find("Trovane duzudid: Press &amp; &lt;Co&gt;"), std::string::npos) << xmp;
}

// The output's name is taken by a file of an earlier run: the window and the file written get
// one name, chosen once, with one number added; the next run's name is free of both.
TEST_F(OutputEngineTest, TheNameChosenIsTheFileWrittenWithOneNumberAdded)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"), "Press");
    std::ofstream(m_dir.File("Untitled.pdf")) << "an earlier run's PDF";
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Untitled.pdf");
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Untitled.pdf");
    EXPECT_EQ(ErrorCount(), 0u);

    std::set<std::string> written;
    for (const ViewerDocument document : PdfEngine::View().ViewerDocuments()) {
        const wxString file = PdfEngine::View().ViewerDocumentFile(document);
        EXPECT_EQ(wxFileName(file).GetFullName(), PdfEngine::View().ViewerDocumentTitle(document));
        written.insert(wxFileName(file).GetFullName().ToStdString());
    }
    EXPECT_EQ(written, (std::set<std::string>{"Untitled_1.pdf", "Untitled_2.pdf"}));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("Untitled_1_1.pdf")));
}

// Two saves into a folder that was not there failed, each leaving its window: the next PDF,
// the folder made meanwhile, was "Untitled_2.pdf" beside no "Untitled.pdf". A name is taken
// only by a file saved.
TEST_F(OutputEngineTest, AFailedSaveTakesNoName)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"), "Press");
    const std::filesystem::path folder = m_dir.File("out");
    m_host.View().SetSaving(wxString::FromUTF8(folder.u8string()), true);
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Untitled.pdf");
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Untitled.pdf");
    EXPECT_EQ(ErrorCount(), 2u);
    EXPECT_TRUE(m_events.Of(kEventOutputShown).empty());

    std::filesystem::create_directory(folder);
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Untitled.pdf");
    EXPECT_EQ(ErrorCount(), 2u);
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"Untitled.pdf"}));
}

// Every name taken: the search for a free one went on without end (230,000 names, until
// Cancel). It stops after the 999th number and says why; nothing is shown or saved.
TEST_F(OutputEngineTest, TheSearchForAFreeNameEndsAndSaysWhy)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"), "Press");
    const std::filesystem::path folder = m_dir.File("out");
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "Sheet.pdf") << "taken";
    for (int n = 1; n <= 999; ++n)
        std::ofstream(folder / ("Sheet_" + std::to_string(n) + ".pdf")) << "taken";
    m_host.View().SetSaving(wxString::FromUTF8(folder.u8string()), true);
    Generate("source.pdf", {{{0, 0, 0, 0}}}, "Sheet.pdf");

    const std::vector<RecordedEvent> errors = m_events.Of(kEventHostError);
    ASSERT_EQ(errors.size(), 1u);
    wxString said = LangText("MSG/NOFREENAME");
    said.Replace("%last", "Sheet_999.pdf");
    said.Replace("%name", "Sheet.pdf");
    EXPECT_NE(errors[0].text.Find(said), wxNOT_FOUND) << errors[0].text;
    EXPECT_TRUE(m_events.Of(kEventOutputShown).empty());
    EXPECT_TRUE(PdfEngine::View().ViewerDocuments().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
              1000);
}

TEST_F(OutputEngineTest, SharedFontAndImagesAreCopiedOnceAcrossAHundredPages)
{
    constexpr int kPages = 100;
    WriteImagePagesPdf(m_dir.File("images.pdf"), kPages);
    std::vector<std::vector<Placement>> sheets;
    for (int i = 0; i < kPages; i += 2)
        sheets.push_back({{i, 0, 0, 0}, {i + 1, 200, 0, 0}});
    const auto output = Generate("images.pdf", sheets, "Images.pdf");
    EXPECT_EQ(ErrorCount(), 0u);
    const auto input = std::filesystem::file_size(m_dir.File("images.pdf"));
    EXPECT_LE(static_cast<double>(std::filesystem::file_size(output)), 1.01 * static_cast<double>(input));

    QPDF pdf;
    pdf.processFile(output.string().c_str());
    EXPECT_EQ(pdf.getAllPages().size(), static_cast<size_t>(kPages / 2));
    EXPECT_EQ(CountObjects(pdf, "/Type", "Font"), 1);
    EXPECT_EQ(CountObjects(pdf, "/Type", "FontDescriptor"), 1);
    EXPECT_EQ(CountObjects(pdf, "/Subtype", "Image"), kPages);
}

// Whichever host call of finishing fails, the user is told and the unfinished document is
// thrown away without reaching the viewer; the next document begins with nothing left open.
TEST_F(OutputEngineTest, AHostErrorWhileFinishingIsReportedAndLeavesNothingOpen)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    DocumentTable& table = m_host.Pdf().Table();
    bool finished = false;
    for (int failAfter = 0; !finished && failAfter < 500; ++failAfter) {
        SCOPED_TRACE(failAfter);
        m_events.Take();
        Send(kRequestBeginGeneration, PdfRequest());
        // Only the new document and what the viewer shows are open.
        EXPECT_EQ(table.Count(), 1 + m_host.View().ViewerDocuments().size());
        BeginSheet();
        Place("source.pdf", {0, 0, 0, 0});
        const std::string name = "Failing" + std::to_string(failAfter) + ".pdf";
        table.FailAfter(failAfter);
        PdfRequest finish;
        finish.path = wxString::FromUTF8(name);
        finish.tag = 31;
        Send(kRequestFinishOutput, finish);
        table.FailAfter(-1);
        PdfEngine::Dispatch(kRequestEndGeneration, nullptr);

        ASSERT_EQ(m_events.Of(kEventOutputFinished).size(), 1u);
        EXPECT_EQ(m_events.Of(kEventOutputFinished)[0].number, 31);
        const bool shown = m_host.View().FindViewerDocument(finish.path) != ViewerDocument();
        finished = ErrorCount() == 0;
        if (!shown) {
            EXPECT_FALSE(finished);
            EXPECT_FALSE(std::filesystem::exists(m_dir.File(name)));
        } else if (!finished && std::filesystem::exists(m_dir.File(name))) {
            // A failure once the viewer has taken the document over: it was whole. A save
            // that failed wrote nothing, and the plug-in was told.
            EXPECT_EQ(FormsPerPage(m_dir.File(name)), std::vector<size_t>{1});
        }
    }
    // Every call of finishing and of the viewer's saving was reached.
    EXPECT_TRUE(finished);
}

// The user cancels while the viewer writes the output, as on a large job where the write takes
// seconds: the save stops, no file takes the output's name, an earlier run's file of that name
// stays as it was, no window shows the document, and no error is told; the abandon that
// follows leaves nothing open.
TEST_F(OutputEngineTest, ACancelWhileTheOutputIsWrittenLeavesNoFile)
{
    WriteImagePagesPdf(m_dir.File("images.pdf"), 40);
    const std::string earlier = "an earlier run's PDF";
    std::ofstream(m_dir.File("Sheet.pdf")) << earlier;
    int steps = 0;
    // The GUI thread's Cancel, as it comes while the host writes.
    m_host.Pdf().Table().OnWriteStep([&steps] {
        if (++steps == 2)
            HostBridge::SetGenerationCancelled(true);
    });
    Send(kRequestBeginGeneration, PdfRequest());
    for (int i = 0; i < 40; i += 2) {
        BeginSheet();
        Place("images.pdf", {i, 0, 0, 0});
        Place("images.pdf", {i + 1, 200, 0, 0});
    }
    PdfRequest finish;
    finish.path = "Sheet.pdf";
    Send(kRequestFinishOutput, finish);
    PdfEngine::Dispatch(kRequestAbandonOutput, nullptr);
    m_host.Pdf().Table().OnWriteStep(nullptr);

    EXPECT_GE(steps, 2);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"images.pdf", "Sheet.pdf"}));
    std::ifstream kept(m_dir.File("Sheet.pdf"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), earlier);
    EXPECT_TRUE(PdfEngine::View().ViewerDocuments().empty());
    EXPECT_EQ(ErrorCount(), 0u);
    EXPECT_TRUE(m_events.Of(kEventOutputShown).empty());
    EXPECT_EQ(m_events.Of(kEventOutputFinished).size(), 1u);
    EXPECT_EQ(m_host.Pdf().Table().Count(), 0u);
}

// A document begun while another is unfinished replaces it; the unfinished one is thrown away.
TEST_F(OutputEngineTest, ANewOutputDocumentDiscardsAnUnfinishedOne)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    Send(kRequestBeginGeneration, PdfRequest());
    BeginSheet();
    Place("source.pdf", {0, 0, 0, 0});
    Send(kRequestBeginGeneration, PdfRequest());
    EXPECT_EQ(m_host.Pdf().Table().Count(), 1u);
    PdfEngine::Dispatch(kRequestAbandonOutput, nullptr);
    EXPECT_EQ(m_host.Pdf().Table().Count(), 0u);
    EXPECT_EQ(ErrorCount(), 0u);
}

// Forms of pages of one size share the copy of their box; the list of forms, a booklet's
// thousands, is gone with its room before the document is written.
TEST_F(OutputEngineTest, FormsOfOneSizeShareTheirBoxAndTheFormListGoesBeforeTheWrite)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    Send(kRequestBeginGeneration, PdfRequest());
    BeginSheet();
    Place("source.pdf", {0, 0, 0, 0});
    Place("source.pdf", {1, 200, 0, 0});
    CosServices& cos = PdfEngine::Cos();
    CosCopier& copier = PdfEngine::Engine().copier;
    ASSERT_EQ(copier.FindForm(m_dir.FileWx("source.pdf"), 1), 1);
    EXPECT_EQ(copier.FindForm(m_dir.FileWx("other.pdf"), 1), -1);
    const CosObject first = cos.DictionaryGet(cos.StreamDictionary(copier.GetForm(0)), "BBox");
    const CosObject second = cos.DictionaryGet(cos.StreamDictionary(copier.GetForm(1)), "BBox");
    EXPECT_TRUE(cos.IsSameObject(first, second));
    // Both pages name the same font and image: their forms share those dictionaries.
    const CosObject resources[2] = {copier.GetFormResources(0), copier.GetFormResources(1)};
    EXPECT_FALSE(cos.IsSameObject(resources[0], resources[1]));
    for (const char* kind : {"Font", "XObject"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(cos.IsIndirect(cos.DictionaryGet(resources[1], kind)));
        EXPECT_TRUE(cos.IsSameObject(cos.DictionaryGet(resources[0], kind), cos.DictionaryGet(resources[1], kind)));
    }
    EXPECT_GT(copier.FormRoom(), 0u);
    PdfRequest finish;
    finish.path = "Sheet.pdf";
    Send(kRequestFinishOutput, finish);
    EXPECT_EQ(copier.FormRoom(), 0u);
    PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
    EXPECT_EQ(ErrorCount(), 0u);

    QPDF pdf;
    pdf.processFile(m_dir.File("Sheet.pdf").string().c_str());
    int forms = 0;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (object.isStream() && object.getDict().getKey("/Subtype").isName() &&
            object.getDict().getKey("/Subtype").getName() == "/Form") {
            EXPECT_EQ(object.getDict().getKey("/BBox").unparse(), "[ 0 0 200 300 ]");
            QPDFObjectHandle formResources = object.getDict().getKey("/Resources");
            EXPECT_TRUE(formResources.getKey("/Font").getKey("/F1").isIndirect());
            EXPECT_TRUE(formResources.getKey("/XObject").getKey("/Im").isIndirect());
            ++forms;
        }
    }
    EXPECT_EQ(forms, 2);
}

TEST(CosCopierTest, BudgetExemptCopiesNeverCountAndDeepCopiesShareIndirectObjects)
{
    HostLog log;
    HostServiceSet host(log);
    const Document target = host.Pdf().Model().CreateDocument();
    CosServices& cos = host.Pdf().Cos();
    CosCopier copier(&cos, &host.Pdf().Metadata());
    const Document source = host.Pdf().Model().CreateDocument();
    const CosObject font = cos.NewDictionary(source, true);
    cos.DictionaryPut(font, "Type", cos.NewName("Font"));
    copier.SetTarget(target);

    const int before = CosCopier::CopyCounter();
    copier.SetBudgetExempt(true);
    const CosObject first = copier.Copy(font, true);
    EXPECT_EQ(CosCopier::CopyCounter(), before);
    EXPECT_TRUE(copier.DeepCopied());
    EXPECT_TRUE(cos.IsSameObject(copier.Copy(font, true), first));
    EXPECT_EQ(copier.HitCount(font), 1);

    copier.SetBudgetExempt(false);
    CosCopier::SetCopyCounter(300001);
    const CosObject other = cos.NewDictionary(source, true);
    copier.Copy(other, true);
    EXPECT_FALSE(copier.DeepCopied());
    CosCopier::SetCopyCounter(before);

    EXPECT_EQ(copier.FindForm("a.pdf", 0), -1);
    EXPECT_EQ(cos.TypeOf(copier.GetForm(3)), kCosNull);
    host.Pdf().Model().DiscardDocument(source);
    host.Pdf().Model().DiscardDocument(target);
}

// A copier into a new document, exempt from the budget, so that every copy is made in depth.
class DeepCopierTest : public ::testing::Test {
protected:
    DeepCopierTest()
    {
        copier.SetTarget(host.Pdf().Model().CreateDocument());
        copier.SetBudgetExempt(true);
    }

    HostLog log;
    HostServiceSet host{log};
    CosServices& cos = host.Pdf().Cos();
    CosCopier copier{&cos, &host.Pdf().Metadata()};
};

// The cache knows an object by its document as well as its number: the first font of two
// files shares its number, never its copy.
TEST_F(DeepCopierTest, ObjectsOfTheSameNumberInTwoSourcesAreCopiedApart)
{
    std::vector<CosObject> fonts;
    for (const char* name : {"Serif", "Sans"}) {
        fonts.push_back(cos.NewDictionary(host.Pdf().Model().CreateDocument(), true));
        cos.DictionaryPut(fonts.back(), "BaseFont", cos.NewName(name));
    }
    ASSERT_EQ(cos.KeyOf(fonts[0]).number, cos.KeyOf(fonts[1]).number);

    const CosObject serif = copier.Copy(fonts[0], true);
    const CosObject sans = copier.Copy(fonts[1], true);
    EXPECT_FALSE(cos.IsSameObject(serif, sans));
    EXPECT_EQ(cos.NameValue(cos.DictionaryGet(sans, "BaseFont")), "Sans");
    EXPECT_TRUE(cos.IsSameObject(copier.Copy(fonts[1], true), sans));
    EXPECT_EQ(copier.HitCount(fonts[0]), 0);
    EXPECT_EQ(copier.HitCount(fonts[1]), 1);
    EXPECT_EQ(copier.CacheSize(), 2);
}

// After a form the cache sheds what was never reused, smallest first, once it holds more than
// 800 objects; what was reused stays for the rest of the document.
TEST_F(DeepCopierTest, TrimEvictsOnlyObjectsNeverReused)
{
    const Document source = host.Pdf().Model().CreateDocument();
    std::vector<CosObject> objects;
    for (int i = 0; i < 900; ++i) {
        objects.push_back(cos.NewDictionary(source, true));
        cos.DictionaryPut(objects.back(), "N", cos.NewInteger(i));
        copier.Copy(objects.back(), true);
    }
    for (int i = 0; i < 10; ++i)
        copier.Copy(objects[static_cast<std::size_t>(i) * 90], true);
    ASSERT_EQ(copier.CacheSize(), 900);

    copier.Trim();
    EXPECT_EQ(copier.CacheSize(), 10);
    EXPECT_EQ(copier.HitCount(objects[90]), 1);
    EXPECT_EQ(copier.HitCount(objects[1]), -1);
    // An evicted object is copied anew; a kept one is still shared.
    EXPECT_FALSE(cos.IsSameObject(copier.Copy(objects[1], true), copier.Copy(objects[2], true)));
    EXPECT_EQ(copier.HitCount(objects[90]), 1);
    EXPECT_EQ(copier.CacheSize(), 12);
}

} // namespace

// The viewer cannot save into the output folder: the generation hears of it as of any
// other failure, after the document was finished, and of no output the viewer took, which
// the result box would offer to show.
TEST_F(OutputEngineTest, AnOutputFolderThatCannotBeWrittenIsAnError)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    std::ofstream(m_dir.File("file")) << "no folder";
    m_host.View().SetSaving(m_dir.FileWx("file"), true);
    Generate("source.pdf", {{{0, 0, 0, 0}}});
    const std::vector<RecordedEvent> errors = m_events.Of(kEventHostError);
    ASSERT_EQ(errors.size(), 1u);
    // The file the user will look for, and why it is not there.
    EXPECT_EQ(errors[0].text, "Cannot save \"" + m_dir.FileWx("file") + "/Sheet.pdf\": Not a directory.");
    EXPECT_TRUE(m_events.Of(kEventOutputShown).empty());
    EXPECT_EQ(m_events.Of(kEventOutputFinished).size(), 1u);
}

// Each output the viewer takes is told, with the file it was saved into, or with none when the
// viewer keeps it unsaved: the result box offers to show either.
TEST_F(OutputEngineTest, EachOutputTheViewerTakesIsToldWithItsFile)
{
    WriteSharedResourcePdf(m_dir.File("source.pdf"));
    for (const bool autosave : {true, false}) {
        SCOPED_TRACE(autosave ? "saved" : "kept unsaved");
        m_events.Take();
        m_host.View().SetSaving(m_dir.FileWx(""), autosave);
        Generate("source.pdf", {{{0, 0, 0, 0}}}, autosave ? "Saved.pdf" : "Unsaved.pdf");
        EXPECT_EQ(ErrorCount(), 0u);
        const std::vector<RecordedEvent> shown = m_events.Of(kEventOutputShown);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, autosave ? m_dir.FileWx("Saved.pdf") : wxString());
        EXPECT_EQ(std::filesystem::exists(m_dir.File("Unsaved.pdf")), false);
    }
}

// Generation copies images without decoding them: a page that no preview may draw is
// imposed whole.
TEST_F(OutputEngineTest, APageBeyondThePreviewBudgetIsImposedWhole)
{
    WriteHugeImagePdf(m_dir.File("huge.pdf"), 300000);
    const auto output =
        Generate("huge.pdf", {{{0, 0, 0, 0}, {1, 200, 0, 0}}, {{2, 0, 0, 0}, {3, 200, 0, 0}}, {{4, 0, 0, 0}}});
    EXPECT_EQ(ErrorCount(), 0u);
    const std::string check = CommandOutput("qpdf --check '" + output.string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
}
