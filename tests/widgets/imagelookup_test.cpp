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
    AddImageTable(kTestImages);
    const wxImage image = LookupImage("idb_testsquare");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(4, 4), 10);
    EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 3);
    EXPECT_EQ(LookupBitmap("IDB_TESTSQUARE").GetSize(), wxSize(5, 5));
    EXPECT_EQ(LookupIcon("IDB_TESTSQUARE").GetWidth(), 5);
    EXPECT_TRUE(LookupCursor("IDB_TESTSQUARE").IsOk());
}
