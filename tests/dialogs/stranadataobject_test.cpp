// The "wxStrana" page reference: 12 bytes, little-endian, and nothing read from fewer.
#include "dialogs/stranadataobject.h"

#include <array>

#include <gtest/gtest.h>

namespace {

wxStranaDataObject Make()
{
    return wxStranaDataObject(nullptr, wxDataFormat(kStranaFormatName));
}

} // namespace

TEST(StranaDataObject, WritesTwelveLittleEndianBytes)
{
    wxStranaDataObject data = Make();
    EXPECT_EQ(data.GetPageIndex(), -1);
    EXPECT_EQ(data.GetGroupId(), -1);
    EXPECT_EQ(data.GetFormat().GetId(), "wxStrana");
    data.SetPageReference(0x01020304, 7, 1);
    ASSERT_EQ(data.GetDataSize(), 12u);
    std::array<unsigned char, 12> bytes;
    // A filler that none of the expected bytes has, so a byte left unwritten shows.
    bytes.fill(0xaa);
    ASSERT_TRUE(data.GetDataHere(bytes.data()));
    // 0x01020304 goes out lowest byte first as 4, 3, 2, 1; then come the group, 7, in four bytes
    // and the origin in the ninth. The last three are not compared.
    const std::array<unsigned char, 9> expected{4, 3, 2, 1, 7, 0, 0, 0, 1};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << i;
}

TEST(StranaDataObject, ReadsWhatItWroteAndIgnoresTheLastThreeBytes)
{
    // Four 0xff bytes read as a signed number are -1, the page; group 29 and origin 0 follow.
    const unsigned char bytes[12] = {0xff, 0xff, 0xff, 0xff, 29, 0, 0, 0, 0, 9, 9, 9};
    wxStranaDataObject data = Make();
    ASSERT_TRUE(data.SetData(sizeof bytes, bytes));
    EXPECT_EQ(data.GetPageIndex(), -1);
    EXPECT_EQ(data.GetGroupId(), 29);
    EXPECT_EQ(data.GetOrigin(), wxStranaDataObject::kFromPagesList);
}

TEST(StranaDataObject, ShortDataFailsAndLeavesTheReference)
{
    const unsigned char bytes[11] = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0};
    wxStranaDataObject data = Make();
    // Differs from the 1 and 2 in the bytes, so a partial read would show.
    data.SetPageReference(4, 5, 0);
    EXPECT_FALSE(data.SetData(sizeof bytes, bytes));
    EXPECT_FALSE(data.SetData(0, nullptr));
    EXPECT_EQ(data.GetPageIndex(), 4);
    EXPECT_EQ(data.GetGroupId(), 5);
}
