#include "platform/pdfhost/popplerimagecounter.h"

#include <set>
#include <utility>

#include <Gfx.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>

namespace {

constexpr double kPointsPerInch = 72.0;

// Walks a page as the renderer does and adds up the images instead of drawing them. Inline
// image data is left to the walk, which skips it to its end marker unread.
class ImageCounter : public OutputDev {
public:
    double Pixels() const { return m_pixels; }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return true; }
    // A tile's contents are walked once, as the renderer draws a tile once; shadings hold no
    // images and are passed over.
    bool useTilingPatternFill() override { return true; }
    bool useShadedFills(int) override { return true; }

    // The walk keeps a pattern from drawing itself.
    bool tilingPatternFill(GfxState*, Gfx* gfx, Catalog*, GfxTilingPattern* pattern, const double* matrix, int, int,
                           int, int, double, double) override
    {
        gfx->drawForm(pattern->getContentStream(), pattern->getResDict(), matrix, pattern->getBBox());
        return true;
    }
    bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
    bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
    bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
    bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
    bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }

    // The renderer keeps each glyph of a Type 3 font once drawn: its images count once.
    bool beginType3Char(GfxState* state, double, double, double, double, CharCode code, const Unicode*, int) override
    {
        const std::shared_ptr<GfxFont>& font = state->getFont();
        if (!font)
            return true;
        const Ref* id = font->getID();
        return !m_glyphs.insert({{id->num, id->gen}, code}).second;
    }

    void drawImageMask(GfxState*, Object*, Stream*, int width, int height, bool, bool, bool) override
    {
        Add(width, height);
    }
    void drawImage(GfxState*, Object*, Stream*, int width, int height, GfxImageColorMap*, bool, const int*,
                   bool) override
    {
        Add(width, height);
    }
    void drawMaskedImage(GfxState*, Object*, Stream*, int width, int height, GfxImageColorMap*, bool, Stream*,
                         int maskWidth, int maskHeight, bool, bool) override
    {
        Add(width, height);
        Add(maskWidth, maskHeight);
    }
    void drawSoftMaskedImage(GfxState*, Object*, Stream*, int width, int height, GfxImageColorMap*, bool, Stream*,
                             int maskWidth, int maskHeight, GfxImageColorMap*, bool) override
    {
        Add(width, height);
        Add(maskWidth, maskHeight);
    }

private:
    void Add(int width, int height)
    {
        if (width > 0 && height > 0)
            m_pixels += static_cast<double>(width) * height;
    }

    double m_pixels = 0;
    std::set<std::pair<std::pair<int, int>, CharCode>> m_glyphs;
};

} // namespace

double PopplerPageImagePixels(PDFDoc& pdf, int pageNumber)
{
    ImageCounter counter;
    // As the renderer walks it: the media box, annotations shown on a screen.
    pdf.displayPage(&counter, pageNumber, kPointsPerInch, kPointsPerInch, 0, true, false, false);
    return counter.Pixels();
}
