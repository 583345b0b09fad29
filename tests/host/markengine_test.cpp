/*
 * Drives the engine through whole generations of mark requests and judges the saved PDF by
 * rendered pixels, separation plates, extracted text or its raw content stream. Begin opens a
 * sheet, Mark, Text and Place add to it, and Finish writes the file and ends the generation, so
 * they must run in that order. Requests measure y down from the sheet's top edge but PDF content
 * measures it up from the bottom: y 90 on the 300-point sheet becomes 210. Checks on live text
 * objects belong before Finish, because ending the generation releases them.
 */
#include "host/markengine.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include "host/enginestate.h"
#include "host/generationstate.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/greyimage.h"
#include "tests/support/testfonts.h"
#include "tests/support/testpdfs.h"

namespace {

// Components run from 0 to 1, so Process(0, 0, 0, 1) is solid black and Process(0, 0, 0, 0) is
// paper white.
CmykColour Process(double c, double m, double y, double k)
{
    CmykColour colour;
    colour.Set(c, m, y, k);
    return colour;
}

CmykColour Spot(const wxString& name, double tint)
{
    CmykColour colour;
    colour.SetSeparation(name, tint);
    return colour;
}

// The content stream of the first page of the file.
std::string PageContent(const std::filesystem::path& path)
{
    QPDF pdf;
    pdf.processFile(path.string().c_str());
    QPDFObjectHandle page = pdf.getAllPages().front();
    // Decoding all filters lets a compressed stream be compared as plain text. This needs
    // /Contents to be a single stream, since qpdf throws when asked for the stream data of an
    // array.
    const auto buffer = page.getKey("/Contents").getStreamData(qpdf_dl_all);
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

bool HasTools(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools) {
        // The shell's "command -v" prints something for a command it finds and nothing for one it
        // doesn't, so empty output means the tool is missing.
        if (CommandOutput(std::string("command -v ") + tool).empty())
            return false;
    }
    return true;
}

// One output document on sheets of 400 x 300 points.
class MarkEngineTest : public GenerationTest {
protected:
    // Must come before any mark. Trim and bleed equal the whole sheet, so sheet coordinates need
    // no margin added.
    void Begin()
    {
        Send(kRequestBeginGeneration, PdfRequest());
        PdfRequest sheet;
        sheet.unit = kUnitPoint;
        sheet.rect = DRect(0, 0, 400, 300);
        sheet.trimRect = DRect(0, 0, 400, 300);
        sheet.bleedRect = DRect(0, 0, 400, 300);
        Send(kRequestBeginSheet, sheet);
    }

    // Points on the sheet, y down from its top edge, as the drawing code sends them.
    void Mark(int kind, double x, double y, double size, const CmykColour& colour,
              const CmykColour& fill = CmykColour(), double lineWidth = 2)
    {
        PdfRequest mark;
        mark.elementKind = kind;
        mark.point = DPoint(x, y);
        mark.size = size;
        mark.lineWidth = lineWidth;
        mark.colour = colour;
        mark.fillColour = fill;
        mark.unit = kUnitPoint;
        mark.widthUnit = kUnitPoint;
        Send(kRequestAddMark, mark);
    }

    // The face name travels in the request's path field. For a continued run the point and face
    // matter only if the block still lacks them, which is why callers pass 0, 0 there.
    void Text(int kind, const wxString& text, double x, double y, const wxString& face = "DejaVu Sans",
              int orientation = 0, const CmykColour& colour = Process(0, 0, 0, 1))
    {
        PdfRequest mark;
        mark.elementKind = kind;
        mark.point = DPoint(x, y);
        mark.text = text;
        mark.path = face;
        mark.size = 12;
        mark.colour = colour;
        mark.rotation = orientation;
        mark.unit = kUnitPoint;
        Send(kRequestAddMark, mark);
    }

    // Suits pages of 100 x 100 points, because the source and trim rectangles are fixed at that
    // size. The point is the top-left corner on the sheet, as for marks.
    void Place(const std::string& file, double x, double y)
    {
        PdfRequest form;
        form.path = m_dir.FileWx(file);
        form.page = 0;
        form.unit = kUnitPoint;
        form.size = 1;
        form.rect = DRect(0, 100, 100, 100);
        form.point = DPoint(x, y);
        form.trimRect = DRect(x, y, 100, 100);
        Send(kRequestPlaceForm, form);
    }

    // The request carries a bare name; the viewer set up by GenerationTest saves into the test's
    // folder, which is where the returned path points. Nothing can be added to the sheet after
    // this call.
    std::filesystem::path Finish(const std::string& name = "Marks.pdf")
    {
        PdfRequest finish;
        finish.path = name;
        Send(kRequestFinishOutput, finish);
        PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
        return m_dir.File(name);
    }

    GreyImage Render(const std::filesystem::path& pdf)
    {
        // At 72 pixels per inch one pixel is one point, so tests probe the image at the
        // coordinates they sent. The base name is fixed, so a second rendering in the same test
        // overwrites the first.
        const std::string base = m_dir.File("render").string();
        CommandOutput("pdftoppm -r 72 -gray -singlefile '" + pdf.string() + "' '" + base + "'");
        return GreyImage(base + ".pgm");
    }

    std::vector<wxString> ErrorTexts() const
    {
        std::vector<wxString> texts;
        for (const RecordedEvent& event : m_events.Of(kEventHostError))
            texts.push_back(event.text);
        return texts;
    }
};

TEST_F(MarkEngineTest, ShapesLandWhereTheRequestsPutThem)
{
    if (!HasTools({"pdftoppm"}))
        GTEST_SKIP() << "pdftoppm is not installed";
    Begin();
    const CmykColour black = Process(0, 0, 0, 1);
    const CmykColour white = Process(0, 0, 0, 0);
    Mark(kElementHorizontalLine, 50, 50, 40, black);
    Mark(kElementVerticalLine, 100, 50, 40, black);
    // Size is the radius for circles but the full length or side for lines and squares: this disc
    // reaches from x 180 to 220, while the 30-point square below spans 85 to 115. The filled kinds
    // get a white line colour here, so using the wrong colour would leave them invisible.
    Mark(kElementCircleFilled, 200, 100, 20, white, black);
    Mark(kElementCircleStroked, 300, 100, 20, black, black);
    Mark(kElementSquareFilled, 100, 200, 30, white, black);
    Mark(kElementSquareStroked, 250, 200, 40, black, black);
    Mark(kElementCircleStrokedFilled, 340, 240, 20, black, Process(0, 0, 0, 0.5));
    const GreyImage image = Render(Finish());
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(ErrorTexts().size(), 0u);

    struct Probe {
        int x, y;
        bool dark;
        const char* what;
    };
    // Probes sit a few pixels either side of an edge to allow for smoothing. The disc's corner at
    // (215, 115) is about 21 points from the centre (200, 100), just outside the radius of 20, so
    // a square drawn in place of the disc would fail.
    const Probe probes[] = {
        {32, 50, true, "line start"},         {68, 50, true, "line end"},
        {25, 50, false, "before the line"},   {50, 55, false, "below the line"},
        {100, 33, true, "vertical top"},      {100, 67, true, "vertical bottom"},
        {100, 75, false, "below vertical"},   {200, 100, true, "disc centre"},
        {217, 100, true, "disc edge"},        {223, 100, false, "beside the disc"},
        {215, 115, false, "disc's corner"},   {300, 100, false, "ring centre"},
        {320, 100, true, "ring right"},       {300, 80, true, "ring top"},
        {100, 200, true, "square centre"},    {113, 213, true, "square corner"},
        {118, 200, false, "beside square"},   {250, 200, false, "frame centre"},
        {270, 200, true, "frame right edge"}, {250, 180, true, "frame top edge"},
    };
    for (const Probe& probe : probes) {
        // Dark needs a value from 0 to 99, so a negative result can't pass as ink. Values from 100
        // to 200 fail both ways, which catches half-covered pixels.
        const int grey = image.At(probe.x, probe.y);
        if (probe.dark)
            EXPECT_TRUE(grey >= 0 && grey < 100) << probe.what << ": " << grey;
        else
            EXPECT_GT(grey, 200) << probe.what;
    }
    // Stroked in black and filled half grey.
    EXPECT_GT(image.At(340, 240), 60);
    EXPECT_LT(image.At(340, 240), 200);
    EXPECT_TRUE(image.At(360, 240) >= 0 && image.At(360, 240) < 100);
}

TEST_F(MarkEngineTest, KindsWithoutAnElementAddNothing)
{
    Begin();
    for (const int kind : {2, 3, 12, -1})
        Mark(kind, 50, 50, 40, Process(0, 0, 0, 1));
    // Empty text still opens a block: the list gains an entry, but that entry holds no text
    // object.
    Text(kElementTextNewBlock, "", 10, 10);
    EXPECT_EQ(PdfEngine::Engine().textElements.size(), 1u);
    EXPECT_FALSE(PdfEngine::Engine().textElements[0]);
    const auto output = Finish();
    // The generation's steps and the saved file alone: no error.
    std::vector<int> ids;
    for (const RecordedEvent& event : m_events.Take())
        ids.push_back(event.id);
    // Comparing the full list in order also proves that no error event came between the steps.
    EXPECT_EQ(ids, (std::vector<int>{kEventOutputShown, kEventOutputFinished, kEventGenerationEnded}));
    EXPECT_EQ(PageContent(output), "");
}

TEST_F(MarkEngineTest, RegistrationMarksPrintOnEveryPlateAndSpotMarksOnlyOnTheirOwn)
{
    if (!HasTools({"gs", "convert"}))
        GTEST_SKIP() << "Ghostscript or ImageMagick is not installed";
    TestPage spotPage;
    spotPage.mediaBox = "0 0 100 100";
    spotPage.spotInks = true; // "Spot Gold" as a Separation, "Varnish" only in a DeviceN
    WriteTestPdf(m_dir.File("spot.pdf"), {spotPage});
    Begin();
    // The page brings "Spot Gold" into the document before the marks ask for it. It covers x 0 to
    // 100 and y 200 to 300, clear of the points probed below.
    Place("spot.pdf", 0, 200);
    Mark(kElementCircleFilled, 300, 50, 15, Spot("All", 0), Spot("All", 1));
    // The capitals are deliberate: the name must match the page's "Spot Gold" regardless of case,
    // so the mark lands on that existing plate.
    Mark(kElementSquareFilled, 300, 150, 20, Spot("All", 0), Spot("SPOT GOLD", 1));
    Mark(kElementSquareFilled, 200, 150, 20, Spot("All", 0), Process(1, 0, 0, 0));
    // Not yet a separation of the document: the mark makes it rather than being lost.
    CmykColour varnish;
    varnish.SetSeparationWithColour("Varnish", RgbColour{255, 0, 0}, 1);
    Mark(kElementSquareFilled, 100, 50, 20, varnish, varnish);
    const auto output = Finish();
    EXPECT_EQ(ErrorTexts().size(), 0u);

    const std::string base = m_dir.File("sep").string();
    // The tiffsep device writes one grey image per ink, with the ink's name in brackets after the
    // base name, and 72 pixels per inch keeps pixels equal to points.
    CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -sOutputFile='" + base + ".tif' '" +
                  output.string() + "'");
    const auto plate = [&](const std::string& name) {
        const std::string tiff = base + "(" + name + ").tif";
        CommandOutput("convert '" + tiff + "' '" + tiff + ".pgm'");
        return GreyImage(tiff + ".pgm");
    };
    // Ink on a plate shows dark.
    const auto inked = [](const GreyImage& image, int x, int y) { return image.At(x, y) >= 0 && image.At(x, y) < 128; };
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black", "Spot Gold", "Varnish"}) {
        const GreyImage image = plate(name);
        ASSERT_TRUE(image.IsValid()) << name;
        EXPECT_TRUE(inked(image, 300, 50)) << "registration mark on " << name;
        // Equality checks both directions: the mark must be on its own plate and absent from the
        // other five.
        EXPECT_EQ(inked(image, 300, 150), std::string(name) == "Spot Gold") << "gold mark on " << name;
        EXPECT_EQ(inked(image, 200, 150), std::string(name) == "Cyan") << "cyan mark on " << name;
        EXPECT_EQ(inked(image, 100, 50), std::string(name) == "Varnish") << "varnish mark on " << name;
        EXPECT_FALSE(inked(image, 150, 100)) << "paper on " << name;
    }

    // The gold mark uses the page's own space: the same alternate and tint transform.
    QPDF pdf;
    pdf.processFile(output.string().c_str());
    int golds = 0;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        // A Separation space is an array of four: the type, the ink name, the alternate space and
        // the tint function. A DeviceN space has an array of names in second place, so the isName
        // test passes it over.
        if (object.isArray() && object.getArrayNItems() == 4 && object.getArrayItem(1).isName() &&
            object.getArrayItem(1).getName() == "/Spot Gold") {
            ++golds;
            EXPECT_EQ(object.getArrayItem(3).getKey("/C1").unparse(), "[ 0 0.2 0.8 0.1 ]");
        }
        if (object.isArray() && object.getArrayNItems() == 4 && object.getArrayItem(1).isName() &&
            object.getArrayItem(1).getName() == "/Varnish") {
            // C1 is the function's result at full tint. Red (255, 0, 0) has become no cyan, full
            // magenta, full yellow and no black.
            EXPECT_EQ(object.getArrayItem(3).getKey("/C1").unparse(), "[ 0 1 1 0 ]");
        }
    }
    // Without this count the loop would also pass if it found no gold space at all.
    EXPECT_GE(golds, 1);
}

TEST_F(MarkEngineTest, AColourNameTooLongForPdfIsRefusedOnceWithAMessage)
{
    Begin();
    // Each G takes one byte, so the name is exactly one byte over the limit.
    const wxString name(wxUniChar('G'), kMaxPdfNameBytes + 1);
    Mark(kElementSquareFilled, 50, 50, 20, Spot(name, 1), Spot(name, 1));
    Mark(kElementHorizontalLine, 50, 80, 20, Spot(name, 1));
    Mark(kElementHorizontalLine, 50, 90, 20, Process(0, 0, 0, 1));
    const auto output = Finish();
    const std::vector<wxString> errors = ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Find(name), wxNOT_FOUND);
    // Both marks in the refused colour leave no trace, and the black line after them is still
    // drawn: 20 points centred on x 50 run from 40 to 60, and y 90 becomes 300 - 90 = 210.
    EXPECT_EQ(PageContent(output), "q\n2 w\n0 0 0 1 K\n0 0 0 1 k\n40 210 m\n60 210 l\nS\nQ\n");
}

class MarkTextTest : public MarkEngineTest {
protected:
    // A skip here also skips the test body. The patched copy gives the tests a second face,
    // "NoEmbd Sans", which is found through the added folder and which the info line test expects
    // to stay unembedded.
    void SetUp() override
    {
        MarkEngineTest::SetUp();
        if (!std::filesystem::exists(SystemDejaVuSans()))
            GTEST_SKIP() << "DejaVu Sans is not installed";
        std::filesystem::create_directories(m_dir.File("fonts"));
        ASSERT_TRUE(WritePatchedFont(SystemDejaVuSans(), m_dir.File("fonts/NoEmbd.ttf"), "DejaVu", "NoEmbd", 0x0002));
        m_host.Pdf().SystemFonts().AddFontFolder(m_dir.File("fonts").string());
    }
};

TEST_F(MarkTextTest, TheInfoLineIsEmbeddedAsASubsetAndReadsBackExactly)
{
    if (!HasTools({"pdffonts", "pdftotext", "pdftoppm"}))
        GTEST_SKIP() << "poppler-utils are not installed";
    Begin();
    Text(kElementTextNewBlock, wxString::FromUTF8("Zakázka č. 7 – tisk, "), 20, 20);
    Text(kElementTextContinued, wxString::FromUTF8("řez a vazba ů"), 0, 0);
    Text(kElementTextNewBlock, "Locked licence", 20, 100, "NoEmbd Sans");
    Text(kElementTextNewBlock, "Up", 380, 280, "DejaVu Sans", 1);
    const auto output = Finish();
    EXPECT_EQ(ErrorTexts().size(), 0u);

    const std::string fonts = CommandOutput("pdffonts '" + output.string() + "'");
    std::istringstream lines(fonts);
    int subsets = 0;
    int unembedded = 0;
    for (std::string line; std::getline(lines, line);) {
        // A subset's name starts with six letters and a plus sign, hence the match at position 6.
        // The three columns are embedded, subset and Unicode map; the unembedded font must still
        // have the map. All the DejaVu runs have to share one subset.
        if (line.find("+DejaVuSans ") == 6 && line.find("yes yes yes") != std::string::npos)
            ++subsets;
        if (line.rfind("NoEmbdSans ", 0) == 0 && line.find(" no  no  yes") != std::string::npos)
            ++unembedded;
    }
    EXPECT_EQ(subsets, 1) << fonts;
    EXPECT_EQ(unembedded, 1) << fonts;
    const std::string text = CommandOutput("pdftotext '" + output.string() + "' -");
    EXPECT_NE(text.find("Zakázka č. 7 – tisk, řez a vazba ů"), std::string::npos) << text;
    EXPECT_NE(text.find("Locked licence"), std::string::npos) << text;

    // The first block hangs below its point: ink between y 20 and 35, none above.
    const GreyImage image = Render(output);
    int inkRows = 0;
    int inkAbove = 0;
    for (int x = 20; x < 200; ++x) {
        // inkRows counts dark pixels, not rows. Rows 19 and 20 are left out of both counts, as
        // smoothing may blur the boundary there.
        for (int y = 21; y < 36; ++y)
            inkRows += image.At(x, y) >= 0 && image.At(x, y) < 128;
        for (int y = 0; y < 19; ++y)
            inkAbove += image.At(x, y) >= 0 && image.At(x, y) < 128;
    }
    EXPECT_GT(inkRows, 50);
    EXPECT_EQ(inkAbove, 0);
}

TEST_F(MarkTextTest, RunsOfABlockFollowOneAnotherInItsFont)
{
    Begin();
    Text(kElementTextContinued, "First", 50, 50); // no block yet: it opens one
    // The unknown face raises no error, because a continued run uses the font its block already
    // has.
    Text(kElementTextContinued, "Second", 0, 0, "No Such Face");
    Text(kElementTextNewBlock, "Third", 50, 100, "No Such Face");
    Text(kElementTextContinued, "Fourth", 50, 100, "DejaVu Sans");
    const PdfEngine::EngineState& engine = PdfEngine::Engine();
    ASSERT_EQ(engine.textElements.size(), 2u);
    TextObjectServices& texts = m_host.Pdf().TextObjects();
    const TextObject first = engine.textElements[0];
    ASSERT_EQ(texts.TextRunCount(first), 2);
    const PdfMatrix firstMatrix = texts.TextRunMatrix(first, 0);
    const PdfMatrix secondMatrix = texts.TextRunMatrix(first, 1);
    // The second run starts where the first one's advance ends, on the same baseline, and its own
    // point of 0, 0 is ignored.
    EXPECT_NEAR(secondMatrix.h, firstMatrix.h + texts.TextRunAdvance(first, 0).x, 1e-9);
    EXPECT_DOUBLE_EQ(secondMatrix.v, firstMatrix.v);
    EXPECT_DOUBLE_EQ(firstMatrix.a, 12);
    // Placed below its point by the height of its box.
    const PdfBox box = texts.TextRunBox(first, 0);
    // The point's y of 50 is 300 - 50 = 250 in PDF coordinates, and the baseline lies one box
    // height below that.
    EXPECT_NEAR(box.top - box.bottom, 250 - firstMatrix.v, 1e-9);
    // The second block's font was not found: its first run is lost with a message, and the
    // next run of the block tries the font again.
    EXPECT_EQ(texts.TextRunCount(engine.textElements[1]), 1);
    EXPECT_EQ(ErrorTexts(), std::vector<wxString>{"MSG/FONTERROR"});
    // The failed face leaves no entry, and both blocks share the one DejaVu Sans entry.
    EXPECT_EQ(engine.systemFonts.size(), 1u);
    Finish();
    // Ending the generation must release every text object and font, so the handle in first is no
    // longer valid here.
    EXPECT_EQ(m_host.Pdf().TextObjects().LiveCount(), 0u);
    EXPECT_EQ(m_host.Pdf().Fonts().LiveCount(), 0u);
}

TEST_F(MarkTextTest, TheFontListHoldsTheFacesTheHostFinds)
{
    wxArrayString names;
    // Seeded to show that the request replaces the list's contents and doesn't append to them.
    names.Add("left over");
    PdfRequest request;
    request.tag = 41;
    request.fontNames = &names;
    PdfEngine::Dispatch(kRequestFontList, &request);
    EXPECT_NE(names.Index("DejaVu Sans", true), wxNOT_FOUND);
    EXPECT_NE(names.Index("NoEmbd Sans", true), wxNOT_FOUND);
    EXPECT_EQ(names.Index("left over", true), wxNOT_FOUND);
    const std::vector<RecordedEvent> done = m_events.Of(kEventRequestDone);
    ASSERT_EQ(done.size(), 1u);
    // The request's tag comes back as the number of its done event, which is how a caller matches
    // answers to requests.
    EXPECT_EQ(done[0].number, 41);
}

} // namespace
