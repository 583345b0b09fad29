#include "mainwindow/mainwindowimages.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/image.h>

namespace {

// Every picture the main window names, at its size, with something drawn on it; cursors carry
// their hot spot inside the picture.
TEST(MainWindowImagesTest, EveryImageIsDrawnAtItsSize)
{
    AddMainWindowImages();
    AddMainWindowImages(); // twice changes nothing
    std::size_t count = 0;
    const NamedImage* images = MainWindowImages(count);
    ASSERT_EQ(count, 28u);
    for (std::size_t i = 0; i < count; ++i) {
        const char* name = images[i].name;
        SCOPED_TRACE(name);
        const wxImage image = LookupImage(wxString(name).Lower());
        ASSERT_TRUE(image.IsOk());
        const bool cursor = std::strncmp(name, "IDC_", 4) == 0 || std::strncmp(name, "WXCURSOR_", 9) == 0;
        const bool tool = std::strncmp(name, "IDB_", 4) == 0 && std::strcmp(name, "IDB_Trovane") != 0;
        if (tool) {
            EXPECT_EQ(image.GetSize(), wxSize(16, 16));
        } else if (cursor || std::strcmp(name, "main32") == 0) {
            EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        }
        if (cursor) {
            const int x = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
            const int y = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
            EXPECT_TRUE(wxRect(image.GetSize()).Contains(x, y));
            EXPECT_TRUE(LookupCursor(name).IsOk());
        }
        // Something is drawn: not every pixel is the transparent key.
        int drawn = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                drawn += image.IsTransparent(x, y) ? 0 : 1;
        EXPECT_GT(drawn, image.GetWidth() * image.GetHeight() / 20);
    }
    // The logo is wide enough for the About box's texts wrapped at its width less 20.
    EXPECT_GE(LookupImage("IDB_Trovane").GetWidth(), 300);
    // The cross cursor's hot spot is on its black cross.
    const wxImage cross = LookupImage("WXCURSOR_CROSS");
    const int hx = cross.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
    const int hy = cross.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
    EXPECT_EQ(cross.GetRed(hx, hy), 0);
}

} // namespace
