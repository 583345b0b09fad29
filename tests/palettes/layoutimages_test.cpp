/*
 * Looks up the layout pictures by name and checks their sizes, their cell colours and their page
 * numbers by reading pixels. Each test first calls AddLayoutImages, so it can run alone or after
 * the others, and then takes its pictures from LookupImage. The table of sizes drives the first
 * test, while the other two count the pixels of one exact colour in chosen pictures. No reference
 * image is needed, so a picture may be redrawn as long as its size, colours and marks still hold.
 */
#include "palettes/layoutimages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include <wx/image.h>

#include "widgets/imagelookup.h"

namespace {

struct Expected {
    const char* name;
    int width;
    int height;
};

// Every registered picture needs one row here, because the first test also compares the number of
// rows with the number of pictures.
const Expected kSizes[] = {
    {"IDB_ONESIDE1", 29, 15},   {"IDB_ONESIDES", 29, 15},   {"IDB_ONESIDSH", 29, 15},   {"IDB_ONESIDEH", 29, 15},
    {"IDB_TWOSIDES1", 29, 15},  {"IDB_TWOSIDESS", 29, 15},  {"IDB_TWOSIDSH", 29, 15},   {"IDB_TWOSIDESH", 29, 15},
    {"IDB_NUP1", 27, 18},       {"IDB_NUPS", 27, 18},       {"IDB_NUPSH", 27, 18},      {"IDB_NUPH", 27, 18},
    {"IDB_CUTSTACK1", 27, 18},  {"IDB_CUTSTACKS", 27, 18},  {"IDB_CUTSTACKSH", 27, 18}, {"IDB_CUTSTACKH", 27, 18},
    {"IDB_BOOKLET1", 27, 18},   {"IDB_BOOKLETS", 27, 18},   {"IDB_BOOKLETSH", 27, 18},  {"IDB_BOOKLETH", 27, 18},
    {"IDB_AUTO1", 29, 15},      {"IDB_AUTO1S", 29, 15},     {"IDB_AUTO1H", 29, 15},     {"IDB_VICEARCHU1", 29, 15},
    {"IDB_VICEARCHUS", 29, 15}, {"IDB_VICEARCHUH", 29, 15}, {"IDB_AUTOFIL1", 30, 17},   {"IDB_AUTOFILS", 30, 17},
    {"IDB_AUTOFILH", 30, 17},   {"IDB_AUTOFILD", 30, 17},   {"IDB_LOCK1", 30, 16},      {"IDB_LOCKS", 30, 16},
    {"IDB_LOCKH", 30, 16},      {"IDB_LOCKD", 30, 16},      {"IDB_1x2", 52, 10},        {"IDB_2x1R", 26, 20},
    {"IDB_2x2", 52, 20},        {"IDB_2x1", 26, 20},        {"IDB_QBOOKLET", 52, 10},   {"IDB_BOOKLET2", 52, 20},
    {"IDB_BOOKLETDUP", 52, 20}, {"IDB_KRIZ", 52, 20},       {"IDB_KRIZ3", 52, 30},      {"IDB_1x2J", 24, 10},
    {"IDB_2x1JO", 12, 20},      {"IDB_2x2J", 24, 20},       {"IDB_3x2J", 36, 20},       {"IDB_2x2JO", 24, 20},
    {"IDB_2x2JK", 24, 20},      {"IDB_VIZJ", 24, 24},       {"IDB_QBOOKLETO", 24, 20},  {"IDB_QBOOKLETK", 24, 20},
};

// Only an exact match of red, green and blue counts: a pixel blended at an edge is left out, and
// mask and alpha are not looked at.
int Count(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // The comparison gives 0 or 1, which is added directly.
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green()
                     && image.GetBlue(x, y) == colour.Blue();
        }
    }
    return count;
}

TEST(LayoutImagesTest, EveryPictureHasItsSize)
{
    AddLayoutImages();
    for (const Expected& expected : kSizes) {
        SCOPED_TRACE(expected.name);
        const wxImage image = LookupImage(expected.name);
        // Stops at the first name that is not found, as an invalid image has no size to compare.
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(expected.width, expected.height));
    }
    std::size_t count = 0;
    LayoutImages(count);
    // The loop finds rows without a picture; this finds pictures without a row.
    EXPECT_EQ(count, std::size(kSizes));
}

// The states show their cells in their own colour; the disabled ones show outlines only.
TEST(LayoutImagesTest, StatesShowTheirColours)
{
    AddLayoutImages();
    const wxColour normal = LayoutCellColour(false, false);
    const wxColour selected = LayoutCellColour(true, false);
    EXPECT_GT(Count(LookupImage("IDB_NUP1"), normal), 0);
    // Together with the line before, this also proves that the two colours differ: were they
    // equal, one count could not be above 0 and the other 0.
    EXPECT_EQ(Count(LookupImage("IDB_NUP1"), selected), 0);
    EXPECT_GT(Count(LookupImage("IDB_NUPS"), selected), 0);
    EXPECT_GT(Count(LookupImage("IDB_NUPSH"), LayoutCellColour(true, true)), 0);
    EXPECT_GT(Count(LookupImage("IDB_NUPH"), LayoutCellColour(false, true)), 0);
    for (const char* name : {"IDB_AUTOFILD", "IDB_LOCKD"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Count(LookupImage(name), normal), 0);
        EXPECT_EQ(Count(LookupImage(name), *wxBLACK), 0);
    }
}

// Page numbers are drawn in black; a turned page's number is drawn turned.
TEST(LayoutImagesTest, QuickPicturesShowTheirPageNumbers)
{
    AddLayoutImages();
    for (const char* name : {"IDB_1x2", "IDB_KRIZ3", "IDB_VIZJ", "IDB_3x2J"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(Count(LookupImage(name), *wxBLACK), 10);
    }
    // "1" upright against "1" upside down: the same marks, mirrored both ways.
    const wxImage upright = LookupImage("IDB_2x2J").GetSubImage(wxRect(0, 0, 12, 10));
    // Both pictures are 24 by 20 with two cells each way, so 12 by 10 from the corner is exactly
    // the first cell.
    const wxImage turned = LookupImage("IDB_2x2JK").GetSubImage(wxRect(0, 0, 12, 10));
    EXPECT_EQ(Count(upright, *wxBLACK), Count(turned, *wxBLACK));
    // Three bytes a pixel with no padding between rows: 12 * 10 * 3 = 360.
    const std::size_t bytes = static_cast<std::size_t>(upright.GetWidth() * upright.GetHeight() * 3);
    // Equal counts alone would also fit two identical cells; the bytes must differ to show that
    // the number is turned.
    EXPECT_NE(std::memcmp(upright.GetData(), turned.GetData(), bytes), 0);
}

} // namespace
