/*
 * Sends control events into a main window and checks that its controller applies each change of
 * the job once, with one undo step and one notice. Events start at a panel inside the frame and
 * climb the parent windows as wxWidgets command events do, so the tests cover the whole route and
 * not just the final handler. Results are read from the current imposition, the undo list and a
 * page window that counts refreshes. Further tests cover view options and sheet moves that must
 * leave no step, events without a usable record, and the accelerator tables swapped around a popup
 * editor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "foundation/userquery.h"
#include "host/hostbridge.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/navigationpanel.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/support/countingpagewindow.h"
#include "tests/support/guiwait.h"
#include "widgets/controlstatequery.h"
#include "widgets/dialogeventdata.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/lockbutton.h"
#include "widgets/popupeditor.h"
#include "widgets/rbpanel.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/valuechangeddata.h"

namespace {

// An id of the picture buttons' range that no picture button has.
constexpr int kNoPictureButton = 3808;

// A main window on the test's settings folder, with a panel inside it from which events rise
// as they do from the palettes' controls. Every change the controller makes is counted by the
// notice the window takes from it.
class MainFrameRoutingTest : public ControllerTest {
protected:
    // Sets up in a fixed order: a freshly started bridge, the frame, the query handler, the loaded
    // state, and last the counting window and the panel.
    MainFrameRoutingTest()
    {
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        m_frame = new MainFrame(nullptr, ProgramFolder(), MainFrame::kWindowId, "Projekt1", wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_FRAME_STYLE);
        // Every question is answered with OK, so no box can block a test. The handler is in place
        // before LoadState, which covers a question asked while loading too.
        m_previous = SetUserQueryHandler([](const UserQuery&) { return static_cast<int>(kAnswerOk); });
        m_frame->LoadState();
        notices = new CountingPageWindow(m_frame, &Main());
        sender = new wxPanel(m_frame, wxID_ANY);
        Job().SetJobMode(JobMode::kFull);
        // Setting up may already have caused refreshes; the count is cleared last so that a test
        // can expect 0 without clearing it first.
        notices->refreshes = 0;
    }

    ~MainFrameRoutingTest() override
    {
        SetUserQueryHandler(m_previous);
        // Destroy on a frame only queues it for deletion. Settle lets the deletion happen while
        // the bridge is still up, so the bridge must be shut down after it.
        m_frame->Destroy();
        Settle();
        HostBridge::Shutdown();
    }

    // The window's controller, where the events sent from the panel end; the base fixture's
    // Controller() is not what these tests look at.
    wxImpoController& Main() { return m_frame->GetController(); }
    ImpoJob& Job() { return Main().GetJob(); }
    // Fetched anew at each call and not checked for null, so the job must have a current
    // imposition.
    Impo& Current() { return *Main().GetCurrentImpo(); }

    // Sent from the panel inside the window, with the record attached for the event's duration.
    void Send(wxEventType type, int id, wxClientData* record = nullptr, int value = 0)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(sender);
        event.SetInt(value);
        // The event does not own the record: it is mostly a local object of the test, which reads
        // the handler's answer from it after Send returns.
        event.SetClientObject(record);
        // ProcessEvent runs the handlers before it returns, so the caller can check the outcome
        // right after Send.
        sender->GetEventHandler()->ProcessEvent(event);
        event.SetClientObject(nullptr);
    }

    wxString LastUndoName()
    {
        wxString name;
        Main().GetUndoName(name);
        return name;
    }

    bool OptionState(int id)
    {
        // An id the controller gives no answer for fails the test with its number, so it is not
        // mistaken for an option that is off.
        bool state = false;
        EXPECT_TRUE(Main().GetOptionState(id, state)) << id;
        return state;
    }

    // wxWidgets deletes child windows with their parent, so the destructor destroys the frame
    // alone and the panel needs no delete.
    MainFrame* m_frame = nullptr;
    wxPanel* sender = nullptr;
    // Every change the controller announces has the page windows follow it once.
    CountingPageWindow* notices = nullptr;

private:
    UserQueryHandler m_previous;
};

// Each key translates to a text of its own, so that a wrong key shows.
wxString TranslatedLabel(const char* key)
{
    // For "UNDO/LOCK" the text becomes "text of UNDO/LOCK". Call this before sending the event, so
    // that the text is there whenever the step takes its name.
    AddLangText(key, wxString("text of ") + key);
    return LangText(key);
}

TEST_F(MainFrameRoutingTest, ControlEventsReachTheControllerOnceWithTheirIdAndValue)
{
    // The records are declared outside the table because its lambdas capture them by reference:
    // send passes them on, and applied reads back whether the handler marked them.
    FlagPairData lock(true, false);
    SelectionChangedData choice(5, false);
    ValueChangedData rows;
    rows.value = 3;
    DialogEventData marksText(10, 0, false, "Ahoj", 0, 0);
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* undoKey;
        std::function<bool()> applied;
    };
    // The cases run in this order on one job and nothing is undone between them, so a new case
    // starts from what the earlier ones left.
    const Case cases[] = {
        {"check box", [&] { Send(wxEVT_CHECKBOX, ControlId::kCreepOn, nullptr, 1); }, "UNDO/THICKNESS",
         [&] { return OptionState(ControlId::kCreepOn); }},
        {"radio button", [&] { Send(wxEVT_RADIOBUTTON, ControlId::kRepeatPage, nullptr, 1); }, "UNDO/REPEATCOUNT",
         [&] { return OptionState(ControlId::kRepeatPage); }},
        {"lock", [&] { Send(wxEVT_LOCK_TOGGLED, ControlId::kBleedsLock, &lock); }, "UNDO/LOCK",
         [&] { return lock.IsChanged() && OptionState(ControlId::kBleedsLock); }},
        {"radio panel", [&] { Send(wxEVT_RADIO_PANEL_CHANGED, ControlId::kSheetAlign, &choice); }, "UNDO/SHEETALIGN",
         [&] {
             // Both sides are checked: the record comes back valid, and the imposition holds the 5
             // that the record carried.
             int chosen = 0;
             return choice.IsValid() && Current().GetChoice(ControlId::kSheetAlign, chosen) && chosen == 5;
         }},
        {"numeric field", [&] { Send(wxEVT_VALUE_CHANGED, ControlId::kRows, &rows); }, "UNDO/ROWCOUNT",
         [&] { return rows.valid && Current().GetRows() == 3; }},
        {"typed value", [&] { Send(wxEVT_POPUP_VALUE, 4086, &marksText); }, "UNDO/INFO",
         [&] {
             wxString text;
             return Current().GetMarksText(text, 10) == "Ahoj";
         }},
        // A toggle: a second delivery would switch it back.
        {"label", [&] { Send(wxEVT_LABEL_CLICKED, ControlId::kOutwardLabel); }, "UNDO/THICKNESS",
         [&] { return OptionState(ControlId::kCreepOutward); }},
    };
    for (const Case& c : cases) {
        const wxString undoName = TranslatedLabel(c.undoKey);
        // Read again for each case, since every earlier one has added a step.
        const int steps = Main().GetUndoCount();
        notices->refreshes = 0;
        c.send();
        EXPECT_TRUE(c.applied()) << c.what;
        // Exactly one: 0 would mean a lost event and 2 a second delivery, which a check box set to
        // the same value twice would not show.
        EXPECT_EQ(notices->refreshes, 1) << c.what;
        EXPECT_EQ(Main().GetUndoCount(), steps + 1) << c.what;
        EXPECT_EQ(LastUndoName(), undoName) << c.what;
    }
    EXPECT_FALSE(Main().IsSaved());
}

TEST_F(MainFrameRoutingTest, ImageButtonsPassTheirCheckedState)
{
    const wxString booklet = TranslatedLabel("UNDO/BOOKLET");
    // The layout palette's button, which the main window always has.
    auto* panel = dynamic_cast<wxImagePanel*>(wxWindow::FindWindowById(ControlId::kKindBooklet));
    ASSERT_NE(panel, nullptr);
    // SetValue puts the checked state in the button itself. The event sent below carries the value
    // 0 and comes from the panel, so the state has to be fetched from the window with that id.
    panel->SetValue(true);
    const int steps = Main().GetUndoCount();
    Send(wxEVT_BUTTON, ControlId::kKindBooklet);
    EXPECT_EQ(Current().GetLayoutKind(), Impo::kKindBooklet);
    EXPECT_EQ(Main().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), booklet);

    // The id of a window that is no picture button changes nothing.
    auto* plain = new wxPanel(sender, kNoPictureButton);
    // The booklet change above was counted, so the count starts again for the event that must do
    // nothing.
    notices->refreshes = 0;
    Send(wxEVT_BUTTON, kNoPictureButton);
    plain->Destroy();
    EXPECT_EQ(Current().GetLayoutKind(), Impo::kKindBooklet);
    EXPECT_EQ(notices->refreshes, 0);
}

TEST_F(MainFrameRoutingTest, ViewOnlyControlsRecordNoStep)
{
    CheckResults& results = Main().GetCheckMessages();
    // Marked valid by hand, so that the test can tell the view options, which keep the results,
    // from the job change at the end, which clears them.
    results.SetValid(true);
    const int steps = Main().GetUndoCount();
    Send(wxEVT_MENU, ControlId::kZoomToFit, nullptr, 1);
    EXPECT_TRUE(OptionState(ControlId::kZoomToFit));
    Send(wxEVT_MENU, ControlId::kZoomToFit, nullptr, 0);
    EXPECT_FALSE(OptionState(ControlId::kZoomToFit));
    Send(wxEVT_CHECKBOX, wxImpoController::kPreviewsId, nullptr, 1);
    EXPECT_TRUE(Main().IsPreviewOn());
    EXPECT_EQ(Main().GetUndoCount(), steps);
    EXPECT_TRUE(Main().IsSaved());
    EXPECT_TRUE(results.IsValid());

    // A change of the job throws the results of the last check away.
    Send(wxEVT_CHECKBOX, ControlId::kCreepOn, nullptr, 1);
    EXPECT_FALSE(results.IsValid());
}

TEST_F(MainFrameRoutingTest, EventsWithoutTheirRecordAreIgnored)
{
    ValueChangedData wrongKind;
    // The row count 2 is the trace to look for: if a handler took this record in spite of the
    // event's type, the grid could end with 2 rows.
    wrongKind.value = 2;
    const int steps = Main().GetUndoCount();
    for (wxEventType type : {wxEVT_LOCK_TOGGLED, wxEVT_RADIO_PANEL_CHANGED, wxEVT_VALUE_CHANGED, wxEVT_POPUP_VALUE,
                             wxEVT_QUERY_CONTROL_STATE}) {
        Send(type, ControlId::kRows);
        // For a value change this record is the right kind and would be applied, so that type is
        // sent only without a record.
        if (type != wxEVT_VALUE_CHANGED)
            Send(type, ControlId::kRows, &wrongKind);
    }
    EXPECT_EQ(notices->refreshes, 0);
    EXPECT_EQ(Main().GetUndoCount(), steps);
    EXPECT_NE(Current().GetRows(), 2);
}

TEST_F(MainFrameRoutingTest, ControlStateQueriesAreAnsweredInTheRecord)
{
    // The record is question and answer in one: the handler writes the value into it and marks it
    // valid. An id it has no answer for, as with kTwoSided below, leaves the record invalid.
    SelectionChangedData veryFirst;
    Send(wxEVT_QUERY_CONTROL_STATE, wxImpoController::kVeryFirstSheetId, &veryFirst);
    EXPECT_TRUE(veryFirst.IsValid());
    EXPECT_EQ(veryFirst.GetValue(), 0);

    SelectionChangedData unknown;
    Send(wxEVT_QUERY_CONTROL_STATE, ControlId::kTwoSided, &unknown);
    EXPECT_FALSE(unknown.IsValid());

    // Added straight to the list and not by a command. With this further imposition the last query
    // is expected to give 1, where the first gave 0.
    Main().GetImpoList().AddImpo(-1);
    SelectionChangedData veryLast;
    Send(wxEVT_QUERY_CONTROL_STATE, wxImpoController::kVeryLastSheetId, &veryLast);
    EXPECT_TRUE(veryLast.IsValid());
    EXPECT_EQ(veryLast.GetValue(), 1);
}

TEST_F(MainFrameRoutingTest, SheetButtonsAndKeysMoveWithoutAStep)
{
    Current().Recalculate(false);
    // Written after Recalculate, so that the job has three sheets whatever the layout came to. The
    // moves then go from sheet 1 to 2 and from 2 to 3.
    Current().sheetCount = 3;
    Current().currentSheet = 1;
    const int steps = Main().GetUndoCount();
    Send(wxEVT_NAVIGATION_BUTTON, 4117);
    EXPECT_EQ(Current().GetCurrentSheet(), 2);
    Send(wxEVT_MENU, 4118); // the End key's command
    EXPECT_EQ(Current().GetCurrentSheet(), 3);
    Send(wxEVT_NAVIGATION_COMMAND, ControlId::kSheetNumberField);
    EXPECT_EQ(Main().GetUndoCount(), steps);
    EXPECT_TRUE(Main().IsSaved());
}

TEST_F(MainFrameRoutingTest, RealControlsReachTheController)
{
    const wxString lockName = TranslatedLabel("UNDO/LOCK");
    const wxString thickness = TranslatedLabel("UNDO/THICKNESS");
    const int steps = Main().GetUndoCount();
    // Here the event comes from the lock helper and, below, from a label that turns a mouse press
    // into its own click event, so the records and ids are not made by Send.
    SendLockToggled(sender, ControlId::kBleedsLock, true);
    EXPECT_TRUE(OptionState(ControlId::kBleedsLock));
    auto* label = new wxLabel(sender, ControlId::kOutwardLabel, "label");
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    label->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(OptionState(ControlId::kCreepOutward));
    EXPECT_EQ(Main().GetUndoCount(), steps + 2);
    EXPECT_EQ(LastUndoName(), thickness);
}

// The palette table lets Delete, Home and End reach the editor while it is open.
TEST_F(MainFrameRoutingTest, PopupEditorSwitchesTheAcceleratorsAndCommitsOnce)
{
    const wxString info = TranslatedLabel("UNDO/INFO");
    const wxImpoController& controller = Main();
    ASSERT_TRUE(m_frame->GetAcceleratorTable()->IsSameAs(controller.GetMainAccelerators()));
    // Creating the editor is enough to switch the tables. The id 4086 and the 10 are those of the
    // typed value case above, so the text lands in the same marks text.
    auto* editor = new wxPopupEditor(sender, 4086, 20, 20, "Hallo", 10, 0, false, wxSize(40, -1));
    EXPECT_TRUE(m_frame->GetAcceleratorTable()->IsSameAs(controller.GetPaletteAccelerators()));
    const int steps = Main().GetUndoCount();
    editor->Close();
    // The second Close comes before Settle, while the editor object still exists; it must not
    // commit the text again, which the single new step below proves.
    editor->Close();
    Settle();
    EXPECT_TRUE(m_frame->GetAcceleratorTable()->IsSameAs(controller.GetMainAccelerators()));
    wxString text;
    EXPECT_EQ(Current().GetMarksText(text, 10), "Hallo");
    EXPECT_EQ(Main().GetUndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), info);
}

// The controller goes before the window's children: an editor still open must not reach it.
TEST_F(MainFrameRoutingTest, WindowWithAnOpenEditorClosesSafely)
{
    auto* editor = new wxPopupEditor(sender, 4086, 20, 20, "Hallo", 10, 0, false, wxSize(40, -1));
    editor->SetFocus();
    Settle();
    // Proves that the editor is still open when the test body ends, without which the destruction
    // that follows would test nothing.
    EXPECT_TRUE(m_frame->GetAcceleratorTable()->IsSameAs(Main().GetPaletteAccelerators()));
    // The fixture destroys the window with the editor in it.
}

} // namespace
