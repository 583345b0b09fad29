// The drag icons of the pages lists: drawn by us, 32 x 32, clear around the picture.
#include "dialogs/dialogimages.h"

#include <gtest/gtest.h>

#include "widgets/imagelookup.h"

namespace {

struct Probe {
    const char* name;
    wxPoint at;
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

} // namespace

TEST(DialogImages, DragIconsAreDrawnWithClearCorners)
{
    AddDialogImages();
    AddDialogImages();
    const Probe probes[] = {
        {"IDC_STRANADROP", {15, 10}, 255, 255, 255}, // the white sheet
        {"idc_scroll", {16, 5}, 0, 70, 160},         // the upward arrow
        {"DND_NONE", {16, 5}, 200, 0, 0},            // the red ring
    };
    for (const Probe& probe : probes) {
        const wxImage image = LookupImage(probe.name);
        ASSERT_TRUE(image.IsOk()) << probe.name;
        EXPECT_EQ(image.GetSize(), wxSize(32, 32)) << probe.name;
        EXPECT_TRUE(image.IsTransparent(0, 0)) << probe.name;
        EXPECT_FALSE(image.IsTransparent(probe.at.x, probe.at.y)) << probe.name;
        EXPECT_EQ(image.GetRed(probe.at.x, probe.at.y), probe.red) << probe.name;
        EXPECT_EQ(image.GetGreen(probe.at.x, probe.at.y), probe.green) << probe.name;
        EXPECT_EQ(image.GetBlue(probe.at.x, probe.at.y), probe.blue) << probe.name;
        const wxIcon icon = LookupIcon(probe.name);
        EXPECT_TRUE(icon.IsOk()) << probe.name;
    }
}
