// The keys that edit text act on the text field that has the keyboard, not on the positions or
// the sheets: real keys in the main window's sheet-number field, below the shortcuts of the
// navigation bar and of the main window.
#include "widgets/textfieldkeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/navigationpanel.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/guiwait.h"

namespace {

class TextFieldKeysTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        Start();
        // Sheets to navigate, so that the field takes typing.
        for (int i = 0; i < 4; ++i)
            Controller().GetPageSources().InsertPage(SourcePage::SourcePageForFile("/jobs/a.pdf", i + 1), 0, i);
        Controller().Changed(true, true, 0);
        Settle();
        auto* bar = dynamic_cast<NavigationPanel*>(wxWindow::FindWindowById(MainWindowId::kNavigationBar));
        ASSERT_NE(bar, nullptr);
        field = bar->GetSheetField();
        ASSERT_GT(Controller().GetCurrentImpo()->GetPositionCount(), 0);
        Frame().Bind(wxEVT_MENU, &TextFieldKeysTest::Count, this);
        // Without a window manager the keys go to the window under the pointer.
        Frame().Raise();
        field->SetFocus();
        keys.MouseMove(field->GetScreenPosition() + wxPoint(4, field->GetSize().y / 2));
        ASSERT_TRUE(WaitForFocus(field, "the sheet field"));
        // The bar shows the sheets once the refresh of the new pages has run.
        Settle();
        field->ChangeValue("123");
        field->SetInsertionPointEnd();
    }
    void TearDown() override
    {
        Frame().Unbind(wxEVT_MENU, &TextFieldKeysTest::Count, this);
        MainFrameFixture::TearDown();
    }

    void Count(wxCommandEvent& event)
    {
        ++commands[event.GetId()];
        event.Skip();
    }

    // No key reached the sheet: no command of the shortcuts ran and nothing is selected.
    void ExpectSheetUntouched()
    {
        EXPECT_EQ(commands, (std::map<int, int>{}));
        EXPECT_EQ(Controller().GetCurrentImpo()->CountSelectedPositions(), 0);
    }

    wxUIActionSimulator keys;
    wxTextCtrl* field = nullptr;
    std::map<int, int> commands;
};

// Each way through the keys: what the field shows after.
struct EditingKeys {
    const char* name;
    std::function<void(wxUIActionSimulator&)> press;
    const char* shown;
};

void PrintTo(const EditingKeys& keys, std::ostream* out)
{
    *out << keys.name;
}

class EditingKeysTest : public TextFieldKeysTest, public testing::WithParamInterface<EditingKeys> {};

TEST_P(EditingKeysTest, TheKeysEditTheField)
{
    GetParam().press(keys);
    Settle();
    EXPECT_EQ(field->GetValue(), GetParam().shown);
    ExpectSheetUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeysTest,
    testing::Values(
        EditingKeys{"Ctrl+A, 92",
                    [](wxUIActionSimulator& k) {
                        k.Char('A', wxMOD_CONTROL);
                        k.Text("92");
                    },
                    "92"},
        EditingKeys{"Home, Delete", [](wxUIActionSimulator& k) { k.Char(WXK_HOME); k.Char(WXK_DELETE); }, "23"},
        EditingKeys{"Home, Right, Delete",
                    [](wxUIActionSimulator& k) { k.Char(WXK_HOME); k.Char(WXK_RIGHT); k.Char(WXK_DELETE); }, "13"},
        EditingKeys{"Home, End, Backspace",
                    [](wxUIActionSimulator& k) { k.Char(WXK_HOME); k.Char(WXK_END); k.Char(WXK_BACK); }, "12"},
        EditingKeys{"Left, Backspace", [](wxUIActionSimulator& k) { k.Char(WXK_LEFT); k.Char(WXK_BACK); }, "13"},
        EditingKeys{"Ctrl+A, Ctrl+X, Ctrl+V, Ctrl+V",
                    [](wxUIActionSimulator& k) {
                        k.Char('A', wxMOD_CONTROL);
                        k.Char('X', wxMOD_CONTROL);
                        k.Char('V', wxMOD_CONTROL);
                        k.Char('V', wxMOD_CONTROL);
                    },
                    "123123"},
        EditingKeys{"Ctrl+A, Ctrl+C, End, Ctrl+V",
                    [](wxUIActionSimulator& k) {
                        k.Char('A', wxMOD_CONTROL);
                        k.Char('C', wxMOD_CONTROL);
                        k.Char(WXK_END);
                        k.Char('V', wxMOD_CONTROL);
                    },
                    "123123"}));

// The canvas keeps its shortcuts once the field has let the keyboard go.
TEST_F(TextFieldKeysTest, TheCanvasKeepsCtrlA)
{
    wxWindow* canvas = wxWindow::FindWindowById(MainWindowId::kCanvas);
    ASSERT_NE(canvas, nullptr);
    keys.Char('A', wxMOD_CONTROL);
    Settle();
    MovePointerTo(canvas, wxPoint(20, 20));
    canvas->SetFocus();
    ASSERT_TRUE(WaitForFocus(canvas, "the canvas"));
    keys.Char('A', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(Controller().GetCurrentImpo()->CountSelectedPositions(), Controller().GetCurrentImpo()->GetPositionCount());
}

} // namespace

// Keys typed after the click that gave the field the keyboard, before the program next rests,
// replace its text as on a quiet machine: the first key selects it before the field takes the
// key. A selection made at the rest, after the first key, had the next key replace what was
// typed ("92" became "2"); a selection given up at the key had "2" join "1 of 2" at the click.
TEST(SelectAllOnClickIn, KeysTypedBeforeTheProgramRestsReplaceTheText)
{
    wxFrame frame(nullptr, wxID_ANY, "field", wxPoint(40, 40), wxSize(300, 100));
    auto* field = new wxTextCtrl(&frame, wxID_ANY, "100 %");
    auto* other = new wxTextCtrl(&frame, wxID_ANY, "", wxPoint(0, 50));
    SelectAllOnClickIn(*field);
    frame.Show();
    other->SetFocus();
    ASSERT_TRUE(WaitForFocus(other, "the other field"));
    // The click as the toolkit delivers it: the keyboard comes with the press, and the cursor
    // goes where it was pressed.
    const auto send = [field](wxEvent&& event) {
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    };
    const auto click = [&] {
        send(wxMouseEvent(wxEVT_LEFT_DOWN));
        field->SetFocus();
        ASSERT_TRUE(WaitForFocus(field, "the field"));
        field->SetInsertionPoint(2);
        send(wxMouseEvent(wxEVT_LEFT_UP));
    };
    // A key as the toolkit delivers it, then its text as the field takes it: over a selection.
    const auto type = [&](char typed) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = typed;
        send(std::move(key));
        field->WriteText(wxString(typed));
    };
    click();
    type('9');
    type('2');
    Settle();
    EXPECT_EQ(field->GetValue().ToStdString(), "92");
    EXPECT_FALSE(field->HasSelection());

    // A second click before the rest places the cursor: nothing is selected, at the key or after.
    other->SetFocus();
    ASSERT_TRUE(WaitForFocus(other, "the other field"));
    click();
    send(wxMouseEvent(wxEVT_LEFT_DOWN));
    field->SetInsertionPoint(1);
    send(wxMouseEvent(wxEVT_LEFT_UP));
    type('0');
    Settle();
    EXPECT_EQ(field->GetValue().ToStdString(), "902");
    EXPECT_FALSE(field->HasSelection());

    // Without a key, the rest selects the whole text.
    other->SetFocus();
    ASSERT_TRUE(WaitForFocus(other, "the other field"));
    click();
    field->SetInsertionPointEnd();
    Settle();
    EXPECT_EQ(field->GetStringSelection().ToStdString(), "902");
}
