/*
 * Looks images up by name in tables that pair a name with a drawing function, and checks the
 * results as images, bitmaps, icons and cursors. AddImageTable feeds state shared by the whole
 * process, so each test that adds a table uses names of its own.
 */
#include "widgets/imagelookup.h"

#include <gtest/gtest.h>

namespace {

wxImage DrawSquare()
{
    wxImage image(5, 5);
    image.SetRGB(wxRect(0, 0, 5, 5), 10, 20, 30);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 2);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 3);
    return image;
}

const NamedImage kTestImages[] = {
    {"IDB_TESTSQUARE", DrawSquare},
};

int g_countedDraws = 0;

wxImage DrawCounted()
{
    ++g_countedDraws;
    return DrawSquare();
}

wxImage DrawRedSquare()
{
    wxImage image(5, 5);
    image.SetRGB(wxRect(0, 0, 5, 5), 200, 0, 0);
    return image;
}

const NamedImage kCountedImages[] = {
    {"IDB_TESTCOUNTED", DrawCounted},
};
const NamedImage kFirstReplacedImages[] = {
    {"IDB_TESTREPLACED", DrawSquare},
};
const NamedImage kLaterReplacedImages[] = {
    {"IDB_TESTREPLACED", DrawRedSquare},
};

} // namespace

TEST(ImageLookupTest, NamesMatchWithoutRegardToCase)
{
    EXPECT_TRUE(LookupBitmap("idb_zameko").IsOk());
    EXPECT_TRUE(LookupBitmap("Idb_Save").IsOk());
    EXPECT_FALSE(LookupImage("IDB_NOSUCHIMAGE").IsOk());
    EXPECT_FALSE(LookupCursor("IDB_NOSUCHIMAGE").IsOk());
}

TEST(ImageLookupTest, AnAddedTableServesBitmapsIconsAndCursors)
{
    AddImageTable(kTestImages);
    // Adding the same table twice must do no harm.
    AddImageTable(kTestImages);
    const wxImage image = LookupImage("idb_testsquare");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(4, 4), 10);
    EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 3);
    EXPECT_EQ(LookupBitmap("IDB_TESTSQUARE").GetSize(), wxSize(5, 5));
    EXPECT_EQ(LookupIcon("IDB_TESTSQUARE").GetWidth(), 5);
    EXPECT_TRUE(LookupCursor("IDB_TESTSQUARE").IsOk());
}

TEST(ImageLookupTest, AnImageIsDrawnOnceAndEachLookupGetsItsOwnPixels)
{
    AddImageTable(kCountedImages);
    wxImage first = LookupImage("IDB_TESTCOUNTED");
    ASSERT_TRUE(first.IsOk());
    // The lookup above has already drawn the image, so from zero any redraw for the image, bitmap
    // or cursor shows up in the count.
    g_countedDraws = 0;
    // Written behind the image's back, as code that fills pixels does.
    first.GetData()[0] = 99;
    first.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    const wxImage second = LookupImage("idb_testcounted");
    EXPECT_TRUE(LookupBitmap("IDB_TESTCOUNTED").IsOk());
    EXPECT_TRUE(LookupCursor("IDB_TESTCOUNTED").IsOk());
    EXPECT_EQ(g_countedDraws, 0);
    // GetData gives the raw pixels without separating shared copies. Had first shared its pixels
    // with the stored image, this would read 99 instead of 10.
    EXPECT_EQ(second.GetRed(0, 0), 10);
    EXPECT_EQ(second.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 2);
    EXPECT_EQ(second.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 3);
}

TEST(ImageLookupTest, ATableAddedLaterDrawsTheNamesItGives)
{
    AddImageTable(kFirstReplacedImages);
    EXPECT_EQ(LookupImage("IDB_TESTREPLACED").GetRed(0, 0), 10);
    // The name has already been looked up and drawn as 10, so the later table must also displace
    // an image drawn earlier.
    AddImageTable(kLaterReplacedImages);
    EXPECT_EQ(LookupImage("IDB_TESTREPLACED").GetRed(0, 0), 200);
}
