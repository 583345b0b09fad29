// A job built with the model and the engine, generated through the real bridge and the stand-in
// host's idle loop on a host thread of its own, and the saved PDF checked: its syntax, its
// boxes and what a renderer makes of it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/utils.h>

#include "engine/impo.h"
#include "foundation/langtext.h"
#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/markssettings.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/hostgui/standinhost.h"
#include "tests/hostgui/threadeventlog.h"
#include "tests/support/recordingcontroller.h"
#include "tests/support/greyimage.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"
#include "tests/support/testtimescale.h"

namespace {

using namespace std::chrono_literals;

// Every source page: media box 240 x 340, trim box 30 30 210 310 (180 x 280), bleed 10 all
// round. A grey fill covers the whole media box, so some of it lies beyond any clip; page n
// has its own grey. Page 1 carries a black 40 x 40 square in its trim box's lower-left corner.
constexpr double kTrimWidth = 180;
constexpr double kTrimHeight = 280;
constexpr int kGreys[] = {230, 180, 130, 80};

std::string Stream(const std::string& data)
{
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

void WriteSourcePdf(const std::filesystem::path& path)
{
    const int count = static_cast<int>(std::size(kGreys));
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    std::string kids;
    for (int i = 0; i < count; ++i)
        kids += std::to_string(3 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
    for (int i = 0; i < count; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 240 340] /TrimBox [30 30 210 310] "
                          "/BleedBox [20 20 220 320] /Resources << >> /Contents " +
                          std::to_string(4 + 2 * i) + " 0 R >>");
        std::string content = std::to_string(kGreys[i] / 255.0) + " g 0 0 240 340 re f";
        if (i == 0)
            content += " 0 g 30 30 40 40 re f";
        objects.push_back(Stream(content));
    }
    WriteRawPdf(path, objects);
}

// A grey rendering of one output page at 72 dpi: one pixel per point.
using Rendering = GreyImage;

// Where a page is expected: its position on a side, by the position's trim rectangle on the
// output page (y downward), and the corner its marker turns to.
enum class Corner { kNone, kLowerLeft, kUpperLeft, kLowerRight, kUpperRight };

struct Expected {
    int side;     // output page, from 0
    int page;     // source page number
    DRect trim;   // on the output page
    Corner marker;
};

class ImposedOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetThreadEventTarget(&m_events);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        m_previousLink = HostLink::Install(&m_link);
        // As the controller sets them for the job.
        m_previousUnits = {GetCurrentLengthUnit(), GetCurrentWidthUnit()};
        SetCurrentUnits(kUnitPoint, kUnitPoint);
        m_host = std::make_unique<StandInHost>(m_dir.Path());
        WriteSourcePdf(m_dir.File("source.pdf"));
        m_controller.job = &m_job;
        ReadSources();
    }

    void TearDown() override
    {
        HostBridge::DestroyProgressDialog();
        HostBridge::Shutdown();
        m_host.reset();
        HostLink::Install(m_previousLink);
        SetCurrentUnits(m_previousUnits.first, m_previousUnits.second);
        SetThreadEventTarget(nullptr);
    }

    // Request 2026 through the bridge, waited for as the main window's start-up waits.
    void ReadSources()
    {
        HostBridge::SetBlockingWait(true);
        std::vector<int> keys{First().GetKey()};
        m_job.GetSources().CreateGroup(0);
        m_job.GetSources().LoadPdf(m_dir.FileWx("source.pdf"), 0, &keys, kUnitPoint);
        HostBridge::SetBlockingWait(false);
    }

    Impo& First() { return *m_job.GetImpositions().GetImpoAt(0); }

    // A 1 x 2 grid 40 apart on a sheet with margins of 30, bleeds of 5 outside, trim marks on.
    Impo& Layout(int kind, bool oneSided)
    {
        Impo& impo = First();
        impo.kind = kind;
        impo.oneSided = oneSided;
        impo.autoMargins = false;
        impo.margins = Margins(30, 30, 30, 30);
        impo.autoBleeds = false;
        impo.bleeds = Margins(5, 5, 5, 5);
        EXPECT_TRUE(impo.SetGridSize(1, 2, false));
        for (GridGap& gap : impo.columnGaps)
            gap = GridGap(40, true);
        impo.GetMarks().SetOption(3755, true); // trim marks
        return impo;
    }

    // Generation as the controller posts it, then the host's answers until the end.
    std::filesystem::path Generate(Impo& impo, const std::string& name)
    {
        const int ended = m_events.Count(kEventGenerationEnded);
        HostBridge::RequestBeginGeneration();
        EXPECT_TRUE(impo.Generate());
        HostBridge::RequestFinishOutput(wxString::FromUTF8(name));
        HostBridge::RequestEndGeneration();
        const auto deadline = std::chrono::steady_clock::now() + ScaledTime(60s);
        while (m_events.Count(kEventGenerationEnded) == ended && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
        EXPECT_EQ(m_events.Count(kEventGenerationEnded), ended + 1);
        HostBridge::DestroyProgressDialog();
        EXPECT_EQ(m_events.Count(kEventHostError), 0);
        return m_dir.File(name);
    }

    // The requested boxes of a side in points, y upward, as [left bottom right top].
    std::vector<double> RequestedBox(const Impo& impo, bool back, bool bleed) const
    {
        DRect box;
        if (bleed)
            impo.GetBleedExtent(box, back);
        else
            impo.GetPositionsExtent(box, back);
        const DPoint origin = impo.GetSheetOrigin(back);
        DRect sheet;
        impo.GetSheetRect(sheet);
        const double left = box.GetX() - origin.GetX();
        const double top = box.GetY() - origin.GetY();
        return {left, sheet.GetHeight() - (top + box.GetHeight()), left + box.GetWidth(), sheet.GetHeight() - top};
    }

    static void ExpectBox(QPDFObjectHandle page, const std::string& key, const std::vector<double>& expected)
    {
        QPDFObjectHandle box = page.getKey(key);
        ASSERT_TRUE(box.isArray() && box.getArrayNItems() == 4) << key;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box.getArrayItem(i).getNumericValue(), expected[static_cast<size_t>(i)], 0.01) << key << i;
    }

    // qpdf's check, and the raw trim and bleed boxes of every side as the job requested them.
    void ExpectSoundPdfWithBoxes(const std::filesystem::path& output, const Impo& impo, size_t sides)
    {
        ASSERT_TRUE(std::filesystem::exists(output));
        EXPECT_NE(CommandOutput("qpdf --check '" + output.string() + "'").find("No syntax or stream encoding errors"),
                  std::string::npos);
        QPDF pdf;
        pdf.processFile(output.string().c_str());
        const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
        ASSERT_EQ(pages.size(), sides);
        for (size_t i = 0; i < pages.size(); ++i) {
            const bool back = !impo.IsOneSided() && i % 2 == 1;
            ExpectBox(pages[i], "/TrimBox", RequestedBox(impo, back, false));
            ExpectBox(pages[i], "/BleedBox", RequestedBox(impo, back, true));
        }
    }

    // Generates the job's two output pages, checks the file and renders both; nothing when
    // no renderer is installed.
    std::vector<Rendering> GenerateChecked(Impo& impo, const std::string& name)
    {
        const auto output = Generate(impo, name);
        ExpectSoundPdfWithBoxes(output, impo, 2);
        if (CommandOutput("command -v pdftoppm").empty())
            return {};
        return Render(output, 2);
    }

    std::vector<Rendering> Render(const std::filesystem::path& output, size_t sides)
    {
        const std::string base = m_dir.File("probe").string();
        CommandOutput("pdftoppm -r 72 -gray '" + output.string() + "' '" + base + "'");
        std::vector<Rendering> renderings;
        for (size_t i = 1; i <= sides; ++i)
            renderings.emplace_back(base + "-" + std::to_string(i) + ".pgm");
        return renderings;
    }

    // The page's grey fills its trim box; its marker lies in the expected corner, and the other
    // corners are the page's grey; just outside the clip (bleed 10, then white) the sheet is white.
    static void ExpectPage(const Rendering& side, const Expected& expected)
    {
        SCOPED_TRACE("page " + std::to_string(expected.page) + " on side " + std::to_string(expected.side));
        ASSERT_TRUE(side.IsValid());
        const DRect& trim = expected.trim;
        const int grey = kGreys[expected.page - 1];
        EXPECT_NEAR(side.At(trim.GetX() + trim.GetWidth() / 2, trim.GetY() + trim.GetHeight() / 2), grey, 3);
        const struct {
            Corner corner;
            double x, y;
        } corners[] = {{Corner::kLowerLeft, trim.GetX() + 10, trim.GetBottom() - 10},
                       {Corner::kUpperLeft, trim.GetX() + 10, trim.GetY() + 10},
                       {Corner::kLowerRight, trim.GetRight() - 10, trim.GetBottom() - 10},
                       {Corner::kUpperRight, trim.GetRight() - 10, trim.GetY() + 10}};
        for (const auto& corner : corners)
            EXPECT_NEAR(side.At(corner.x, corner.y), corner.corner == expected.marker ? 0 : grey, 3)
                << "corner " << static_cast<int>(corner.corner);
        // The clip reaches 5 (the imposition's bleed) or 10 (the page's, inside the grid)
        // beyond the trim box; the page's fill goes on beyond that but is clipped.
        const double middleX = trim.GetX() + trim.GetWidth() / 2;
        const double middleY = trim.GetY() + trim.GetHeight() / 2;
        EXPECT_NEAR(side.At(trim.GetX() - 3, middleY), grey, 3);
        EXPECT_NEAR(side.At(trim.GetRight() + 3, middleY), grey, 3);
        EXPECT_NEAR(side.At(middleX, trim.GetY() - 3), grey, 3);
        EXPECT_EQ(side.At(trim.GetX() - 15, middleY), 255);
        EXPECT_EQ(side.At(trim.GetRight() + 15, middleY), 255);
        EXPECT_EQ(side.At(middleX, trim.GetY() - 15), 255);
        EXPECT_EQ(side.At(middleX, trim.GetBottom() + 15), 255);
    }

    TempDir m_dir;
    ThreadEventLog m_events;
    BridgeHostLink m_link;
    HostLink* m_previousLink = nullptr;
    std::pair<LengthUnit, LengthUnit> m_previousUnits;
    std::unique_ptr<StandInHost> m_host;
    RecordingController m_controller;
    ImpoJob m_job{kUnitPoint, kUnitPoint, &m_controller};
};

const DRect kLeft(30, 30, kTrimWidth, kTrimHeight);
const DRect kRight(250, 30, kTrimWidth, kTrimHeight);

TEST_F(ImposedOutputTest, TwoUpPutsPageOneAtTheFirstPosition)
{
    // The sheet: margins 30, positions 180 wide, 40 apart.
    const std::vector<Rendering> sides = GenerateChecked(Layout(Impo::kKindNup, true), "TwoUp.pdf");
    if (sides.empty())
        GTEST_SKIP() << "pdftoppm is not installed";
    for (const Expected& expected : {Expected{0, 1, kLeft, Corner::kLowerLeft}, Expected{0, 2, kRight, Corner::kNone},
                                     Expected{1, 3, kLeft, Corner::kNone}, Expected{1, 4, kRight, Corner::kNone}})
        ExpectPage(sides[static_cast<size_t>(expected.side)], expected);
}

// Quarter turns of every page: the positions become 280 wide and 180 high, and page 1's
// marker turns with it.
TEST_F(ImposedOutputTest, TurnedPagesShowTheirMarkerInTheTurnedCorner)
{
    const struct {
        int rotation;
        Corner marker;
    } cases[] = {{1, Corner::kUpperLeft}, {2, Corner::kUpperRight}, {3, Corner::kLowerRight}};
    for (const auto& turn : cases) {
        SCOPED_TRACE("rotation " + std::to_string(turn.rotation));
        PageGroup& group = m_job.GetSources().GetGroup(0);
        for (int i = 0; i < group.GetCount(); ++i)
            group.GetPage(i).SetRotation(turn.rotation);
        const std::string name = "Turned" + std::to_string(turn.rotation) + ".pdf";
        const std::vector<Rendering> sides = GenerateChecked(Layout(Impo::kKindNup, true), name);
        if (sides.empty())
            GTEST_SKIP() << "pdftoppm is not installed";
        const bool quarter = turn.rotation % 2 == 1;
        const double width = quarter ? kTrimHeight : kTrimWidth;
        const double height = quarter ? kTrimWidth : kTrimHeight;
        ExpectPage(sides[0], {0, 1, DRect(30, 30, width, height), turn.marker});
        ExpectPage(sides[0], {0, 2, DRect(70 + width, 30, width, height), Corner::kNone});
    }
}

// A booklet of four pages on one sheet, 1 x 2: page 4 and page 1 on the front, pages 2 and 3
// on the back. The back is the front's mirror: the page behind page 1 (on the front's right)
// is on the back's left.
TEST_F(ImposedOutputTest, TwoSidedBookletMirrorsItsBack)
{
    const std::vector<Rendering> sides = GenerateChecked(Layout(Impo::kKindBooklet, false), "Booklet.pdf");
    if (sides.empty())
        GTEST_SKIP() << "pdftoppm is not installed";
    for (const Expected& expected : {Expected{0, 4, kLeft, Corner::kNone}, Expected{0, 1, kRight, Corner::kLowerLeft},
                                     Expected{1, 2, kLeft, Corner::kNone}, Expected{1, 3, kRight, Corner::kNone}})
        ExpectPage(sides[static_cast<size_t>(expected.side)], expected);
}

// The result box names the file the host saved and "Show the PDF" shows it: the GUI is told
// the file, whole and absolute, before the generation's end.
TEST_F(ImposedOutputTest, TheGuiLearnsTheFileTheHostSaved)
{
    const auto output = Generate(Layout(Impo::kKindNup, true), "Saved.pdf");
    ASSERT_TRUE(std::filesystem::exists(output));
    EXPECT_EQ(m_events.Texts(kEventOutputShown),
              std::vector<wxString>{wxString::FromUTF8(std::filesystem::absolute(output).u8string())});
}

// The marks font goes through the host's font list: a face the host lacks gives the default
// face under the name the host lists; a face it has comes back as it is.
TEST_F(ImposedOutputTest, CheckedFontIsOneTheHostLists)
{
    HostBridge::SetBlockingWait(true);
    const wxArrayString& fonts = HostBridge::RequestFontList();
    HostBridge::SetBlockingWait(false);
    ASSERT_FALSE(fonts.empty());
    const wxFont missing = HostBridge::CreateCheckedFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                         wxFONTWEIGHT_NORMAL, "No Such Face On Any System");
    ASSERT_TRUE(missing.IsOk());
    EXPECT_NE(fonts.Index(missing.GetFaceName(), true), wxNOT_FOUND) << missing.GetFaceName();
    EXPECT_EQ(missing.GetPointSize(), 10);

    const wxString listed = missing.GetFaceName();
    const wxFont present = HostBridge::CreateCheckedFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                         wxFONTWEIGHT_BOLD, listed);
    ASSERT_TRUE(present.IsOk());
    EXPECT_EQ(present.GetFaceName(), listed);
    EXPECT_EQ(present.GetPointSize(), 12);
}

// A two-sided job with the info line switched on and every other marks setting as a new user
// has it: the line is in the PDF, in a font embedded as a subset.
TEST_F(ImposedOutputTest, DefaultInfoLineIsPrintedInAnEmbeddedFont)
{
    if (CommandOutput("command -v pdftotext").empty() || CommandOutput("command -v pdffonts").empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    // The host's font list beforehand, so that no drawing has to wait for it.
    HostBridge::SetBlockingWait(true);
    ASSERT_FALSE(HostBridge::RequestFontList().empty());
    HostBridge::SetBlockingWait(false);
    Impo& impo = Layout(Impo::kKindNup, false);
    impo.GetMarks().SetOption(3761, true);
    const auto output = Generate(impo, "InfoLine.pdf");
    EXPECT_EQ(m_events.Count(kEventHostError), 0);
    const std::string text = CommandOutput("pdftotext '" + output.string() + "' -");
    EXPECT_NE(text.find(LangText("DRAW/INFOSHEET").utf8_string() + "1"), std::string::npos) << text;
    const std::string fonts = CommandOutput("pdffonts '" + output.string() + "'");
    bool embeddedSubset = false;
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);)
        embeddedSubset = embeddedSubset || (line.find('+') == 6 && line.find("yes yes") != std::string::npos);
    EXPECT_TRUE(embeddedSubset) << fonts;
}

// The info line on paper in English, two-sided with the sides numbered apart: each side names
// its sheet number and side, then the page's colourants, each word apart from the next.
TEST_F(ImposedOutputTest, InfoLineReadsAsWordsOnEachSide)
{
    if (CommandOutput("command -v pdftotext").empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
    HostBridge::SetBlockingWait(true);
    ASSERT_FALSE(HostBridge::RequestFontList().empty());
    HostBridge::SetBlockingWait(false);
    Impo& impo = Layout(Impo::kKindNup, false);
    MarksSettings& marks = impo.GetMarks();
    marks.SetOption(3761, true);  // info line
    marks.SetOption(3737, true);  // sides numbered apart
    marks.SetOption(3779, false); // no date: the line stays the same
    const auto output = Generate(impo, "InfoLineWords.pdf");
    // Kept beside the window shots, to be read by hand.
    if (const char* kept = std::getenv("TROVANE_TEST_OUTPUT")) {
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(output, std::filesystem::path(kept) / "infoline-words.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const struct {
        int page;
        const char* words;
    } sides[] = {{1, "Sheet 1 front | Cyan Magenta Yellow Black"}, {2, "Sheet 2 back | Cyan Magenta Yellow Black"}};
    for (const auto& side : sides) {
        const std::string page = std::to_string(side.page);
        const std::string text =
            CommandOutput("pdftotext -f " + page + " -l " + page + " '" + output.string() + "' -");
        EXPECT_NE(text.find(side.words), std::string::npos) << "page " << side.page << ":\n" << text;
    }
}

} // namespace
