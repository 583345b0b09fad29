#include "mainwindow/navigationpanel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

TEST(NavigationPanelTest, TypedSheetNumberReachesTheEngine)
{
    struct Case {
        const char* typed;
        int sheet;
    };
    const Case cases[] = {
        {"3", 3}, {" 12 ", 12}, {"", 0}, {"abc", 0}, {"2x", 0}, {"-2", 0}, {"99999999999", 0},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "navigation");
    auto* panel = new NavigationPanel(frame, wxID_ANY);
    const SheetNavigation& navigation = *panel;
    EXPECT_EQ(wxWindow::FindWindowById(NavigationPanel::kSheetFieldId, panel), panel->GetSheetField());
    for (const Case& c : cases) {
        panel->GetSheetField()->ChangeValue(c.typed);
        EXPECT_EQ(navigation.GetCurrentSheet(), c.sheet) << c.typed;
    }
    frame->Destroy();
}

} // namespace
