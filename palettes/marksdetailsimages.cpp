#include "palettes/marksdetailsimages.h"

#include <cmath>

#include "widgets/imagelookup.h"

namespace {

constexpr int kMarkSide = 20;
constexpr int kMarkIconSide = 12;
// Drawn on this colour, which becomes transparent.
const wxColour kMarkIconMask(255, 0, 255);
const wxColour kMarkInk(0, 0, 0);
const wxColour kMarkPaper(255, 255, 255);

// Pixel by pixel, so that no smoothing blends the picture into the transparent colour.
class PixelCanvas {
public:
    explicit PixelCanvas(int width, int height) : m_image(width, height)
    {
        m_image.SetRGB(wxRect(0, 0, width, height), kMarkIconMask.Red(), kMarkIconMask.Green(), kMarkIconMask.Blue());
        m_image.SetMaskColour(kMarkIconMask.Red(), kMarkIconMask.Green(), kMarkIconMask.Blue());
    }

    void Set(int x, int y, const wxColour& colour)
    {
        if (x >= 0 && y >= 0 && x < m_image.GetWidth() && y < m_image.GetHeight())
            m_image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    }

    void FillRect(int x, int y, int width, int height, const wxColour& colour)
    {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column)
                Set(column, row, colour);
        }
    }

    // Every pixel whose centre lies within the distance band [inner, outer] from the centre.
    void Ring(double centre, double inner, double outer, const wxColour& colour)
    {
        for (int y = 0; y < m_image.GetHeight(); ++y) {
            for (int x = 0; x < m_image.GetWidth(); ++x) {
                const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                if (d >= inner && d <= outer)
                    Set(x, y, colour);
            }
        }
    }

    wxImage Finish() { return m_image; }

private:
    wxImage m_image;
};

// The cross through the whole mark, as the sheet draws it.
void DrawCross(PixelCanvas& canvas, int from, int length, const wxColour& colour)
{
    const int middle = kMarkSide / 2 - 1;
    canvas.FillRect(from, middle, length, 2, colour);
    canvas.FillRect(middle, from, 2, length, colour);
}

// A cross in a circle.
wxImage DrawMark1()
{
    PixelCanvas canvas(kMarkSide, kMarkSide);
    DrawCross(canvas, 0, kMarkSide, kMarkInk);
    canvas.Ring(kMarkSide / 2.0, 0.3 * kMarkSide - 1.0, 0.3 * kMarkSide + 0.5, kMarkInk);
    return canvas.Finish();
}

// A disc with a knocked-out cross, in a ring.
wxImage DrawMark2()
{
    PixelCanvas canvas(kMarkSide, kMarkSide);
    DrawCross(canvas, 0, kMarkSide, kMarkInk);
    canvas.Ring(kMarkSide / 2.0, 0.0, 0.3 * kMarkSide, kMarkInk);
    DrawCross(canvas, kMarkSide / 5, kMarkSide * 3 / 5, kMarkPaper);
    canvas.Ring(kMarkSide / 2.0, 0.43 * kMarkSide - 1.0, 0.43 * kMarkSide + 0.5, kMarkInk);
    return canvas.Finish();
}

// The cross alone.
wxImage DrawMark3()
{
    PixelCanvas canvas(kMarkSide, kMarkSide);
    DrawCross(canvas, 0, kMarkSide, kMarkInk);
    return canvas.Finish();
}

// The built-in strip: yellow, magenta, cyan and black cells in turn, framed.
wxImage DrawStandardStrip()
{
    constexpr int kCell = 10;
    constexpr int kCells = 6;
    const wxColour cells[] = {wxColour(255, 255, 0), wxColour(255, 0, 255), wxColour(0, 255, 255), kMarkInk};
    wxImage image(kCell * kCells, kCell);
    for (int i = 0; i < kCells; ++i) {
        const wxColour& c = cells[i % 4];
        image.SetRGB(wxRect(i * kCell, 0, kCell, kCell), c.Red(), c.Green(), c.Blue());
    }
    return image;
}

// A white i on a blue disc.
wxImage DrawInfo()
{
    PixelCanvas canvas(kMarkIconSide, kMarkIconSide);
    canvas.Ring(kMarkIconSide / 2.0, 0.0, kMarkIconSide / 2.0, wxColour(30, 90, 200));
    canvas.FillRect(5, 2, 2, 2, kMarkPaper);
    canvas.FillRect(5, 5, 2, 5, kMarkPaper);
    return canvas.Finish();
}

// An exclamation mark on a yellow triangle.
wxImage DrawWarning()
{
    PixelCanvas canvas(kMarkIconSide, kMarkIconSide);
    const wxColour yellow(250, 200, 0);
    for (int y = 0; y < kMarkIconSide; ++y) {
        // The triangle widens by a pixel each side per row, from the apex down.
        const int half = (y + 1) / 2;
        canvas.FillRect(kMarkIconSide / 2 - 1 - half, y, 2 + 2 * half, 1, yellow);
    }
    canvas.FillRect(5, 3, 2, 5, kMarkInk);
    canvas.FillRect(5, 9, 2, 2, kMarkInk);
    return canvas.Finish();
}

// A white bar on a red disc.
wxImage DrawError()
{
    PixelCanvas canvas(kMarkIconSide, kMarkIconSide);
    canvas.Ring(kMarkIconSide / 2.0, 0.0, kMarkIconSide / 2.0, wxColour(210, 30, 30));
    canvas.FillRect(2, 5, 8, 2, kMarkPaper);
    return canvas.Finish();
}

const NamedImage kMarksDetailsImages[] = {
    {"IDB_MARK1", DrawMark1}, {"IDB_MARK2", DrawMark2},       {"IDB_MARK3", DrawMark3},
    {"IDB_LISTA1", DrawStandardStrip}, {"INFO", DrawInfo}, {"WARNING", DrawWarning},
    {"ERROR", DrawError},
};

} // namespace

void AddMarksDetailsImages()
{
    AddImageTable(kMarksDetailsImages);
}
