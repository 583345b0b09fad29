/*
 * Checks the life of the popup text editor: it opens with its text selected, ends once through
 * Enter, Tab, Escape or loss of focus, and is destroyed only later, when the event loop runs. The
 * fixture's frame records the opened, closed and value events, which travel up from the editor
 * through its parent panel. Most tests hand key and focus events directly to the editor, look at
 * the immediate effect, then call Settle to let the deferred destruction happen. Others cover real
 * key presses, placement within the parent and parents that are destroyed or scrolled at awkward
 * moments.
 */
#include "widgets/popupeditor.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "tests/support/gtkcomplaints.h"
#include "tests/support/guiwait.h"

namespace {

constexpr wxWindowID kEditorId = 4086;

// A copy of what a value event carried, so that a test can look at it after the event and the
// editor are gone.
struct Committed {
    int id;
    int kind;
    int index;
    bool flag;
    wxString text;
    int extraA;
    int extraB;
};

class PopupEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "popup", wxDefaultPosition, wxSize(400, 300));
        m_parent = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        // Bound before any editor exists, because the opened event is already sent while the
        // editor is being constructed.
        m_frame->Bind(wxEVT_POPUP_OPENED, [this](wxCommandEvent& event) { m_opened.push_back(event.GetId()); });
        m_frame->Bind(wxEVT_POPUP_CLOSED, [this](wxCommandEvent& event) { m_closed.push_back(event.GetId()); });
        m_frame->Bind(wxEVT_POPUP_VALUE, [this](wxCommandEvent& event) {
            auto* data = static_cast<DialogEventData*>(event.GetClientObject());
            // A failed assertion leaves only this handler, not the test; the value is then not
            // recorded, and the test's own count shows it.
            ASSERT_NE(data, nullptr);
            // The editor is still whole while its value is handled.
            auto* editor = dynamic_cast<wxPopupEditor*>(event.GetEventObject());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->GetValue(), data->GetText());
            m_values.push_back({event.GetId(), data->GetKind(), data->GetIndex(), data->GetFlag(),
                                data->GetText(), data->GetExtraA(), data->GetExtraB()});
        });
        m_frame->Show();
    }

    void TearDown() override
    {
        // Null when a test has destroyed the frame itself. Destroy only queues a top-level window
        // for deletion, so Settle follows to let it happen.
        if (m_frame)
            m_frame->Destroy();
        Settle();
    }

    wxPopupEditor* Open(const wxString& text = "12.5")
    {
        // 5, 3 and true are the kind, index and flag that must come back unchanged in the value
        // event. The parent owns the editor, so tests don't delete it.
        return new wxPopupEditor(m_parent, kEditorId, 100, 50, text, 5, 3, true, wxSize(40, -1));
    }


    static void Key(wxPopupEditor* editor, int code)
    {
        // The event is handled before ProcessEvent returns and needs no real focus, so a test can
        // check the effect on the next line.
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(key);
    }

    static void LoseFocus(wxPopupEditor* editor)
    {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->GetId());
        lost.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(lost);
    }

    // FindWindowById finds hidden windows too, so hiding an ended editor would not be enough to
    // make this false.
    bool EditorExists() const { return wxWindow::FindWindowById(kEditorId, m_parent) != nullptr; }

    wxFrame* m_frame = nullptr;
    wxPanel* m_parent = nullptr;
    std::vector<int> m_opened;
    std::vector<int> m_closed;
    std::vector<Committed> m_values;
};

struct EndCase {
    const char* name;
    int key; // 0: the focus is lost instead
    bool commits;
};

class PopupEditorEndTest : public PopupEditorTest, public testing::WithParamInterface<EndCase> {};

TEST_P(PopupEditorEndTest, EndsOnceAndDestroysItselfAfterTheHandler)
{
    const EndCase& c = GetParam();
    wxPopupEditor* editor = Open();
    // Differs from the opening text, so the test can tell that the current text is committed and
    // not the first one.
    editor->ChangeValue("B-12");
    if (c.key != 0)
        Key(editor, c.key);
    else
        LoseFocus(editor);
    // An owner looking for an open editor no longer finds this one.
    EXPECT_FALSE(EditorExists());
    // Everything that may follow: the focus loss of hiding, a close request from outside.
    LoseFocus(editor);
    // The pointer is still valid because destruction waits for the event loop; after Settle it
    // must not be used.
    editor->Close();
    Key(editor, WXK_RETURN);
    Settle();

    EXPECT_FALSE(EditorExists());
    EXPECT_EQ(m_opened, (std::vector<int>{kEditorId}));
    EXPECT_EQ(m_closed, (std::vector<int>{kEditorId}));
    // Escape still sends the closed event checked above, but no value.
    if (!c.commits) {
        EXPECT_TRUE(m_values.empty());
        return;
    }
    ASSERT_EQ(m_values.size(), 1u);
    const Committed& v = m_values[0];
    EXPECT_EQ(v.id, kEditorId);
    EXPECT_EQ(v.kind, 5);
    EXPECT_EQ(v.index, 3);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.text, "B-12");
    EXPECT_EQ(v.extraA, 0);
    EXPECT_EQ(v.extraB, 0);
}

// The last argument names the cases after their first field. GoogleTest allows only letters,
// digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Table, PopupEditorEndTest, testing::Values(
    EndCase{"Enter", WXK_RETURN, true}, EndCase{"Tab", WXK_TAB, true},
    EndCase{"FocusLoss", 0, true}, EndCase{"Escape", WXK_ESCAPE, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(PopupEditorTest, OtherKeysReachTheText)
{
    wxPopupEditor* editor = Open("");
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '7';
    key.m_uniChar = '7';
    // Unlike Key, EmulateKeyPress enters the character into the control. The text changes, but no
    // value is sent before Enter.
    ASSERT_TRUE(editor->EmulateKeyPress(key));
    EXPECT_EQ(editor->GetValue(), "7");
    EXPECT_TRUE(m_values.empty());
    Key(editor, WXK_RETURN);
    Settle();
    ASSERT_EQ(m_values.size(), 1u);
    EXPECT_EQ(m_values[0].text, "7");
}

// Real key presses through the X server: typing replaces the selected text, Enter commits.
TEST_F(PopupEditorTest, KeyPressesThroughTheDisplay)
{
    // The editor closes itself when it loses the focus, so it is only looked at while it lives.
    wxWeakRef<wxPopupEditor> editor = Open("99");
    m_frame->Raise();
    // Without a window manager the keyboard follows the pointer, which an earlier test may
    // have left over another window.
    MovePointerTo(editor, wxPoint(2, 2));
    editor->SetFocus();
    // The weak reference is tested first, since events run during the wait may destroy the editor.
    // A display without focus says nothing about the editor, so the test is skipped and not
    // failed.
    if (!YieldUntil([&editor] { return editor && wxWindow::FindFocus() == editor.get(); }))
        GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    sim.Text("B-12");
    // The server delivers keys on its own time: Enter goes only after the text has arrived.
    EXPECT_TRUE(YieldUntil([&editor] { return !editor || editor->GetValue() == "B-12"; }));
    // The wait above also ends when the editor is gone, so this tells that case apart before more
    // keys are sent.
    ASSERT_TRUE(editor) << "the editor closed before Enter";
    sim.Char(WXK_RETURN);
    // The result is not checked here: if the wait runs out, the count of values below fails.
    YieldUntil([this] { return !m_closed.empty(); });
    ASSERT_EQ(m_values.size(), 1u);
    EXPECT_EQ(m_values[0].text, "B-12");
    EXPECT_EQ(m_closed.size(), 1u);
}

TEST_F(PopupEditorTest, OpensWithItsTextSelected)
{
    wxPopupEditor* editor = Open("210");
    long from = -1;
    long to = -1;
    editor->GetSelection(&from, &to);
    // The selection runs from 0 to 3, the whole of the three characters, so the first key typed
    // replaces them.
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    EXPECT_EQ(editor->GetName(), "text");
}

TEST_F(PopupEditorTest, ValueHandlerThatClosesAgainCommitsOnce)
{
    m_frame->Bind(wxEVT_POPUP_VALUE, [](wxCommandEvent& event) {
        // Handlers bound later run first, so without Skip the fixture's handler would never record
        // the value. The Close that follows re-enters the ending while the value is still being
        // handled.
        event.Skip();
        static_cast<wxWindow*>(event.GetEventObject())->Close();
    });
    wxPopupEditor* editor = Open();
    Key(editor, WXK_RETURN);
    Settle();
    EXPECT_EQ(m_values.size(), 1u);
    EXPECT_EQ(m_closed.size(), 1u);
}

TEST_F(PopupEditorTest, ParentDestroyedBeforeTheDeferredDestructionIsSafe)
{
    wxPopupEditor* editor = Open();
    int closedHere = 0;
    // Counted at the editor itself. Without Skip the event goes no further, so the frame's own
    // list does not see it.
    editor->Bind(wxEVT_POPUP_CLOSED, [&closedHere](wxCommandEvent&) { ++closedHere; });
    Key(editor, WXK_RETURN);
    ASSERT_EQ(m_values.size(), 1u);
    // A child window is deleted at once, not queued, so the editor is gone before Settle reaches
    // the destruction it had put off.
    m_parent->Destroy(); // takes the hidden editor with it
    m_parent = nullptr;
    Settle();
    EXPECT_EQ(closedHere, 1);
    EXPECT_EQ(m_values.size(), 1u);
}

TEST_F(PopupEditorTest, ParentDestroyedWhileOpenEndsWithoutValue)
{
    Open();
    m_frame->Destroy();
    // Keeps TearDown from destroying the frame a second time.
    m_frame = nullptr;
    Settle();
    EXPECT_TRUE(m_values.empty());
}

struct PlaceCase {
    const char* name;
    int parentWidth;
    int x;
    int y;
    int width;
    int expectedLeft;
    int expectedWidth;
};

class PopupEditorPlaceTest : public PopupEditorTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PopupEditorPlaceTest, StaysInsideTheParent)
{
    const PlaceCase& c = GetParam();
    // Sized before the editor is created, because the constructor places the editor against the
    // parent's current width.
    m_parent->SetSize(c.parentWidth, 300);
    auto* editor = new wxPopupEditor(m_parent, kEditorId, c.x, c.y, "1", 0, 0, false, wxSize(c.width, -1));
    const wxRect rect = editor->GetRect();
    EXPECT_EQ(rect.x, c.expectedLeft);
    EXPECT_EQ(rect.width, c.expectedWidth);
    EXPECT_GE(rect.y, 0);
    // With y well below the top, the editor is centred on it vertically. For y = 0 that would give
    // a negative top, so only the check above applies.
    if (c.y > rect.height) {
        EXPECT_EQ(rect.y, c.y - rect.height / 2);
    }
}

// The left edge is x minus half the width, kept inside the parent: 100 - 20 = 80; 195 - 20 = 175
// would end at 215, so 200 - 40 = 160; 10 - 20 = -10 becomes 0. A parent of 30 cuts the width of
// 40 to 30.
INSTANTIATE_TEST_SUITE_P(Table, PopupEditorPlaceTest, testing::Values(
    PlaceCase{"Centred", 400, 100, 150, 40, 80, 40},
    PlaceCase{"NearRightEdge", 200, 195, 150, 40, 160, 40},
    PlaceCase{"NearLeftEdge", 200, 10, 150, 40, 0, 40},
    PlaceCase{"AtTopEdge", 200, 100, 0, 40, 80, 40},
    PlaceCase{"WiderThanParent", 30, 15, 150, 40, 0, 30}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(PopupEditorTest, RectangleFormStandsWhereItIsPut)
{
    // This constructor takes the left, top, width and height as they are, without centring on the
    // point.
    auto* editor = new wxPopupEditor(m_parent, wxID_ANY, 20, 30, 120, 24, "Sheet 1", 16, 2, false);
    EXPECT_EQ(editor->GetRect(), wxRect(20, 30, 120, 24));
    EXPECT_EQ(m_opened.size(), 1u);
    Key(editor, WXK_TAB);
    Settle();
    ASSERT_EQ(m_values.size(), 1u);
    EXPECT_EQ(m_values[0].kind, 16);
    EXPECT_EQ(m_values[0].text, "Sheet 1");
}

} // namespace

// An editor ended by Escape stays in its parent until the next idle time; a canvas that
// scrolls meanwhile (a palette sliding into place resizes it) moves every child it holds, and
// a hidden one made the toolkit complain on the terminal.
TEST(PopupEditorInCanvasTest, ACanvasScrolledWhileTheEndedEditorWaitsSaysNothing)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(400, 300));
    auto* canvas = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    canvas->SetScrollRate(1, 1);
    // Larger than the window in both directions, so that the Scroll call below really moves the
    // canvas.
    canvas->SetVirtualSize(2000, 2000);
    frame->Show();
    Settle();
    auto* editor = new wxPopupEditor(canvas, kEditorId, 100, 50, "7", 0, 0, false, wxSize(40, -1));
    Settle();
    {
        // Lives only through the ending and the scroll, so messages from the set-up or the later
        // destruction are not counted.
        GtkComplaints complaints;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(key);
        EXPECT_FALSE(editor->IsShownOnScreen());
        // Has to come before Settle, while the ended editor is hidden but still a child of the
        // canvas.
        canvas->Scroll(60, 40);
        const std::vector<std::string> lines = complaints.Lines();
        EXPECT_TRUE(lines.empty()) << JoinedLines(lines);
    }
    Settle();
    EXPECT_EQ(wxWindow::FindWindowById(kEditorId, canvas), nullptr);
    frame->Destroy();
    Settle();
}
