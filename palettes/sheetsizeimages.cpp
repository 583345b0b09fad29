/*
 * Draws the pictures of the orientation and edit buttons pixel by pixel, each in a normal and a
 * pressed form, and adds them to the image lookup by name. DrawSheet takes its background from
 * Ground and puts a sheet on it; DrawEdit draws a pencil over that sheet. The small functions
 * without arguments fix size and state so that the table can name them.
 */
#include "palettes/sheetsizeimages.h"

#include <cstring>

#include "widgets/imagelookup.h"
#include "widgets/imagepixels.h"

namespace {

const wxColour kOutline(60, 60, 60);
const wxColour kPaper(255, 255, 255);
// The pressed pictures show the chosen button sunk, on a darker ground.
const wxColour kPressedGround(170, 190, 220);
const wxColour kPencil(40, 90, 170);
const wxColour kPencilTip(200, 150, 60);

wxImage Ground(bool pressed)
{
    wxImage image = TransparentImage(kSheetSizeButtonSide, kSheetSizeButtonSide);
    if (!pressed)
        return image;
    image.SetRGB(wxRect(0, 0, kSheetSizeButtonSide, kSheetSizeButtonSide), kPressedGround.Red(),
                 kPressedGround.Green(), kPressedGround.Blue());
    // SetRGB leaves the alpha channel alone, so the fill would stay transparent without this.
    // There is one alpha byte per pixel, 19 x 19 = 361 in all.
    std::memset(image.GetAlpha(), 255, static_cast<std::size_t>(kSheetSizeButtonSide) * kSheetSizeButtonSide);
    return image;
}

void Put(wxImage& image, int x, int y, const wxColour& colour)
{
    PutOpaquePixel(image, x, y, colour);
}

// A sheet with its top right corner folded, centred in the picture.
wxImage DrawSheet(int width, int height, bool pressed)
{
    wxImage image = Ground(pressed);
    // For an 11 x 15 sheet left is 4 and top is 2, so it covers columns 4 to 14 and rows 2 to 16.
    const int left = (kSheetSizeButtonSide - width) / 2;
    const int top = (kSheetSizeButtonSide - height) / 2;
    const int fold = 4;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const int fromRight = left + width - 1 - x;
            const int fromTop = y - top;
            // The two distances add up to the same sum along a diagonal. Sums 0 to 2 are the six
            // pixels cut off the corner; sum 3 is the fold line, drawn as an edge below.
            if (fromRight + fromTop < fold - 1)
                continue;
            const bool edge = x == left || y == top + height - 1 || x == left + width - 1 || y == top
                              || fromRight + fromTop == fold - 1;
            Put(image, x, y, edge ? kOutline : kPaper);
        }
    }
    return image;
}

// A sheet with a pencil across it.
wxImage DrawEdit(bool pressed)
{
    wxImage image = DrawSheet(11, 15, pressed);
    for (int i = 0; i < 10; ++i) {
        // The pencil runs from (6, 15) up to (15, 6) and is two pixels wide. It reaches column 16,
        // past the sheet's edge at 14 but still inside the picture; the first two steps are its
        // tip.
        const int x = 6 + i;
        const int y = 15 - i;
        Put(image, x, y, i < 2 ? kPencilTip : kPencil);
        Put(image, x + 1, y, i < 2 ? kPencilTip : kPencil);
    }
    return image;
}

wxImage Portrait() { return DrawSheet(11, 15, false); }
wxImage PortraitPressed() { return DrawSheet(11, 15, true); }
wxImage Landscape() { return DrawSheet(15, 11, false); }
wxImage LandscapePressed() { return DrawSheet(15, 11, true); }
wxImage Edit() { return DrawEdit(false); }
wxImage EditPressed() { return DrawEdit(true); }

// The names must match those the sheet-size panel looks up; a D at the end marks the pressed
// picture.
const NamedImage kSheetSizeImages[] = {
    {"IDB_PORTRAIT", Portrait},   {"IDB_PORTRAITD", PortraitPressed}, {"IDB_LANDSCAPE", Landscape},
    {"IDB_LANDSCAPED", LandscapePressed}, {"IDB_EDITPAGE", Edit},     {"IDB_EDITPAGED", EditPressed},
};

} // namespace

void AddSheetSizeImages()
{
    AddImageTable(kSheetSizeImages);
}
