#include "palettes/marksdetailsimages.h"

#include <gtest/gtest.h>

#include "widgets/imagelookup.h"

namespace {

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool IsClear(const wxImage& image, int x, int y)
{
    return image.HasMask() && At(image, x, y) == wxColour(image.GetMaskRed(), image.GetMaskGreen(),
                                                          image.GetMaskBlue());
}

struct ImageCase {
    const char* name;
    wxSize size;
    wxPoint probe;
    wxColour colour;
};

// Each image at its size, found in any letter case, with the colour of its picture where the
// description puts it and the corner left clear (the strip has no clear corner).
TEST(MarksDetailsImagesTest, EveryImageIsDrawnAtItsSize)
{
    AddMarksDetailsImages();
    AddMarksDetailsImages();
    const ImageCase cases[] = {
        {"IDB_MARK1", {20, 20}, {9, 2}, *wxBLACK},            // the cross
        {"IDB_MARK2", {20, 20}, {9, 6}, *wxWHITE},            // the knocked-out cross in the disc
        {"IDB_MARK3", {20, 20}, {9, 18}, *wxBLACK},
        {"INFO", {12, 12}, {5, 6}, *wxWHITE},                 // the i
        {"WARNING", {12, 12}, {5, 4}, *wxBLACK},              // the exclamation mark
        {"ERROR", {12, 12}, {3, 5}, *wxWHITE},                // the bar
    };
    for (const ImageCase& c : cases) {
        const wxImage image = LookupImage(wxString(c.name).Lower());
        ASSERT_TRUE(image.IsOk()) << c.name;
        EXPECT_EQ(image.GetSize(), c.size) << c.name;
        EXPECT_EQ(At(image, c.probe.x, c.probe.y), c.colour) << c.name;
        EXPECT_TRUE(IsClear(image, 0, 0)) << c.name;
    }
}

// The three styles differ where the engine draws them differently: the ring of style 1, the
// full disc of style 2, nothing off the cross for style 3.
TEST(MarksDetailsImagesTest, TheThreeStylesDiffer)
{
    AddMarksDetailsImages();
    const wxImage one = LookupImage("IDB_MARK1");
    const wxImage two = LookupImage("IDB_MARK2");
    const wxImage three = LookupImage("IDB_MARK3");
    // On the circle of radius 6 around the centre, off the cross.
    EXPECT_EQ(At(one, 14, 14), *wxBLACK);
    EXPECT_TRUE(IsClear(one, 12, 12));
    EXPECT_EQ(At(two, 12, 12), *wxBLACK);
    EXPECT_TRUE(IsClear(three, 14, 14));
    EXPECT_TRUE(IsClear(three, 12, 12));
}

TEST(MarksDetailsImagesTest, TheStandardStripRepeatsItsFourInks)
{
    AddMarksDetailsImages();
    const wxImage strip = LookupImage("IDB_LISTA1");
    ASSERT_TRUE(strip.IsOk());
    EXPECT_EQ(strip.GetSize(), wxSize(60, 10));
    const wxColour inks[] = {wxColour(255, 255, 0), wxColour(255, 0, 255), wxColour(0, 255, 255), *wxBLACK};
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(At(strip, cell * 10 + 5, 5), inks[cell % 4]) << cell;
}

// The tab icons by their discs and triangle.
TEST(MarksDetailsImagesTest, TheCheckIconsHaveTheirColours)
{
    AddMarksDetailsImages();
    EXPECT_EQ(At(LookupImage("INFO"), 2, 6), wxColour(30, 90, 200));
    EXPECT_EQ(At(LookupImage("WARNING"), 2, 10), wxColour(250, 200, 0));
    EXPECT_TRUE(IsClear(LookupImage("WARNING"), 1, 1));
    EXPECT_EQ(At(LookupImage("ERROR"), 6, 2), wxColour(210, 30, 30));
}

} // namespace
