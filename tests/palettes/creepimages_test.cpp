/*
 * Registers the images with AddCreepImages, then fetches them by name and probes single pixels,
 * since there are no reference pictures to compare with. The button pictures must differ from
 * their pressed forms and from one another, and the two shift pictures must have their arrow heads
 * in the right place. Registration has to come before the first lookup in each test.
 */
#include "palettes/creepimages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "widgets/imagelookup.h"

namespace {

// Counts visible pixels with red and green both below 60. Blue is not looked at, so a pixel of 0,
// 0, 200 counts as dark too.
int CountDark(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // A pixel in the mask colour is transparent and must not count, even when that colour
            // is itself dark.
            const bool clear = image.HasMask() && image.GetRed(x, y) == image.GetMaskRed()
                               && image.GetGreen(x, y) == image.GetMaskGreen()
                               && image.GetBlue(x, y) == image.GetMaskBlue();
            count += !clear && image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 ? 1 : 0;
        }
    }
    return count;
}

TEST(CreepImagesTest, DirectionButtonsAndTheirPressedLook)
{
    AddCreepImages();
    // The repeated call makes the checks below cover images that were registered twice.
    AddCreepImages();
    for (const char* stem : {"IDB_POSNONE", "IDB_POSLEFT", "IDB_POSRIGHT", "IDB_POSUP", "IDB_POSDOWN"}) {
        const wxImage plain = LookupImage(stem);
        const wxImage pressed = LookupImage(wxString(stem) + "D");
        ASSERT_TRUE(plain.IsOk()) << stem;
        ASSERT_TRUE(pressed.IsOk()) << stem;
        EXPECT_EQ(plain.GetSize(), wxSize(16, 16)) << stem;
        EXPECT_EQ(pressed.GetSize(), wxSize(16, 16)) << stem;
        // The face of the pressed one is darker.
        EXPECT_LT(pressed.GetRed(1, 14), plain.GetRed(1, 14)) << stem;
        // The arrow (or dot) is blue inside the white page.
        int blue = 0;
        // Columns and rows 3 to 12, the inner 10 by 10 pixels. White has high red, so the limit on
        // red keeps the page itself out of the count.
        for (int y = 3; y < 13; ++y) {
            for (int x = 3; x < 13; ++x)
                blue += plain.GetBlue(x, y) > 150 && plain.GetRed(x, y) < 50 ? 1 : 0;
        }
        EXPECT_GT(blue, 0) << stem;
    }
    // The arrows point their own ways: no two stems draw the same picture.
    const char* stems[] = {"IDB_POSNONE", "idb_posleft", "IDB_POSRIGHT", "IDB_POSUP", "IDB_POSDOWN"};
    for (const char* a : stems) {
        for (const char* b : stems) {
            // Comparing pointers is enough, because both loops read the same array: they are equal
            // just when both stand on the same element.
            if (a == b)
                continue;
            const wxImage first = LookupImage(a);
            const wxImage second = LookupImage(b);
            // 16 * 16 * 3 is 768 bytes, three colour bytes per pixel. The length holds only for
            // the 16 by 16 size expected above.
            EXPECT_NE(std::memcmp(first.GetData(), second.GetData(), 16 * 16 * 3), 0) << a << " " << b;
        }
    }
}

TEST(CreepImagesTest, ThePicturesOfTheShiftDirections)
{
    AddCreepImages();
    const wxImage outward = LookupImage("PROM_OD");
    const wxImage inward = LookupImage("PROM_K");
    ASSERT_TRUE(outward.IsOk());
    ASSERT_TRUE(inward.IsOk());
    EXPECT_EQ(outward.GetSize(), wxSize(29, 36));
    EXPECT_EQ(inward.GetSize(), wxSize(33, 35));
    EXPECT_TRUE(outward.HasMask());
    // Black arrow heads: outward at the right end, inward towards the left.
    EXPECT_LT(outward.GetRed(27, 4), 40);
    // Column 10 of 33 lies in the left half, while the outward head was probed at column 27 of 29,
    // next to the right edge.
    EXPECT_LT(inward.GetRed(10, 2), 40);
    // A loose lower bound with whole-number division: 41 dark pixels outward give 20, so inward
    // needs at least 21. An inward picture with no dark pixels fails in every case.
    EXPECT_GT(CountDark(inward), CountDark(outward) / 2);
}

} // namespace
