// Every control in each of its states in one window, saved as a screenshot; probes check
// that the states look different where they should.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "tests/widgets/widgettestsupport.h"
#include "widgets/gpanel.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/messagelist.h"
#include "widgets/presetbar.h"
#include "widgets/zarovnani.h"

namespace {

wxBitmap Solid(const wxColour& colour)
{
    return SolidBitmap(colour, 24);
}

class GalleryTest : public WidgetFrameTest {
protected:
    wxImagePanel* AddImagePanel(wxSizer* sizer, int kind, const wxString& caption)
    {
        auto* panel = new wxImagePanel(Frame(), wxID_ANY, Solid(wxColour(200, 0, 0)), caption, kind,
                                       kind == 2 ? wxRB_SINGLE : 0);
        panel->SetSelectedBitmap(Solid(wxColour(0, 200, 0)));
        panel->SetSelectedHoverBitmap(Solid(wxColour(0, 0, 200)));
        panel->SetHoverBitmap(Solid(wxColour(200, 200, 0)));
        panel->SetDisabledBitmap(Solid(wxColour(90, 90, 90)));
        sizer->Add(panel, 0, wxALL, 4);
        return panel;
    }
    wxGPanel* AddGroup(wxSizer* sizer, const wxString& title, bool locked)
    {
        auto* group = new wxGPanel(Frame(), wxID_ANY, title, "Use", 3950, 1);
        group->AddLockButton(3900, 0, 0);
        group->AddWindow(new wxStaticText(group, wxID_ANY, "only while unlocked"), 1, 0, true, false, false, 0);
        group->UpdateState();
        group->GetCheckBox()->SetValue(true);
        group->SetLocked(locked);
        group->UpdateEnabled(true, false);
        sizer->Add(group, 0, wxALL, 4);
        return group;
    }
    static wxColour Pixel(const wxImage& shot, const wxPoint& p)
    {
        return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
    }
    // Screen point of a window's centre, relative to the frame's client area.
    wxPoint CentreIn(wxWindow* window)
    {
        const wxSize size = window->GetSize();
        return Frame()->ScreenToClient(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    }
    static bool RegionsDiffer(const wxImage& shot, const wxRect& a, const wxRect& b)
    {
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (Pixel(shot, a.GetTopLeft() + wxPoint(x, y)) != Pixel(shot, b.GetTopLeft() + wxPoint(x, y)))
                    return true;
            }
        }
        return false;
    }
    wxRect RectIn(wxWindow* window)
    {
        return wxRect(Frame()->ScreenToClient(window->GetScreenPosition()), window->GetSize());
    }
};

TEST_F(GalleryTest, EveryStateLooksDifferentWhereItShould)
{
    Frame()->SetSize(900, 700);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);

    auto* list = new wxMessageList(Frame(), wxID_ANY, wxDefaultPosition, wxSize(300, 80));
    list->AddLine("A first message");
    list->AddLine("A second, longer message that wraps in the narrow list of the gallery window");
    left->Add(list, 0, wxALL | wxEXPAND, 4);
    left->Add(new wxLabel(Frame(), wxID_ANY, "90@A label wrapped to ninety pixels"), 0, wxALL, 4);

    wxImagePanel* normal = AddImagePanel(left, 1, "Normal");
    wxImagePanel* selected = AddImagePanel(left, 1, "Selected");
    selected->SetValue(true);
    wxImagePanel* disabled = AddImagePanel(left, 2, "Disabled");
    disabled->Enable(false);
    wxImagePanel* push = AddImagePanel(left, 0, "");

    wxGPanel* locked = AddGroup(right, "Locked group", true);
    wxGPanel* unlocked = AddGroup(right, "Unlocked group", false);
    auto* none = new wxZarovnani(Frame(), wxID_ANY, "No selection", 2, false);
    auto* three = new wxZarovnani(Frame(), wxID_ANY, "Top right", 2, true);
    three->SetSelection(3);
    right->Add(none, 0, wxALL, 4);
    right->Add(three, 0, wxALL, 4);
    auto* bar = new wxPresetBar(Frame(), 4095, nullptr, false);
    bar->Append("A4", new PresetClientData(true));
    bar->SetValue("A4*");
    right->Add(bar, 0, wxALL | wxEXPAND, 4);
    Frame()->SetSizer(columns);
    MoveTo(Frame(), wxPoint(880, 680));
    Layout();
    Pump(30);

    const wxSize client = Frame()->GetClientSize();
    wxBitmap shotBitmap(client.x, client.y, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shotBitmap);
        memory.Blit(0, 0, client.x, client.y, &screen, Frame()->ClientToScreen(wxPoint(0, 0)).x,
                    Frame()->ClientToScreen(wxPoint(0, 0)).y);
    }
    const wxImage shot = shotBitmap.ConvertToImage();
    wxImage::AddHandler(new wxPNGHandler);
    const wxString dir = wxFileName::GetCwd() + "/artifacts";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(shot.SaveFile(dir + "/widgets_gallery.png", wxBITMAP_TYPE_PNG));

    // Image panels: each state shows its own bitmap.
    EXPECT_EQ(Pixel(shot, CentreIn(normal->GetBitmapControl())), wxColour(200, 0, 0));
    EXPECT_EQ(Pixel(shot, CentreIn(selected->GetBitmapControl())), wxColour(0, 200, 0));
    // The toolkit may shade a disabled picture, but it stays apart from the other states.
    const wxColour greyed = Pixel(shot, CentreIn(disabled->GetBitmapControl()));
    EXPECT_NEAR(greyed.Red(), greyed.Green(), 4);
    EXPECT_NEAR(greyed.Green(), greyed.Blue(), 4);
    EXPECT_EQ(Pixel(shot, CentreIn(push->GetBitmapControl())), wxColour(200, 0, 0));
    // Lock buttons: closed and open padlocks.
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(locked->GetLockButton()), RectIn(unlocked->GetLockButton())));
    // Alignment chooser: the checked button differs from an unchecked one; with no selection
    // buttons 2 and 3 look alike.
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(three->GetButton(3)), RectIn(three->GetButton(2))));
    EXPECT_FALSE(RegionsDiffer(shot, RectIn(none->GetButton(3)), RectIn(none->GetButton(2))));
    // A chooser without centre leaves its middle cell empty.
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(none->GetButton(5)),
                              wxRect(RectIn(none->GetButton(5)).GetTopLeft() - RectIn(none).GetTopLeft() +
                                         RectIn(three).GetTopLeft(),
                                     RectIn(none->GetButton(5)).GetSize())));
}

} // namespace
