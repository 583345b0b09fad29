#include "platform/pdfhost/popplerdocument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <Catalog.h>
#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include "platform/pdfhost/popplerfilestream.h"
#include "platform/pdfhost/popplerimagecounter.h"

namespace {

constexpr int kFullTurn = 360;
constexpr int kMostImageWalks = 3;
constexpr char kTooDamaged[] = "The PDF document is too damaged to be drawn.";

// Poppler repairs a damaged file as it reads it. Some damage sends the repair round the same
// objects without end (a stream whose length names an object whose length names the first
// again), reporting the same fault at the same place every time round; a real file reports a
// place a few times at most. This many reports of one fault in one call of ours end the call.
constexpr std::uint32_t kMostRepeatedReports = 10000;
// Reports are counted by a hash of the place and the words: two faults sharing a slot only
// end a call sooner, after as many reports between them.
constexpr std::size_t kReportSlots = 4096;

// Counts poppler's reports during one call of ours into a document read from a file, calls
// within it counting with it; a copy the host wrote has sound tables and lengths, which poppler
// does not repair. When one fault comes round too often the file runs dry: every
// read poppler makes from then on finds its end, so the repair and the call end on their own.
// Poppler is not left by a throw, which would leak what its parsers hold.
class RepairWatch {
public:
    explicit RepairWatch(PopplerFileStream* file) : m_file(file), m_armed(s_current == nullptr)
    {
        if (m_armed)
            s_current = this;
    }
    ~RepairWatch()
    {
        if (m_armed)
            s_current = nullptr;
    }
    RepairWatch(const RepairWatch&) = delete;
    RepairWatch& operator=(const RepairWatch&) = delete;

    static void Report(ErrorCategory, Goffset place, const char* words)
    {
        if (s_current)
            s_current->Count(place, words ? words : "");
    }

private:
    void Count(Goffset place, std::string_view words)
    {
        if (!m_file)
            return;
        const std::size_t slot =
            (std::hash<std::string_view>()(words) ^ std::hash<Goffset>()(place) * 31) % kReportSlots;
        if (++m_counts[slot] >= kMostRepeatedReports)
            m_file->RunDry();
    }

    static thread_local RepairWatch* s_current;
    PopplerFileStream* m_file;
    bool m_armed;
    std::array<std::uint32_t, kReportSlots> m_counts{};
};

thread_local RepairWatch* RepairWatch::s_current = nullptr;

// Poppler's settings, made by whoever draws first; the C++ interface that tests read text
// with drops them when its last document goes, so they are looked for before every use. It
// sets its own reporter too, so ours is set again each time.
void EnsurePopplerSettings()
{
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(&RepairWatch::Report);
}

// Poppler clips a page to its crop box; ours draw the whole media box. The page belongs to
// our own document, which nothing else reads.
void ClipToMediaBox(Page& page)
{
    *const_cast<PDFRectangle*>(page.getCropBox()) = *page.getMediaBox();
}

} // namespace

struct PopplerDocument::Parts {
    std::unique_ptr<PDFDoc> pdf;
    PopplerFileStream* file = nullptr; // the document's own, when it reads a file
    std::unique_ptr<SplashOutputDev> renderer;
    std::map<int, double> imagePixels; // by page index
    int rebuilds = 0;                  // of the cross-reference table, by poppler's repair

    // The call into poppler, watched while it reads a file. A file that ran dry is not read
    // again: poppler has read it otherwise than it is and may have kept what it read.
    template <typename Call>
    auto Watched(Call call) -> decltype(call())
    {
        if (file && file->IsDry())
            throw std::runtime_error(kTooDamaged);
        EnsurePopplerSettings();
        const RepairWatch watch(file);
        auto result = call();
        if (file && file->IsDry())
            throw std::runtime_error(kTooDamaged);
        return result;
    }

    // Once a damaged file's table is rebuilt the same references may name other objects, so
    // the counts taken before no longer tell what the drawing reads.
    std::function<void()> RebuildWatch()
    {
        return [this] {
            ++rebuilds;
            imagePixels.clear();
        };
    }
};

PopplerDocument::PopplerDocument(const std::string& data) : m_parts(std::make_unique<Parts>())
{
    EnsurePopplerSettings();
    m_parts->pdf = std::make_unique<PDFDoc>(
        new MemStream(data.data(), 0, static_cast<Goffset>(data.size()), Object(objNull)), std::nullopt, std::nullopt,
        nullptr, m_parts->RebuildWatch());
    Start();
}

PopplerDocument::PopplerDocument(int descriptor) : m_parts(std::make_unique<Parts>())
{
    EnsurePopplerSettings();
    PopplerFileStream* file = PopplerFileStream::WholeFile(descriptor);
    m_parts->file = file;
    m_parts->pdf = m_parts->Watched([&] {
        return std::make_unique<PDFDoc>(file, std::nullopt, std::nullopt, nullptr, m_parts->RebuildWatch());
    });
    Start();
}

void PopplerDocument::Start()
{
    if (!m_parts->pdf->isOk())
        throw std::runtime_error("The PDF document cannot be drawn.");
    // As pdftoppm draws: anti-aliased shapes and text, no hinting, on white.
    SplashColor paper{255, 255, 255, 255};
    m_parts->renderer = std::make_unique<SplashOutputDev>(splashModeRGB8, 4, false, paper);
    m_parts->renderer->setFontAntialias(true);
    m_parts->renderer->setVectorAntialias(true);
    m_parts->renderer->setFreeTypeHinting(false, false);
    m_parts->renderer->startDoc(m_parts->pdf.get());
}

PopplerDocument::~PopplerDocument() = default;

int PopplerDocument::PageCount() const
{
    return m_parts->Watched([&] { return m_parts->pdf->getNumPages(); });
}

int PopplerDocument::FileDescriptor() const
{
    return m_parts->file ? m_parts->file->Descriptor() : -1;
}

bool PopplerDocument::IsPageObject(int pageIndex, int number, int generation) const
{
    try {
        return m_parts->Watched([&] {
            if (pageIndex < 0 || pageIndex >= PageCount())
                return false;
            const Ref* ref = m_parts->pdf->getCatalog()->getPageRef(pageIndex + 1);
            return ref && ref->num == number && ref->gen == generation;
        });
    } catch (const std::runtime_error&) {
        return false;
    }
}

PopplerDocument::Slice PopplerDocument::Draw(int pageIndex, double resolution, int rotation, int x, int y, int width,
                                             int height)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw std::out_of_range("The page to draw is not in the document.");
    return m_parts->Watched([&] { return DrawSlice(pageIndex, resolution, rotation, x, y, width, height); });
}

PopplerDocument::Slice PopplerDocument::DrawSlice(int pageIndex, double resolution, int rotation, int x, int y,
                                                  int width, int height)
{
    Page* page = m_parts->pdf->getPage(pageIndex + 1);
    if (!page)
        throw std::runtime_error("A page of the PDF document cannot be read.");
    ClipToMediaBox(*page);
    // Poppler adds its own reading of the page's rotation to the one it is given.
    const int turn = ((rotation - page->getRotate()) % kFullTurn + kFullTurn) % kFullTurn;
    m_parts->pdf->displayPageSlice(m_parts->renderer.get(), pageIndex + 1, resolution, resolution, turn, true, true,
                                   false, x, y, width, height);
    SplashBitmap* bitmap = m_parts->renderer->getBitmap();
    if (!bitmap || bitmap->getMode() != splashModeRGB8)
        throw std::runtime_error("A page of the PDF document cannot be drawn.");
    return Slice{bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize()};
}

double PopplerDocument::ImagePixels(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw std::out_of_range("The page to draw is not in the document.");
    const auto found = m_parts->imagePixels.find(pageIndex);
    if (found != m_parts->imagePixels.end())
        return found->second;
    const double pixels = m_parts->Watched([&] { return WalkForImages(pageIndex); });
    m_parts->imagePixels.emplace(pageIndex, pixels);
    return pixels;
}

double PopplerDocument::WalkForImages(int pageIndex)
{
    // The walk itself may make poppler rebuild the table, after which the page's references
    // may name other objects: the drawing reads those, so the page is walked again until a
    // walk leaves the table as it found it. A file still rebuilt after the last walk keeps
    // the largest count any walk saw.
    double pixels = 0;
    for (int walk = 0; walk < kMostImageWalks; ++walk) {
        const int rebuilds = m_parts->rebuilds;
        pixels = std::max(pixels, PopplerPageImagePixels(*m_parts->pdf, pageIndex + 1));
        if (m_parts->rebuilds == rebuilds)
            break;
    }
    return pixels;
}
