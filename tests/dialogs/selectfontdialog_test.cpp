/*
 * Drives the font dialog with real pointer and keyboard input and checks what its controls,
 * preview and getters then report. The fixture's Open builds and shows the dialog, waits for its
 * place on the screen and looks up the controls by type, so it comes before their use. Input
 * passes through the display and arrives later, so the typing helper waits until the size box
 * shows the text. The modal test queues each closing action before ShowModal, which blocks until
 * the dialog ends.
 */
#include "dialogs/selectfontdialog.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "dialogs/dialogids.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// Not in alphabetical order, so the sorting test can tell the dialog's order from this one: Serif
// stands first here and last there.
const char* const kFaces[] = {"DejaVu Serif", "DejaVu Sans", "DejaVu Sans Mono"};

wxArrayString FontFaces()
{
    wxArrayString faces;
    for (const char* face : kFaces)
        faces.Add(face);
    return faces;
}

// Without a window manager the keyboard follows the pointer: the pointer goes over the
// control, which then takes the focus.
void FocusWithPointer(wxWindow* control)
{
    // A window just shown learns its place on the screen from the server.
    WaitUntilPlaced(wxGetTopLevelParent(control));
    MovePointerTo(control, wxPoint(4, 4));
    control->SetFocus();
    // The focus change arrives through the event loop, hence the wait. A composite control may
    // hand the focus to its inner text field, so a focused direct child counts too.
    ASSERT_TRUE(YieldUntil([control] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == control || focus->GetParent() == control);
    })) << "the display gives no keyboard focus";
}

// Returns the first direct child that is a Control, or null; grandchildren are not searched. The
// parent keeps ownership.
template <typename Control>
Control* Find(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            return control;
    }
    return nullptr;
}

// Goes one level deeper than Find, to the text inside the dialog's first panel. Labels placed
// straight on the dialog are passed over, and later panels are not tried.
wxStaticText* Preview(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* panel = dynamic_cast<wxPanel*>(child))
            return Find<wxStaticText>(panel);
    }
    return nullptr;
}

// A shown dialog, driven by the real pointer and keyboard.
class SelectFontDialogTest : public WidgetFrameTest {
protected:
    void Open(const wxString& face, int size)
    {
        m_dialog = std::make_unique<wxSelectFontDialog>(FontFaces(), face, size);
        m_dialog->Move(20, 20);
        m_dialog->Show();
        WaitUntilPlaced(m_dialog.get());
        list = Find<wxListBox>(m_dialog.get());
        sizeBox = Find<wxComboBox>(m_dialog.get());
        nameField = Find<wxTextCtrl>(m_dialog.get());
        preview = Preview(*m_dialog);
        ASSERT_TRUE(list && sizeBox && nameField && preview);
    }
    ~SelectFontDialogTest() override
    {
        // Queued modal actions are called off before the dialog goes; Settle then handles what is
        // left in the event queue.
        CancelModalActions();
        m_dialog.reset();
        Settle();
    }

    // A click on the list's row, as the user picks a face.
    void ClickFace(const wxString& face)
    {
        const int row = list->FindString(face, true);
        ASSERT_NE(row, wxNOT_FOUND);
        // The 1 prevents a division by zero. The click lands on the row's middle: with rows 20
        // high, row 2 gives y = 20 * 2 + 10 = 50, counted from a list scrolled to its top.
        const int rowHeight = list->GetClientSize().y / std::max(1, list->GetCountPerPage());
        ClickAt(list, wxPoint(20, rowHeight * row + rowHeight / 2));
    }

    // The user selects the size box's text and types over it.
    void TypeSize(const wxString& text)
    {
        FocusWithPointer(sizeBox);
        // With the old text selected, the typed text replaces it instead of joining it.
        sizeBox->SelectAll();
        wxUIActionSimulator sim;
        sim.Text(text.utf8_str());
        YieldUntilText(text);
    }

    void YieldUntilText(const wxString& text)
    {
        WaitUntil(
            [&] {
                Settle();
                return sizeBox->GetValue() == text;
            },
            "the size box to show " + text.utf8_string());
        ASSERT_EQ(sizeBox->GetValue(), text);
    }

    wxSelectFontDialog& Dialog() { return *m_dialog; }

    // Borrowed from the dialog: null until Open, and valid only until m_dialog is reset.
    wxListBox* list = nullptr;
    wxComboBox* sizeBox = nullptr;
    wxTextCtrl* nameField = nullptr;
    wxStaticText* preview = nullptr;

private:
    std::unique_ptr<wxSelectFontDialog> m_dialog;
};

TEST_F(SelectFontDialogTest, AFaceNotInTheListShowsNoPreviewUntilOneIsChosen)
{
    // This face is not in FontFaces, but the size given with it is kept: the preview has 12 points
    // once a face is chosen.
    Open("Arial", 12);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(nameField->GetValue(), "");
    EXPECT_FALSE(preview->IsShown());
    EXPECT_EQ(Dialog().GetFontName(), "");

    ClickFace("DejaVu Serif");
    EXPECT_EQ(list->GetStringSelection(), "DejaVu Serif");
    EXPECT_EQ(nameField->GetValue(), "DejaVu Serif");
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetFont().GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(preview->GetFont().GetPointSize(), 12);
    EXPECT_EQ(Dialog().GetFontName(), "DejaVu Serif");
}

TEST_F(SelectFontDialogTest, TheListIsSortedAndTheCurrentFaceSelected)
{
    Open("DejaVu Sans Mono", 9);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "DejaVu Sans");
    EXPECT_EQ(list->GetString(2), "DejaVu Serif");
    EXPECT_EQ(list->GetStringSelection(), "DejaVu Sans Mono");
    EXPECT_EQ(nameField->GetValue(), "DejaVu Sans Mono");
    EXPECT_EQ(sizeBox->GetValue(), "9");
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetFont().GetPointSize(), 9);
    EXPECT_EQ(Dialog().GetFontSize(), 9);
}

// Only whole numbers from 1 to 1000 are sizes; the preview shows anything else at 10.
TEST_F(SelectFontDialogTest, TypedSizes)
{
    struct Case {
        const char* typed;
        // 0 means that the text is no valid size.
        int size;
        int previewSize;
    };
    // Both bounds are tried with their neighbours, 0 and 1, 1000 and 1001. "12.5" is refused, not
    // cut to 12, and 99999999999 exceeds a 32-bit int.
    const Case cases[] = {
        {"16", 16, 16}, {"abc", 0, 10}, {"12.5", 0, 10}, {"0", 0, 10}, {"-4", 0, 10},
        {"1000", 1000, 1000}, {"1001", 0, 10}, {"99999999999", 0, 10}, {"1", 1, 1},
    };
    Open("DejaVu Sans", 12);
    // One dialog serves all cases, so a good size must also bring the preview back from 10, as
    // "1000" does after "-4".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeSize(c.typed);
        EXPECT_EQ(Dialog().GetFontSize(), c.size);
        EXPECT_EQ(preview->GetFont().GetPointSize(), c.previewSize);
        EXPECT_EQ(preview->GetFont().GetFaceName(), "DejaVu Sans");
    }
}

TEST_F(SelectFontDialogTest, ChoosingASizeFromTheListRebuildsThePreview)
{
    Open("DejaVu Sans", 12);
    sizeBox->SetSelection(sizeBox->FindString("24"));
    // SetSelection sends no event, so the one that a user's choice would send is built here.
    // ProcessEvent runs the handlers before it returns, so no wait is needed.
    wxCommandEvent chosen(wxEVT_COMBOBOX, sizeBox->GetId());
    chosen.SetEventObject(sizeBox);
    chosen.SetInt(sizeBox->GetSelection());
    sizeBox->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(preview->GetFont().GetPointSize(), 24);
    EXPECT_EQ(Dialog().GetFontSize(), 24);
}

TEST_F(SelectFontDialogTest, OkGivesTheChoiceCancelEscapeAndCloseDoNot)
{
    Open("DejaVu Sans", 12);
    // Open has shown the dialog without a modal loop; hidden again, it can be shown by ShowModal.
    Dialog().Hide();
    WhenModal([](wxDialog& dialog) { ClickButton(dialog, DialogId::kOk); });
    EXPECT_EQ(Dialog().ShowModal(), DialogId::kOk);
    EXPECT_EQ(Dialog().GetFontName(), "DejaVu Sans");
    EXPECT_EQ(Dialog().GetFontSize(), 12);

    WhenModal([](wxDialog& dialog) { ClickButton(dialog, DialogId::kCancel); });
    EXPECT_EQ(Dialog().ShowModal(), DialogId::kCancel);

    WhenModal([](wxDialog& dialog) { PressEscape(dialog); });
    EXPECT_EQ(Dialog().ShowModal(), DialogId::kCancel);

    WhenModal([](wxDialog& dialog) { dialog.Close(); });
    EXPECT_EQ(Dialog().ShowModal(), DialogId::kCancel);
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// Called from busy work, the dialog shows the normal pointer and gives the busy one back.
TEST(SelectFontDialogBusyTest, TheUserChoosesWithTheNormalPointer)
{
    wxBeginBusyCursor();
    {
        // The scope destroys the dialog while the program is still busy, so the busy state has to
        // be back once the destructor is done.
        wxSelectFontDialog dialog(FontFaces(), "DejaVu Sans", 12);
        EXPECT_FALSE(wxIsBusy());
    }
    EXPECT_TRUE(wxIsBusy());
    wxEndBusyCursor();
    {
        // Not busy beforehand, so the destructor must not start a busy cursor that nobody ends.
        wxSelectFontDialog dialog(FontFaces(), "DejaVu Sans", 12);
    }
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(SelectFontDialogTest, Screenshot)
{
    Open("DejaVu Serif", 24);
    Dialog().Raise();
    Settle();
    const wxImage shot = ShootWindow(&Dialog());
    EXPECT_TRUE(KeepShot(shot, "selectfontdialog.png"));
    // The preview's letters are dark on the panel's light background.
    const int dark = CountPixels(shot, &Dialog(), preview, [](int red, int, int) { return red < 100; });
    EXPECT_GT(dark, 100);
}

} // namespace
