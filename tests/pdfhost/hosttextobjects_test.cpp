/*
 * Checks the text runs the host puts on a page: their measures, the operators written for them and
 * the fonts embedded in the finished file. The fixture makes a document with one page; a test
 * creates fonts and text objects, adds runs, embeds the fonts and then writes the text into the
 * page content. Expected measures are worked out from the font file itself, and the written file
 * is judged by outside tools such as pdffonts and pdftotext. Text objects and fonts are held by
 * handle and must be released, text before font.
 */
#include "platform/pdfhost/hosttextobjects.h"

#include <sstream>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/fontprogram.h"
#include "platform/pdfhost/hostpdfservices.h"
#include "tests/support/tempdir.h"
#include "tests/support/testfonts.h"
#include "tests/support/testpdfs.h"

namespace {

// The pdffonts line of the font whose name holds the text; empty when there is none.
std::string FontLine(const std::string& listing, const std::string& name)
{
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // The first match wins, so the name given must not also occur in an earlier font's line.
        if (line.find(name) != std::string::npos)
            return line;
    }
    return std::string();
}

// The words of a pdffonts line: name, type (two words), encoding, emb, sub, uni, object.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class HostTextObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip returns from here before the document and page exist. TearDown still runs, which
        // is why it tests both handles.
        if (!std::filesystem::exists(SystemDejaVuSans()))
            GTEST_SKIP() << "DejaVu Sans is not installed";
        std::filesystem::create_directories(m_dir.File("fonts"));
        // A font whose licence forbids embedding.
        ASSERT_TRUE(WritePatchedFont(SystemDejaVuSans(), m_dir.File("fonts/NoEmbd.ttf"), "DejaVu", "NoEmbd", 0x0002));
        // Puts "NoEmbd Sans" among the fonts that MakeFont can find.
        m_services.SystemFonts().AddFontFolder(m_dir.File("fonts").string());
        m_document = m_services.Model().CreateDocument();
        m_page = m_services.Model().CreatePage(m_document, -1, PdfBox{0, 0, 300, 200});
    }
    void TearDown() override
    {
        // The page goes before the document that it belongs to.
        if (m_page)
            m_services.Model().ReleasePage(m_page);
        if (m_document)
            m_services.Model().DiscardDocument(m_document);
    }

    // The caller owns the font and releases it with ReleaseFont. A face that is not found fails
    // the test but does not stop it here.
    ContentFont MakeFont(const wxString& face, FontEmbedding mode)
    {
        const SystemFont system = m_services.SystemFonts().FindSystemFont(SystemFontQuery{face, "", ""}, 5);
        EXPECT_TRUE(system) << face;
        return m_services.Fonts().CreateFontFromSystemFont(system, m_document, mode);
    }

    // Writes the runs as one text element of the page and the document to a file.
    std::filesystem::path Write(const std::vector<TextObject>& texts)
    {
        // Each text object becomes an element of its own. The content is written back to the page
        // before it is released and before the document is saved. Fonts are embedded by the caller
        // beforehand, as the file is made here.
        const PageContent content = m_services.Content().AcquirePageContent(m_page);
        for (const TextObject text : texts)
            m_services.Content().AddTextElement(content, text);
        m_services.Content().WriteBackPageContent(content);
        m_services.Content().ReleasePageContent(content);
        const std::filesystem::path path = m_dir.File("text.pdf");
        m_services.Table().Write(m_document, wxString::FromUTF8(path.string()));
        return path;
    }

    TempDir m_dir;
    HostPdfServices m_services;
    Document m_document;
    Page m_page;
};

TEST_F(HostTextObjectsTest, RunsAreMeasuredWithTheFontsMetrics)
{
    HostTextObjects& texts = m_services.TextObjects();
    const ContentFont font = MakeFont("DejaVu Sans", kFontEmbedSubset);
    const TextObject text = texts.NewTextObject();
    // Size 12 with its origin at (20, 100).
    texts.AddTextRun(text, "Wave", font, GraphicState(), PdfMatrix{12, 0, 0, 12, 20, 100});
    // The same size turned a quarter to the left: the x direction of the text, (0, 12), points up
    // the page.
    texts.AddTextRun(text, "W", font, GraphicState(), PdfMatrix{0, 12, -12, 0, 50, 50});
    ASSERT_EQ(texts.TextRunCount(text), 2);

    // Reads the same font file apart from the text objects, to have expected values that do not
    // come from the code under test.
    const FontProgram program(SystemDejaVuSans().string(), 0);
    const double em = program.UnitsPerEm();
    // Plain advances are added up, so the run must be measured without kerning, even for a pair
    // such as "Wa".
    double advance = 0;
    for (const char c : std::string("Wave"))
        advance += program.Advance(program.GlyphOf(static_cast<char32_t>(c)));
    const PdfPoint along = texts.TextRunAdvance(text, 0);
    // Font units become page units by dividing by the em and multiplying by the size: with 2048
    // units to the em, an advance of 4096 would be 24 at size 12.
    EXPECT_NEAR(along.x, advance / em * 12, 1e-9);
    EXPECT_NEAR(along.y, 0, 1e-9);
    const PdfBox box = texts.TextRunBox(text, 0);
    EXPECT_NEAR(box.left, 20, 1e-9);
    EXPECT_NEAR(box.right, 20 + advance / em * 12, 1e-9);
    // The box takes its height from the font's descender and ascender, not from the letters used.
    // The descender is signed and is added to the baseline at 100.
    EXPECT_NEAR(box.bottom, 100 + program.Descender() / em * 12, 1e-9);
    EXPECT_NEAR(box.top, 100 + program.Ascender() / em * 12, 1e-9);

    // Turned a quarter: the run advances upward.
    const PdfPoint up = texts.TextRunAdvance(text, 1);
    EXPECT_NEAR(up.x, 0, 1e-9);
    EXPECT_NEAR(up.y, program.Advance(program.GlyphOf(U'W')) / em * 12, 1e-9);
    texts.SetTextRunMatrix(text, 1, PdfMatrix{12, 0, 0, 12, 1, 2});
    // h is the horizontal offset, the fifth number of the matrix.
    EXPECT_DOUBLE_EQ(texts.TextRunMatrix(text, 1).h, 1);
    // The text has runs 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(texts.TextRunBox(text, 2), HostError);
    texts.ReleaseTextObject(text);
    m_services.Fonts().ReleaseFont(font);
    // Both counts must be back at zero, which shows that no handle is left over.
    EXPECT_EQ(texts.LiveCount(), 0u);
    EXPECT_EQ(m_services.Fonts().LiveCount(), 0u);
}

// A filled text uses the fill colour alone, and the colours and font stay set within the text
// object: an info line of a dozen runs in two or three colours names each once.
TEST_F(HostTextObjectsTest, RunsSetOnlyTheFillColourAndFontThatTheRunBeforeDidNotSet)
{
    HostTextObjects& texts = m_services.TextObjects();
    const ContentFont font = MakeFont("DejaVu Sans", kFontEmbedSubset);
    GraphicState black;
    // The line width and stroke colour are set only so that a "w" or "K" operator would appear if
    // the stroke state were written for filled text.
    black.lineWidth = 2;
    black.stroke.values[0] = 1;
    black.fill.values[3] = 1;
    // A copy of black, so that the two states differ in nothing but the fill.
    GraphicState cyan = black;
    cyan.fill.values[3] = 0;
    cyan.fill.values[0] = 1;
    const TextObject text = texts.NewTextObject();
    // The fills run black, black, cyan, black, which gives one repeat and one return to an earlier
    // colour.
    texts.AddTextRun(text, "Sheet", font, black, PdfMatrix{10, 0, 0, 10, 20, 150});
    texts.AddTextRun(text, " 1", font, black, PdfMatrix{10, 0, 0, 10, 50, 150});
    texts.AddTextRun(text, " Cyan", font, cyan, PdfMatrix{10, 0, 0, 10, 70, 150});
    texts.AddTextRun(text, " Black", font, black, PdfMatrix{10, 0, 0, 10, 100, 150});
    m_services.Fonts().EmbedFont(font, true);
    const PageContent content = m_services.Content().AcquirePageContent(m_page);
    m_services.Content().AddTextElement(content, text);
    m_services.Content().WriteBackPageContent(content);
    m_services.Content().ReleasePageContent(content);
    // qpdf_dl_all has the stream decoded, so that its operators can be searched as plain text.
    const auto buffer = UnwrapCos(m_services.Model().PageObject(m_page)).getKey("/Contents").getStreamData(qpdf_dl_all);
    // The buffer does not end in a null character, so its size has to be given.
    const std::string data(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    const auto count = [&data](const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = data.find(what); at != std::string::npos; at = data.find(what, at + 1))
            ++found;
        return found;
    };
    // All four runs share one font, so it is set by the first run and kept.
    EXPECT_EQ(count(" Tf\n"), 1u) << data;
    // Each run has its own position and therefore its own matrix.
    EXPECT_EQ(count(" Tm\n"), 4u) << data;
    // Black is set for the first run and again for the fourth, after cyan; the second run relies
    // on what the first has set.
    EXPECT_EQ(count("0 0 0 1 k\n"), 2u) << data;
    EXPECT_EQ(count("1 0 0 0 k\n"), 1u) << data;
    EXPECT_EQ(count(" w\n"), 0u) << data;
    EXPECT_EQ(count(" K\n"), 0u) << data;
    texts.ReleaseTextObject(text);
    m_services.Fonts().ReleaseFont(font);
}

TEST_F(HostTextObjectsTest, SubsetsAreEmbeddedAndForbiddenFontsAreNot)
{
    // "command -v" prints nothing for a program that is not installed.
    if (CommandOutput("command -v pdffonts").empty() || CommandOutput("command -v pdftotext").empty())
        GTEST_SKIP() << "poppler-utils are not installed";
    HostTextObjects& texts = m_services.TextObjects();
    const ContentFont free = MakeFont("DejaVu Sans", kFontEmbedSubset);
    // Asked to embed, the host still keeps to the font's licence.
    const ContentFont restricted = MakeFont("NoEmbd Sans", kFontEmbedSubset);
    const TextObject text = texts.NewTextObject();
    // The Czech letters lie outside Latin-1, so they come back from pdftotext only if the font's
    // mapping to Unicode is right.
    texts.AddTextRun(text, wxString::FromUTF8("Tisk č ř ů"), free, GraphicState(), PdfMatrix{12, 0, 0, 12, 20, 150});
    texts.AddTextRun(text, "Locked", restricted, GraphicState(), PdfMatrix{12, 0, 0, 12, 20, 100});
    const TextObject whole = texts.NewTextObject();
    const ContentFont wholeFont = MakeFont("DejaVu Sans", kFontEmbedWhole);
    texts.AddTextRun(whole, "Whole", wholeFont, GraphicState(), PdfMatrix{12, 0, 0, 12, 20, 50});
    // Embedding waits until the runs have been added, since a subset can hold only the characters
    // known by then. The flag is true for the fonts made as subsets and false for the whole one.
    m_services.Fonts().EmbedFont(free, true);
    m_services.Fonts().EmbedFont(restricted, true);
    m_services.Fonts().EmbedFont(wholeFont, false);
    const std::filesystem::path path = Write({text, whole});

    const std::string fonts = CommandOutput("pdffonts '" + path.string() + "'");
    // The plus sign picks the subset: its name has a tag in front, which the wholly embedded
    // DejaVuSans lacks.
    const std::vector<std::string> subset = Words(FontLine(fonts, "+DejaVuSans"));
    // Nine words: the name, two for the type, the encoding, three yes or no columns and two
    // numbers for the object.
    ASSERT_EQ(subset.size(), 9u) << fonts;
    // Only the length is compared, as the letters of the tag may vary: six of them, the plus sign
    // and ten for the name make 17.
    EXPECT_EQ(subset[0].size(), std::string("ABCDEF+DejaVuSans").size());
    EXPECT_EQ(subset[1] + " " + subset[2], "CID TrueType");
    EXPECT_EQ(subset[3], "Identity-H");
    EXPECT_EQ(subset[4] + subset[5] + subset[6], "yesyesyes") << fonts;
    const std::vector<std::string> locked = Words(FontLine(fonts, "NoEmbdSans"));
    ASSERT_EQ(locked.size(), 9u) << fonts;
    // Neither embedded nor a subset, but still with a Unicode mapping, so that "Locked" can be
    // extracted below.
    EXPECT_EQ(locked[4] + locked[5] + locked[6], "nonoyes") << fonts;
    std::vector<std::string> wholeLine;
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) {
        // FontLine will not do here, because "DejaVuSans" is also part of the tagged name. The
        // match must begin the line and end in a space.
        if (line.rfind("DejaVuSans ", 0) == 0)
            wholeLine = Words(line);
    }
    ASSERT_EQ(wholeLine.size(), 9u) << fonts;
    EXPECT_EQ(wholeLine[4] + wholeLine[5], "yesno") << fonts;

    const std::string extracted = CommandOutput("pdftotext -layout '" + path.string() + "' -");
    EXPECT_NE(extracted.find("Tisk č ř ů"), std::string::npos) << extracted;
    EXPECT_NE(extracted.find("Locked"), std::string::npos) << extracted;
    EXPECT_NE(CommandOutput("qpdf --check '" + path.string() + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    texts.ReleaseTextObject(text);
    texts.ReleaseTextObject(whole);
    for (const ContentFont font : {free, restricted, wholeFont})
        m_services.Fonts().ReleaseFont(font);
}

} // namespace
