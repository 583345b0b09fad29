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
#include "widgets/lockpanel.h"
#include "widgets/messagelist.h"
#include "widgets/presetbar.h"
#include "widgets/spintext.h"
#include "widgets/zarovnani.h"

namespace {

// The groups' lock buttons: any id the gallery gives them.
constexpr int kLockButtonId = 3900;

wxBitmap Solid(const wxColour& colour)
{
    return SolidBitmap(colour, 24);
}

// Builds the controls in their states and turns window positions into positions in the screenshot.
// The shot starts at the frame's client origin, so coordinates relative to the frame's client area
// are pixel coordinates too.
class GalleryTest : public WidgetFrameTest {
protected:
    // Each state gets a colour of its own, which the probes look for: normal red, selected green,
    // selected and highlighted blue, highlighted yellow, disabled grey. Two states can't be
    // confused by a shared picture. Kind 2 also gets wxRB_SINGLE, which keeps a radio button out
    // of its neighbours' group.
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
    // The check box and the lock are set before UpdateEnabled, so that it works from their final
    // values. The groups share their ids; the test reaches the parts through the group's getters,
    // never by id.
    wxGPanel* AddGroup(wxSizer* sizer, const wxString& title, bool locked, bool checked = true)
    {
        auto* group = new wxGPanel(Frame(), wxID_ANY, title, "Use", 3950, 1);
        group->AddLockButton(kLockButtonId, 0, 0);
        group->AddWindow(new wxStaticText(group, wxID_ANY, "only while unlocked"), 1, 0, true, false, false, 0);
        group->UpdateState();
        group->GetCheckBox()->SetValue(checked);
        group->SetLocked(locked);
        group->UpdateEnabled(true, false);
        sizer->Add(group, 0, wxALL, 4);
        return group;
    }
    // Every panel gets the same four labels and the same value 10.0. Fields of two panels can then
    // be compared pixel by pixel, and a difference comes from the lock, not from the text.
    wxLockPanel* AddLockPanel(wxSizer* sizer, wxWindowID id, const wxString& title, bool withLock, bool locked)
    {
        auto* panel = new wxLockPanel(Frame(), id, title, 4, withLock);
        for (const char* label : {"Top", "Bottom", "Left", "Right"})
            panel->AddField(wxID_ANY, label, 60)->SetValue(10.0, true);
        panel->SetLocked(locked);
        sizer->Add(panel, 0, wxALL, 4);
        return panel;
    }
    // The pointer is over the panel, as far as the panel can tell.
    static void Hover(wxImagePanel* panel)
    {
        // The event is handled before this returns and the real pointer stays where it is, so
        // several panels can be highlighted at once.
        wxMouseEvent enter(wxEVT_ENTER_WINDOW);
        enter.SetId(panel->GetId());
        enter.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(enter);
    }
    // The space key is held down on the panel.
    static void HoldSpace(wxImagePanel* panel)
    {
        // No key-up follows, so the panel is still pressed when the shot is taken.
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = WXK_SPACE;
        down.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(down);
    }
    // The point must lie inside the shot; nothing here checks it.
    static wxColour Pixel(const wxImage& shot, const wxPoint& p)
    {
        return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y));
    }
    // Screen point of a window's centre, relative to the frame's client area.
    wxPoint CentreIn(wxWindow* window)
    {
        const wxSize size = window->GetSize();
        // Goes by way of the screen because the window may be nested deeper, as a panel's bitmap
        // control is. For a size of 24 the centre is at offset 12.
        return Frame()->ScreenToClient(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    }
    // True at the first pixel that differs. Only the size of a counts: b gives its top left
    // corner, and if it is smaller than a, pixels beside it are compared as well. An empty a never
    // differs, so a check that two regions are equal says nothing about a control without size.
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
    // The window's whole rectangle, borders included, in the shot's coordinates.
    wxRect RectIn(wxWindow* window)
    {
        return wxRect(Frame()->ScreenToClient(window->GetScreenPosition()), window->GetSize());
    }
};

TEST_F(GalleryTest, EveryStateLooksDifferentWhereItShould)
{
    // Large enough for all three columns: a control cut off by the frame would be probed outside
    // the shot.
    Frame()->SetSize(1300, 700);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* third = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    columns->Add(third, 1, wxEXPAND);

    // The message list and the label are there for the saved picture only; no probe reads them.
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
    // Left untouched, as the plain counterpart of the pressed panel, which is of the same kind.
    wxImagePanel* push = AddImagePanel(left, 0, "");
    wxImagePanel* hover = AddImagePanel(left, 1, "Highlighted");
    wxImagePanel* selectedHover = AddImagePanel(left, 1, "Selected and highlighted");
    selectedHover->SetValue(true);
    wxImagePanel* pressed = AddImagePanel(left, 0, "Pressed");

    wxGPanel* locked = AddGroup(right, "Locked group", true);
    wxGPanel* unlocked = AddGroup(right, "Unlocked group", false);
    // Unlocked like the group before it and different only in its cleared check box, so the height
    // compared below depends on that alone.
    wxGPanel* collapsed = AddGroup(right, "Collapsed group", false, false);
    auto* none = new wxZarovnani(Frame(), wxID_ANY, "No selection", 2, false);
    // Has the same column argument as the chooser before it, but a centre button. The last probe
    // relies on both laying out their cells alike: it takes the place of button 5 in the first and
    // looks at the same offset in this one.
    auto* three = new wxZarovnani(Frame(), wxID_ANY, "Top right", 2, true);
    three->SetSelection(3);
    right->Add(none, 0, wxALL, 4);
    right->Add(three, 0, wxALL, 4);
    // Shown for the picture only, like the message list.
    auto* bar = new wxPresetBar(Frame(), 4095, nullptr, false);
    bar->Append("A4", new PresetClientData(true));
    bar->SetValue("A4*");
    right->Add(bar, 0, wxALL | wxEXPAND, 4);
    wxLockPanel* lockedFields = AddLockPanel(third, 3700, "Locked margins", true, true);
    wxLockPanel* unlockedFields = AddLockPanel(third, 3710, "Unlocked margins", true, false);
    // Locked, but without a lock button; its fields are expected to look like those of the
    // unlocked panel.
    wxLockPanel* noLock = AddLockPanel(third, 3720, "Margins without lock", false, true);
    Frame()->SetSizer(columns);
    MoveTo(Frame(), wxPoint(1280, 680));
    Layout();
    // The states made by events come after the layout, and no leave or key-up event is sent before
    // the shot, so they are still in force when it is taken.
    Hover(hover);
    Hover(selectedHover);
    HoldSpace(pressed);
    Settle();

    const wxSize client = Frame()->GetClientSize();
    wxBitmap shotBitmap(client.x, client.y, 24);
    {
        // Copied from the screen, so the picture holds what was really drawn. The block ends the
        // memory DC, which releases the bitmap before it is converted to an image.
        wxScreenDC screen;
        wxMemoryDC memory(shotBitmap);
        memory.Blit(0, 0, client.x, client.y, &screen, Frame()->ClientToScreen(wxPoint(0, 0)).x,
                    Frame()->ClientToScreen(wxPoint(0, 0)).y);
    }
    const wxImage shot = shotBitmap.ConvertToImage();
    // The toolkit takes ownership of the handler.
    wxImage::AddHandler(new wxPNGHandler);
    const wxString dir = wxFileName::GetCwd() + "/artifacts";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Saved before the probes run, so that a failing probe leaves a picture to look at.
    ASSERT_TRUE(shot.SaveFile(dir + "/widgets_gallery.png", wxBITMAP_TYPE_PNG));

    // Image panels: each state shows its own bitmap.
    EXPECT_EQ(Pixel(shot, CentreIn(normal->GetBitmapControl())), wxColour(200, 0, 0));
    EXPECT_EQ(Pixel(shot, CentreIn(selected->GetBitmapControl())), wxColour(0, 200, 0));
    // The toolkit may shade a disabled picture, but it stays apart from the other states.
    const wxColour greyed = Pixel(shot, CentreIn(disabled->GetBitmapControl()));
    // Grey is recognised by its nearly equal channels, whatever its brightness: the picture is
    // (90, 90, 90), and shading may lighten it. The normal red (200, 0, 0) would miss the limit of
    // 4 by far.
    EXPECT_NEAR(greyed.Red(), greyed.Green(), 4);
    EXPECT_NEAR(greyed.Green(), greyed.Blue(), 4);
    EXPECT_EQ(Pixel(shot, CentreIn(push->GetBitmapControl())), wxColour(200, 0, 0));
    EXPECT_EQ(Pixel(shot, CentreIn(hover->GetBitmapControl())), wxColour(200, 200, 0));
    // With both states on, neither the selected green nor the highlighted yellow may win.
    EXPECT_EQ(Pixel(shot, CentreIn(selectedHover->GetBitmapControl())), wxColour(0, 0, 200));
    // Pressed, an unchecked panel already shows the selected picture, inside sunken edges.
    EXPECT_EQ(Pixel(shot, CentreIn(pressed->GetBitmapControl())), wxColour(0, 200, 0));
    // The top two rows of each panel, both as wide as the plain one, since the pressed panel has a
    // caption and may be wider.
    const wxRect pushEdge(RectIn(push).GetTopLeft(), wxSize(RectIn(push).width, 2));
    const wxRect pressedEdge(RectIn(pressed).GetTopLeft(), wxSize(RectIn(push).width, 2));
    EXPECT_TRUE(RegionsDiffer(shot, pressedEdge, pushEdge));
    // Highlighted, a frame runs along the edge; the plain panel has none.
    const wxRect normalSide(RectIn(normal).GetTopLeft(), wxSize(1, RectIn(normal).height));
    // The leftmost column of pixels, with the plain panel's height for both.
    const wxRect hoverSide(RectIn(hover).GetTopLeft(), wxSize(1, RectIn(normal).height));
    EXPECT_TRUE(RegionsDiffer(shot, hoverSide, normalSide));
    // Lock buttons: closed and open padlocks.
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(locked->GetLockButton()), RectIn(unlocked->GetLockButton())));
    // A collapsed group shows its caption line only.
    EXPECT_LT(RectIn(collapsed).height, RectIn(unlocked).height);
    // Lock panels: a closed padlock and greyed further fields while locked; without a lock
    // button every field stays editable.
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(lockedFields->GetLockButton()), RectIn(unlockedFields->GetLockButton())));
    EXPECT_TRUE(RegionsDiffer(shot, RectIn(lockedFields->GetField(1)), RectIn(unlockedFields->GetField(1))));
    // The first field stays editable under the lock, so it must look the same in both panels.
    EXPECT_FALSE(RegionsDiffer(shot, RectIn(lockedFields->GetField(0)), RectIn(unlockedFields->GetField(0))));
    // The panel without a button was told to lock, yet its last field must look unlocked.
    EXPECT_FALSE(RegionsDiffer(shot, RectIn(noLock->GetField(3)), RectIn(unlockedFields->GetField(3))));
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
