/*
 * Sets texts on the output pages and looks after the fonts they use. Runs gather in blocks, each
 * with one text object and one font, until AddPageTexts moves a finished page's blocks into its
 * content or ReleasePageTexts drops them. Fonts live longer, in engine vectors that share an
 * index: BlockFont adds to them, AddPageTexts marks a font as used, and EmbedUsedFonts embeds the
 * used ones and empties the cache. Embedding must therefore wait until the last page's texts are
 * added.
 */
#include <algorithm>

#include "foundation/langtext.h"
#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/markengine.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"

namespace {

// The longest face name the host's font records take, in bytes.
constexpr std::size_t kMaxFaceNameBytes = 199;

bool FitsFaceRecord(const wxString& faceName)
{
    return !faceName.empty() && faceName.utf8_string().size() <= kMaxFaceNameBytes;
}

// The document font of the face, made at its first use in the output document.
ContentFont BlockFont(const wxString& faceName)
{
    PdfEngine::EngineState& engine = PdfEngine::Engine();
    SystemFont systemFont;
    if (FitsFaceRecord(faceName))
        systemFont = PdfEngine::SystemFonts().FindSystemFont(SystemFontQuery{faceName, "Roman", "WinAnsiEncoding"}, 5);
    if (!systemFont) {
        PdfEngine::ReportHostError(LangText("MSG/FONTERROR"));
        return ContentFont();
    }
    // The cache is searched by system font, not by name, so two names that lead to the same font
    // share one document font.
    const auto cached = std::find(engine.systemFonts.begin(), engine.systemFonts.end(), systemFont);
    if (cached != engine.systemFonts.end())
        return engine.fonts[static_cast<std::size_t>(cached - engine.systemFonts.begin())];
    const std::uint32_t licence = PdfEngine::SystemFonts().AttributesOf(systemFont).licence;
    // Both licence bits must be set to keep the font out of the file; with just one of them it is
    // still embedded as a subset.
    const bool forbidden = (licence & (kFontLicenceNoEmbedding | kFontLicenceNoSubset)) ==
                           (kFontLicenceNoEmbedding | kFontLicenceNoSubset);
    const FontEmbedding mode = forbidden ? kFontNotEmbedded : kFontEmbedSubset;
    const ContentFont font = PdfEngine::Fonts().CreateFontFromSystemFont(systemFont, engine.outputDocument, mode);
    if (!font)
        return font;
    // The four vectors grow together, since an index found in one is used in the others. A font
    // that could not be made is not cached, so the next use tries again.
    engine.systemFonts.push_back(systemFont);
    engine.fonts.push_back(font);
    engine.fontEmbedModes.push_back(mode);
    engine.fontUsed.push_back(false);
    return font;
}

// The run's glyphs turn about the point: 1 runs upward, 2 upside down, 3 downward.
PdfMatrix StartMatrix(const DPoint& point, double size, LengthUnit unit, int orientation)
{
    static constexpr double kTurns[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};
    // Size 12 with orientation 1 gives 0, 12, -12, 0: the text's own x axis points up the page. An
    // orientation outside 0 to 3 is set upright.
    const double* r = kTurns[orientation >= 0 && orientation <= 3 ? orientation : 0];
    const double s = PointsToFixed(size) / 65536.0;
    return PdfMatrix{s * r[0], s * r[1], s * r[2], s * r[3], UnitToFixed(point.GetX(), unit) / 65536.0,
                     UnitToFixed(point.GetY(), unit) / 65536.0};
}

// The point is the corner of the text's box that reads first: the first run moves off it
// by the height (or, turned, the width) of its box.
void MoveFirstRun(TextObject object, int orientation)
{
    TextObjectServices& texts = PdfEngine::TextObjects();
    const PdfBox box = texts.TextRunBox(object, 0);
    PdfMatrix matrix = texts.TextRunMatrix(object, 0);
    switch (orientation) {
    // The box can be measured only once the run is in place, hence the move afterwards. With top
    // at 710 and bottom at 698 the upright run moves by -12, down from the point by its height.
    case 0: matrix.v += box.bottom - box.top; break;
    case 1:
    case 3: matrix.h += box.right - box.left; break;
    case 2: matrix.v += box.top - box.bottom; break;
    default: return;
    }
    texts.SetTextRunMatrix(object, 0, matrix);
}

void AddRun(const wxString& text, const DPoint& point, ContentFont font, double size, const CmykColour& colour,
            LengthUnit unit, int orientation)
{
    PdfEngine::EngineState& engine = PdfEngine::Engine();
    GraphicState state;
    if (!PdfEngine::GetColourSpace(0, colour, colour, state))
        return;
    TextObjectServices& texts = PdfEngine::TextObjects();
    // This is a reference into the engine state: a new object is stored there at once, so
    // ReleasePageTexts can still release it if adding the run fails.
    TextObject& object = engine.textElements.back();
    // A block whose object holds no run (a failure left it so) starts again at the point.
    const bool startsBlock = !object || texts.TextRunCount(object) == 0;
    PdfMatrix matrix;
    if (startsBlock) {
        matrix = StartMatrix(point, size, unit, orientation);
        if (!object)
            object = texts.NewTextObject();
    } else {
        // A later run starts where the last one ends, h 100 plus an advance of 30 being 130, and
        // takes over its matrix. Its own point, size, unit and orientation have no effect.
        const int last = texts.TextRunCount(object) - 1;
        const PdfPoint advance = texts.TextRunAdvance(object, last);
        matrix = texts.TextRunMatrix(object, last);
        matrix.h += advance.x;
        matrix.v += advance.y;
    }
    texts.AddTextRun(object, text, font, state, matrix);
    if (startsBlock)
        MoveFirstRun(object, orientation);
}

} // namespace

namespace PdfEngine {

void AddTextRun(const wxString& text, const DPoint& point, const wxString& faceName, double size,
                const CmykColour& colour, LengthUnit unit, int orientation)
{
    EngineState& engine = Engine();
    if (text.empty() || engine.textElements.empty())
        return;
    // The first run that gets a font sets it for the whole block; the face names of later runs are
    // ignored. After a failed lookup the slot stays empty and the next run tries its own face.
    if (!engine.textFonts.back()) {
        ContentFont font;
        Framed([&] { font = BlockFont(faceName); });
        if (!font)
            return;
        engine.textFonts.back() = font;
    }
    const ContentFont font = engine.textFonts.back();
    Framed([&] { AddRun(text, point, font, size, colour, unit, orientation); });
}

void ListSystemFonts(PdfRequest* request)
{
    if (!request || !request->fontNames) {
        AnswerWaitingRequest(request, false);
        return;
    }
    wxArrayString& names = *request->fontNames;
    names.Clear();
    Framed([&] {
        for (const wxString& name : SystemFonts().SystemFontFaceNames())
            names.Add(name);
    });
    // The index advances only past a kept name, because RemoveAt moves the next one into its
    // place.
    for (std::size_t i = 0; i < names.size();) {
        bool found = false;
        if (FitsFaceRecord(names[i]))
            Framed([&] { found = bool(SystemFonts().FindSystemFont(SystemFontQuery{names[i], "", "WinAnsiEncoding"}, 1)); });
        if (found)
            ++i;
        else
            names.RemoveAt(i);
    }
    AnswerWaitingRequest(request, true);
}

void AddPageTexts()
{
    EngineState& engine = Engine();
    for (std::size_t i = 0; i < engine.textElements.size(); ++i) {
        const TextObject object = engine.textElements[i];
        if (!object)
            continue;
        Content().AddTextElement(engine.pageContent, object);
        // The entry is cleared before the release, so that ReleasePageTexts cannot release the
        // same object again.
        engine.textElements[i] = TextObject();
        Framed([&] { TextObjects().ReleaseTextObject(object); });
        const ContentFont font = engine.textFonts[i];
        const auto used = std::find(engine.fonts.begin(), engine.fonts.end(), font);
        if (font && used != engine.fonts.end())
            engine.fontUsed[static_cast<std::size_t>(used - engine.fonts.begin())] = true;
    }
    engine.textElements.clear();
    engine.textFonts.clear();
}

void ReleasePageTexts()
{
    EngineState& engine = Engine();
    std::vector<TextObject> objects;
    objects.swap(engine.textElements);
    engine.textFonts.clear();
    for (const TextObject object : objects) {
        if (object)
            Framed([&] { TextObjects().ReleaseTextObject(object); });
    }
}

void EmbedUsedFonts()
{
    EngineState& engine = Engine();
    for (std::size_t i = 0; i < engine.fonts.size(); ++i) {
        const FontEmbedding mode = engine.fontEmbedModes[i];
        if (engine.fontUsed[i] && mode != kFontNotEmbedded)
            Framed([&] { Fonts().EmbedFont(engine.fonts[i], mode == kFontEmbedSubset); });
    }
    // Embedding needs the font handles, so they are released only now.
    ReleaseFonts();
}

void ReleaseFonts()
{
    EngineState& engine = Engine();
    std::vector<ContentFont> fonts;
    // Taking the handles out first leaves the engine with an empty cache before the first release
    // runs.
    fonts.swap(engine.fonts);
    engine.systemFonts.clear();
    engine.fontEmbedModes.clear();
    engine.fontUsed.clear();
    for (const ContentFont font : fonts)
        Framed([&] { Fonts().ReleaseFont(font); });
}

} // namespace PdfEngine
