#include "mainwindow/nbmontaze.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>

#include "app/impocontroller.h"
#include "foundation/jobmode.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "model/impolist.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/windowshot.h"

namespace {

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

// Rows of the area that hold a dark (text) pixel.
int DarkRows(const wxImage& image, const wxRect& area)
{
    int rows = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        bool dark = false;
        for (int x = area.x; x <= area.GetRight() && !dark; ++x)
            dark = Dark(image, x, y);
        rows += dark ? 1 : 0;
    }
    return rows;
}

// How many pixel rows the text's glyphs take in the font, drawn black on white.
int GlyphRows(const wxString& text, const wxFont& font)
{
    wxBitmap bitmap(200, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 5, 5);
    }
    const wxImage image = bitmap.ConvertToImage();
    return DarkRows(image, wxRect(image.GetSize()));
}

class NBmontazeTest : public MainFrameFixture {
protected:
    static wxNBmontaze* Notebook() { return dynamic_cast<wxNBmontaze*>(wxWindow::FindWindowById(MainWindowId::kNotebook)); }

    // The main window as a user sees it with rulers and a job of three impositions.
    wxNBmontaze* StartWithRulersAndImpositions()
    {
        Start();
        Controller().SetJobMode(JobMode::kFull, false);
        wxCommandEvent rulers(wxEVT_MENU, MainWindowId::kToolRulers);
        rulers.SetInt(1);
        Frame().GetEventHandler()->ProcessEvent(rulers);
        for (int i = 1; i <= 2; ++i)
            Controller().GetImpoList().AddImpo(i);
        Controller().Changed(true, true, 0);
        Settle();
        // The last start-up step of the application object.
        Frame().ForceNotebookLayout();
        Settle();
        return Notebook();
    }
};

// The tab strip lies whole inside the notebook below the navigation bar: the selected tab's
// caption shows all its glyph rows and nothing of it touches the notebook's top edge.
TEST_F(NBmontazeTest, TheTabStripShowsWholeBelowTheNavigationBar)
{
    wxNBmontaze* notebook = StartWithRulersAndImpositions();
    ASSERT_TRUE(notebook);
    ASSERT_EQ(notebook->GetPageCount(), 4u);
    wxWindow* navigation = wxWindow::FindWindowById(MainWindowId::kNavigationBar);
    ASSERT_TRUE(navigation);
    EXPECT_GT(notebook->GetPosition().y, navigation->GetRect().GetBottom());

    wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
    ASSERT_TRUE(strip);
    const wxRect stripRect = strip->GetRect();
    EXPECT_GE(stripRect.y, 0);
    EXPECT_LE(stripRect.GetBottom(), notebook->GetClientSize().y - 1);

    const wxImage shot = Photograph(*notebook, "notebook-tab-strip.png");
    const int selected = notebook->GetSelection();
    ASSERT_GE(selected, 0);
    wxRect tab = strip->GetPage(static_cast<size_t>(selected)).rect;
    tab.Offset(stripRect.GetPosition());
    tab.Intersect(wxRect(shot.GetSize()));
    ASSERT_FALSE(tab.IsEmpty());
    wxFont bold = *wxNORMAL_FONT;
    bold.MakeBold();
    const wxString caption = notebook->GetPageText(static_cast<size_t>(selected));
    // A row of the glyphs' smoothed edge may fall lighter on the tab's shading than on white.
    EXPECT_GE(DarkRows(shot, tab), GlyphRows(caption, bold) - 1) << "the caption shows whole";
    EXPECT_EQ(DarkRows(shot, wxRect(tab.x, 0, tab.width, 2)), 0) << "no caption cut by the top edge";
}

} // namespace
