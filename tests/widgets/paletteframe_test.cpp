#include "widgets/paletteframe.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowstack.h"
#include "tests/widgets/palettetestsupport.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"

namespace {

class PaletteFrameTest : public PaletteTest {
protected:
    // A floating palette over the main window holding a text field, titled on the display so
    // that the stack can be read; the main window has the keyboard in a field of its own.
    // With a check box above the field when asked for.
    wxTextCtrl* ShowFieldPalette(wxTextCtrl*& mainField, wxCheckBox** check = nullptr)
    {
        mainField = new wxTextCtrl(&Main(), wxID_ANY, "main", wxPoint(600, 10));
        m_palette = new wxPaletteFrame(&Main(), 3603, "field", "field", "", 0, DockFloating, &Controller(), 3,
                                       false, 0, false, 1);
        if (check) {
            *check = new wxCheckBox(m_palette->GetPanel(), wxID_ANY, "Scale pages");
            m_palette->AddControl(*check, 2, false, false, 0xffff, 0, 0);
        }
        auto* field = new wxTextCtrl(m_palette->GetPanel(), wxID_ANY, "palette", wxDefaultPosition, wxSize(120, -1));
        m_palette->AddControl(field, 2, false, false, 0xffff, 0, 0);
        m_palette->CompleteConstruction();
        m_palette->wxFrame::SetTitle("field");
        m_palette->Move(200, 200);
        m_palette->ShowWithoutActivating();
        WaitUntilPlaced(m_palette);
        Main().Raise();
        WaitUntil([this] { return Main().IsActive(); }, "the main window to have the keyboard");
        mainField->SetFocus();
        WaitUntil([mainField] { return wxWindow::FindFocus() == mainField; }, "the main field to have the keyboard");
        return field;
    }

    // Two rounds of COVER, which brings the main window over the palette: after each the
    // palette lies above it again.
    void ExpectPaletteAboveAfterEach(const std::function<void()>& cover)
    {
        for (int round = 0; round < 2; ++round) {
            cover();
            Settle();
            EXPECT_TRUE(YieldUntil([this] { return StackedAbove(*m_palette, Main()); }))
                << "round " << round << ": the palette lies beneath the main window";
        }
    }

    void HideMain()
    {
        Main().Hide();
        WaitUntil([this] { return !Main().IsShownOnScreen(); }, "the main window to go");
    }

    wxPaletteFrame* m_palette = nullptr;
};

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

// Without a window manager the window raised last lies on top, and the toolkit raises the main
// window whenever it gives it the keyboard: its palettes lay beneath it, out of sight.
TEST_F(PaletteFrameTest, PalettesComeBackAboveTheMainWindowWheneverItIsRaised)
{
    wxTextCtrl* mainField = nullptr;
    ShowFieldPalette(mainField);
    // The toolkit's own raise, as a click in the window or a box that closes gives.
    ExpectPaletteAboveAfterEach([this] { Main().wxFrame::Raise(); });
}

// A window mapped lies on top without a window manager, and a map brings no configure event:
// a palette shown before the main window (at start, while the main window waits to be shown)
// lay beneath it once it was shown, whichever was shown last or raised since.
TEST_F(PaletteFrameTest, PalettesShownBeforeTheMainWindowLieAboveItOnceItIsShown)
{
    wxTextCtrl* mainField = nullptr;
    ShowFieldPalette(mainField);
    ExpectPaletteAboveAfterEach([this] {
        HideMain();
        // The main window lies over the palette in the stack while it is not on the display,
        // as one created after it does: shown, it raises over nothing.
        LowerToBottom(*m_palette);
        Settle();
        Main().Show();
        WaitUntilPlaced(&Main());
    });
}

// A palette the last run left open was shown while the main window waited to be shown: it
// stood alone on the display, then beneath the main window. It waits for the main window.
TEST_F(PaletteFrameTest, APaletteShownWhileTheMainWindowIsHiddenWaitsForIt)
{
    wxTextCtrl* mainField = nullptr;
    ShowFieldPalette(mainField);
    m_palette->Hide();
    HideMain();
    m_palette->Show();
    Settle();
    EXPECT_FALSE(m_palette->IsShown()) << "the palette shows without the main window";

    Main().Show();
    WaitUntilPlaced(&Main());
    wxPaletteFrame::ShowAll();
    WaitUntilPlaced(m_palette);
    Settle();
    EXPECT_TRUE(YieldUntil([this] { return StackedAbove(*m_palette, Main()); }))
        << "the palette lies beneath the main window";
}

// The main window's configure event comes with every move and resize as with a raise: taken
// for a raise, each move or resize raised every palette and every shown box once more.
TEST_F(PaletteFrameTest, AMoveOrResizeOfTheMainWindowLeavesThePalettesWhereTheyLie)
{
    wxTextCtrl* mainField = nullptr;
    ShowFieldPalette(mainField);
    ASSERT_TRUE(YieldUntil([this] { return StackedAbove(*m_palette, Main()); }));
    // Beneath the main window by other means than a raise of it.
    LowerToBottom(*m_palette);
    ASSERT_TRUE(YieldUntil([this] { return StackedAbove(Main(), *m_palette); }));
    const wxRect before = Main().GetRect();
    Main().SetSize(before.GetSize() + wxSize(20, 10));
    WaitUntil([this, before] { return Main().GetSize() == before.GetSize() + wxSize(20, 10); },
              "the main window to take its new size");
    Main().Move(before.GetPosition() + wxPoint(5, 5));
    WaitUntilPlaced(&Main());
    Settle();
    EXPECT_TRUE(StackedAbove(Main(), *m_palette)) << "a move or resize raised the palette";
}

// A palette shown while a box is open (the layout brings one back into the left column, a job
// change builds one) lay over the box: without a window manager the window shown last lies on
// top, and the box's first words were hidden. Every box stands above every palette.
TEST_F(PaletteFrameTest, APaletteShownWhileABoxIsOpenLiesBeneathTheBox)
{
    wxTextCtrl* mainField = nullptr;
    ShowFieldPalette(mainField);
    m_palette->Hide();
    auto* box = new wxDialog(&Main(), wxID_ANY, "box", wxPoint(150, 150), wxSize(300, 200));
    box->Show();
    WaitUntilPlaced(box);
    ASSERT_TRUE(YieldUntil([&] { return StackedAbove(*box, Main()); }));

    m_palette->ShowWithoutActivating();
    WaitUntilPlaced(m_palette);
    Settle();
    EXPECT_TRUE(StackedAbove(*box, *m_palette)) << "the palette lies over the box";
    box->Destroy();
}

// A press in a native field of a palette gave it no keyboard: the keys went on to the field
// that had them in another window.
TEST_F(PaletteFrameTest, AClickInAPaletteFieldGivesItTheKeyboard)
{
    wxTextCtrl* mainField = nullptr;
    wxTextCtrl* field = ShowFieldPalette(mainField);
    ClickAt(field);
    EXPECT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }))
        << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
    EXPECT_TRUE(StackedAbove(*m_palette, Main()));
}

// A click inside a field's box, on its frame or padding beside the text, reached the field only
// through the toolkit's own translation: the native field took no keyboard from it, and the
// keys went on to the control that had them, in the palette (its check box: Ctrl+A selected
// every position, "92" was lost) as in the main window.
TEST_F(PaletteFrameTest, AClickOnAFieldsFrameGivesItTheKeyboard)
{
    wxTextCtrl* mainField = nullptr;
    wxCheckBox* check = nullptr;
    wxTextCtrl* paletteField = ShowFieldPalette(mainField, &check);
    // On a panel of its own, as the main window's fields lie, above the test frame's bands.
    auto* fieldPanel = new wxPanel(&Main(), wxID_ANY, wxPoint(440, 10), wxSize(150, 50));
    auto* secondMainField = new wxTextCtrl(fieldPanel, wxID_ANY, "main", wxPoint(5, 5), wxSize(120, -1));
    Settle();
    struct Case {
        const char* name;
        wxWindow* holder; // has the keyboard in the same window first
        wxTextCtrl* field;
    };
    for (const Case& c : {Case{"palette", check, paletteField}, Case{"main window", mainField, secondMainField}}) {
        SCOPED_TRACE(c.name);
        ClickAt(c.holder);
        ASSERT_TRUE(WaitForFocus(c.holder, "the control clicked first"));
        c.field->ChangeValue("100 %");
        const wxSize size = c.field->GetSize();
        ClickAt(c.field, wxPoint(size.x - 2, size.y / 2));
        EXPECT_TRUE(YieldUntil([&c] { return wxWindow::FindFocus() == c.field; }))
            << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
        wxUIActionSimulator sim;
        sim.Text("92");
        Settle();
        EXPECT_NE(c.field->GetValue().Find("92"), wxNOT_FOUND) << "the field reads " << c.field->GetValue();
    }
}

// Alt and a menu's letter in a palette's field open the main window's menu, as they do in the
// main window: they opened nothing, the letter of the item went on into the field, and the
// typed value was lost. The box of the item chosen gives the keys back to the field once it
// has closed: they went to the main window, where the menu had been.
TEST_F(PaletteFrameTest, AMenuKeyInAPaletteFieldOpensTheMainMenuAndTheKeysComeBackAfterItsBox)
{
    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, "&About");
    auto* bar = new wxMenuBar;
    bar->Append(help, "&Help");
    Main().SetMenuBar(bar);
    int opened = 0;
    Main().Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
        ++opened;
        event.Skip();
    });
    int boxes = 0;
    Main().Bind(wxEVT_MENU, [&](wxCommandEvent&) {
        ++boxes;
        wxDialog box(&Main(), wxID_ANY, "About", wxPoint(300, 300), wxSize(200, 100));
        WhenModal([](wxDialog& dialog) { dialog.EndModal(wxID_OK); });
        box.ShowModal();
    }, wxID_ABOUT);
    wxTextCtrl* mainField = nullptr;
    wxTextCtrl* field = ShowFieldPalette(mainField);
    ClickAt(field);
    ASSERT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }));
    field->SetValue("92");
    field->SetInsertionPointEnd();
    wxUIActionSimulator sim;
    sim.Char('h', wxMOD_ALT);
    EXPECT_TRUE(YieldUntil([&opened] { return opened > 0; })) << "Alt+H opened no menu";
    sim.Char('a');
    EXPECT_TRUE(YieldUntil([&boxes] { return boxes > 0; })) << "the menu's item was not chosen";
    Settle();
    EXPECT_EQ(field->GetValue(), "92");
    EXPECT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }))
        << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
    Main().SetMenuBar(nullptr);
    delete bar;
}
