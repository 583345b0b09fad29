#include <gtest/gtest.h>

#include <wx/menu.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "mainwindow/mainframe.h"
#include "model/impojob.h"
#include "palettes/palettetable.h"
#include "tests/mainwindow/mainframefixture.h"
#include "widgets/imagepanel.h"
#include "widgets/paletteframe.h"

namespace {

class MainFramePalettesTest : public MainFrameFixture {
protected:
    static wxPaletteFrame* Palette(int id) { return dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(id)); }
};

TEST_F(MainFramePalettesTest, FirstStartShowsTheLayoutAndQuickPalettes)
{
    Start();
    Pump(30);
    ASSERT_TRUE(Palette(PaletteId::kLayoutPalette));
    ASSERT_TRUE(Palette(PaletteId::kQuickPalette));
    Photograph(Frame(), "palettes-first-start.png");
}

} // namespace
