// Alt+F4 on every dialog and box: without a window manager the dialog answers it itself, as it
// answers Escape, with its harmless answer.
#include "widgets/closekey.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/clrpicker.h>

#include <functional>
#include <memory>

#include "dialogs/aboutdialog.h"
#include "dialogs/colorsdialog.h"
#include "dialogs/prefdialog.h"
#include "dialogs/prefimpodialog.h"
#include "dialogs/selectfontdialog.h"
#include "foundation/langtext.h"
#include "host/hostbridge.h"
#include "palettes/paletteids.h"
#include "palettes/sheetsizesdialog.h"
#include "tests/dialogs/mainwindowfixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "widgets/msgdialog.h"

namespace {

// Runs dialogs over the fixture's main window and returns the code each one ends with, so that two
// ways of closing can be compared.
class CloseKeyTest : public MainWindowFixture {
protected:
    // An action still waiting for a modal loop is dropped, so that it cannot press a key in a
    // dialog of a later test.
    ~CloseKeyTest() override { CancelModalActions(); }

    // The dialog's answer to the key, pressed once its modal loop runs.
    static int AnswerTo(wxDialog& dialog, const std::function<void(wxDialog&)>& press)
    {
        // The key press has to be arranged first, because ShowModal does not return until the
        // dialog has ended.
        WhenModal(press);
        return dialog.ShowModal();
    }

    TempDir dataDir;
};

// Holds a function and not a dialog: the table is filled before main runs, when no window can be
// created yet. Each dialog is made inside the test, which owns it through the unique_ptr.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<wxDialog>(CloseKeyTest&, MainFrame&, wxImpoController&, const wxString&)> make;
};

wxArrayString Faces()
{
    // One face will do for the list; it is the one the font dialog is opened with.
    wxArrayString faces;
    faces.Add("DejaVu Sans");
    return faces;
}

const DialogCase kDialogs[] = {
    {"About", [](CloseKeyTest&, MainFrame& main, wxImpoController&, const wxString&) -> std::unique_ptr<wxDialog> {
         auto dialog = std::make_unique<wxAboutDialog>(&main);
         dialog->FillTexts();
         return dialog;
     }},
    {"Colours",
     [](CloseKeyTest&, MainFrame& main, wxImpoController&, const wxString&) -> std::unique_ptr<wxDialog> {
         return std::make_unique<wxColorsDialog>(&main, wxID_ANY, "Colours");
     }},
    {"Preferences",
     [](CloseKeyTest&, MainFrame& main, wxImpoController& controller, const wxString&) -> std::unique_ptr<wxDialog> {
         return std::make_unique<wxPrefDialog>(&main, wxID_ANY, controller, LangText("PREF/TITLE"));
     }},
    {"Imposition preferences",
     [](CloseKeyTest&, MainFrame& main, wxImpoController& controller, const wxString&) -> std::unique_ptr<wxDialog> {
         return std::make_unique<wxPrefImpoDialog>(&main, wxID_ANY, controller);
     }},
    {"Font", [](CloseKeyTest&, MainFrame&, wxImpoController&, const wxString&) -> std::unique_ptr<wxDialog> {
         return std::make_unique<wxSelectFontDialog>(Faces(), "DejaVu Sans", 10);
     }},
    {"Sheet sizes",
     [](CloseKeyTest&, MainFrame& main, wxImpoController&, const wxString& data) -> std::unique_ptr<wxDialog> {
         return std::make_unique<SheetSizesDialog>(&main, PaletteId::kSheetSizesDialog, "Sheet sizes",
                                                   kUnitMillimetre, data);
     }},
    {"Message box", [](CloseKeyTest&, MainFrame& main, wxImpoController&, const wxString&) -> std::unique_ptr<wxDialog> {
         return std::make_unique<wxMsgDialog>(&main, 901, false, 4 | 8 | 2, "Save?", "Query");
     }},
};

TEST_F(CloseKeyTest, EveryDialogAnswersAltF4AsItAnswersEscape)
{
    const wxString data = wxString::FromUTF8(dataDir.Path().string()) + "/";
    for (const DialogCase& dialogCase : kDialogs) {
        SCOPED_TRACE(dialogCase.name);
        std::unique_ptr<wxDialog> dialog = dialogCase.make(*this, Main(), Controller(), data);
        // The same dialog is run twice. What Escape returns is the yardstick, so the table needs
        // no expected answer for each dialog.
        const int escaped = AnswerTo(*dialog, PressEscape);
        // This has to stop the test: if neither key closed the dialog, both runs would give the
        // abandoned code and the comparison below would pass.
        ASSERT_NE(escaped, kAbandonedModal) << "Escape left the dialog open";
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(AnswerTo(*dialog, PressAltF4), escaped);
        EXPECT_FALSE(dialog->IsShown());
    }
}

// The colour chooser that a colour button of the display-colours dialog opens is the toolkit's
// own dialog, whose keys never reach the program's handlers: Escape cancelled it, Alt+F4 did
// nothing.
TEST_F(CloseKeyTest, TheColourChooserOfTheColoursDialogAnswersAltF4)
{
    wxColorsDialog dialog(&Main(), wxID_ANY, "Colours");
    // Shown without a modal loop, so the test keeps control and can work the chooser itself.
    ShowAt(dialog);
    wxColourPickerCtrl* picker = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        // The assignment is intended. The loop ends at the first colour picker, and picker stays
        // null if no child is one.
        if ((picker = dynamic_cast<wxColourPickerCtrl*>(child)))
            break;
    }
    ASSERT_NE(picker, nullptr);
    // The picker control is a container; the button that opens the chooser is the control inside
    // it.
    ClickAt(picker->GetPickerCtrl());

    GtkWidget* chooser = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&chooser] {
            // The chooser is a plain GTK window that wxWidgets does not list, so it is sought
            // among GTK's top-level windows, and counts only once it is mapped. The list belongs
            // to the caller and is freed, the widgets in it do not.
            GList* windows = gtk_window_list_toplevels();
            for (GList* node = windows; node; node = node->next) {
                if (GTK_IS_COLOR_CHOOSER_DIALOG(node->data) && gtk_widget_get_mapped(GTK_WIDGET(node->data)))
                    chooser = GTK_WIDGET(node->data);
            }
            g_list_free(windows);
            return chooser != nullptr;
        },
        "the colour chooser to show"));
    // The key as the display delivers it to the chooser that has the keyboard.
    GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
    // gdk_event_free releases the window held by the event, so the event needs a reference of its
    // own; without it the chooser's window would lose one too many.
    key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(chooser)));
    key->key.time = GDK_CURRENT_TIME;
    key->key.state = GDK_MOD1_MASK;
    key->key.keyval = GDK_KEY_F4;
    // GTK expects a key event to name the device it came from, which an event made by hand lacks.
    gdk_event_set_device(key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(chooser, key);
    gdk_event_free(key);
    EXPECT_TRUE(WaitUntil([chooser] { return !gtk_widget_get_visible(chooser); }, "the colour chooser to close"));
    // Reached with the chooser still visible only when the check above has failed; it is cancelled
    // so that it does not stay open for the tests that follow.
    if (gtk_widget_get_visible(chooser))
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    dialog.Hide();
}

TEST(CloseKeyKindTest, OnlyAltF4IsTheCloseKey)
{
    // The fields are the key, Alt, Control, Shift and the expected answer. Only the first row
    // closes: F4 alone, F4 with Control or Shift besides Alt, and Alt with another key do not.
    struct {
        int key;
        bool alt, control, shift;
        bool closes;
    } const cases[] = {
        {WXK_F4, true, false, false, true},   {WXK_F4, false, false, false, false},
        {WXK_F4, true, true, false, false},   {WXK_F4, true, false, true, false},
        {WXK_ESCAPE, true, false, false, false}, {'W', false, true, false, false},
    };
    for (const auto& key : cases) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        // No key is pressed: the fields that a real key event would bring are filled in directly.
        event.m_keyCode = key.key;
        event.m_altDown = key.alt;
        event.m_controlDown = key.control;
        event.m_shiftDown = key.shift;
        EXPECT_EQ(IsCloseWindowKey(event), key.closes) << key.key << ' ' << key.alt << key.control << key.shift;
    }
}

} // namespace
