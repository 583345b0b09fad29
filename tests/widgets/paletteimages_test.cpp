#include "widgets/paletteimages.h"

#include <gtest/gtest.h>

#include "widgets/imagelookup.h"

namespace {

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

struct GlyphCase {
    const char* name;
    wxPoint ink; // a pixel of the glyph
};

// Every caption image is 12 x 12 on the caption face, its glyph in ink, the pressed one darker
// and moved by a pixel; the names are found without regard to case.
TEST(PaletteImagesTest, CaptionButtonsAreDrawnAtTheirSizeWithTheirGlyphs)
{
    const GlyphCase cases[] = {{"IDB_MINIM", {5, 8}},   {"IDB_MAXIM", {2, 5}},  {"IDB_CLOSE", {6, 6}},
                               {"IDB_MENU", {6, 5}},    {"IDB_EXPAND", {6, 3}}, {"IDB_INVEXPD", {6, 4}}};
    const wxColour face(236, 233, 216);
    for (const GlyphCase& c : cases) {
        const wxImage normal = LookupImage(c.name);
        const wxImage pressed = LookupImage(wxString(c.name) + "D");
        ASSERT_TRUE(normal.IsOk()) << c.name;
        ASSERT_TRUE(pressed.IsOk()) << c.name;
        EXPECT_EQ(normal.GetSize(), wxSize(12, 12)) << c.name;
        EXPECT_EQ(pressed.GetSize(), wxSize(12, 12)) << c.name;
        EXPECT_EQ(At(normal, 0, 0), face) << c.name;
        // Diagonal strokes are smoothed: ink is dark, not exactly the ink colour.
        EXPECT_LT(At(normal, c.ink.x, c.ink.y).Red(), 150) << c.name;
        EXPECT_LT(At(pressed, c.ink.x + 1, c.ink.y + 1).Red(), 150) << c.name;
        EXPECT_NE(At(pressed, 0, 0), face) << c.name;
        EXPECT_TRUE(LookupImage(wxString(c.name).Lower()).IsOk()) << c.name;
    }
    const wxImage disabled = LookupImage("IDB_INVEXPDIS");
    ASSERT_TRUE(disabled.IsOk());
    EXPECT_EQ(disabled.GetSize(), wxSize(12, 12));
    EXPECT_EQ(At(disabled, 6, 4), wxColour(160, 160, 160));
}

} // namespace
