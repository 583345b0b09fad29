#include "widgets/paletteframe.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "tests/widgets/palettetestsupport.h"
#include "widgets/paletteids.h"

namespace {

class PaletteFrameTest : public PaletteTest {};

} // namespace

// Alt+F4 in a palette closes the main window once: passed on as well, the main window took it
// as its own Alt+F4 and asked its question a second time while the first close destroyed it.
TEST_F(PaletteFrameTest, AltF4InAPaletteClosesTheMainWindowOnce)
{
    int closes = 0;
    int commands = 0;
    Main().Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        event.Veto();
    });
    Main().Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++commands; }, PaletteId::kCloseMainWindow);
    wxPaletteFrame* palette = MakePalette(3601, "Palette", 0);
    wxCommandEvent altF4(wxEVT_MENU, PaletteId::kCloseMainWindow);
    altF4.SetEventObject(palette);
    palette->GetEventHandler()->ProcessEvent(altF4);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(commands, 0);
}
