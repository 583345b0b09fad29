/*
 * Drives a bar that pairs a combo box of named records with a save and a delete button, inside a
 * real frame. The fixture fills the bar with three records; the tests then call its methods or
 * send it button and focus events, and read back the list, the shown text and the events that
 * climb to the frame. A click the bar holds back shows as an empty or unchanged log on the frame,
 * and one it refuses aloud also raises the refusal count. The answer to such a dialog has to be
 * armed before the press, since the press waits for it.
 */
#include "widgets/presetbar.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "tests/support/modaldriver.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/busygate.h"
#include "widgets/dialogparentsource.h"

namespace {

class FrameAsParent : public DialogParentSource {
public:
    explicit FrameAsParent(wxWindow* window) : m_window(window) {}
    wxWindow* GetParentWindow() const override { return m_window; }

private:
    wxWindow* m_window;
};

class PresetBarTest : public WidgetFrameTest {
protected:
    // Frame() is called while the members are being initialised, so the base fixture must have its
    // frame ready when its own constructor ends.
    PresetBarTest() : m_owner(Frame())
    {
        m_outside = new wxTextCtrl(Frame(), wxID_ANY, "outside");
        // Given 4095, the bar sends combo events as 4095, save clicks as 4099 and delete clicks as
        // 4100; the tests below compare with these numbers.
        m_bar = new wxPresetBar(Frame(), 4095, &m_owner, false);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_outside, 0, wxALL, 10);
        sizer->Add(m_bar, 0, wxALL | wxEXPAND, 10);
        Frame()->SetSizer(sizer);
        Layout();
        // Added out of order on purpose. The list sorts them to A4 at 0, Letter at 1 and Mine at
        // 2, and tests rely on those indexes. The flag is the record's readOnly: Mine alone may be
        // overwritten or deleted.
        m_bar->Append("Letter", new PresetClientData(true));
        m_bar->Append("A4", new PresetClientData(true));
        m_bar->Append("Mine", new PresetClientData(false));
    }
    // An armed answer captures this, so it is dropped before the fixture goes.
    ~PresetBarTest() override { CancelModalActions(); }

    // Counts the refusal shown by the next press; the user answers with OK. Armed just
    // before that press: the driver keeps polling until a dialog shows.
    void ExpectRefusal()
    {
        WhenModal([this](wxDialog& dialog) {
            ++m_refusals;
            ClickButton(dialog, 5100);
        });
    }

    // Sent as the button sends it: a modal refusal must not start inside the pointer's click.
    static void Press(wxWindow* button)
    {
        // ProcessEvent runs the handlers before it returns, so the log can be checked right after
        // the press. The sender is set by hand because an event made here carries none.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    FrameAsParent m_owner;
    wxTextCtrl* m_outside;
    wxPresetBar* m_bar;
    int m_refusals = 0;
};

TEST_F(PresetBarTest, ListIsKeptSortedWhateverTheOrderOfAppending)
{
    auto* b5 = new PresetClientData;
    // B5 sorts between A4 and Letter, which moves Letter from 1 to 2; deleting B5 below moves it
    // back.
    EXPECT_EQ(m_bar->Append("B5", b5), 1);
    EXPECT_EQ(m_bar->GetClientData(1), b5); // each record stays with its name
    std::vector<wxString> names;
    for (int i = 0; i < m_bar->GetCount(); ++i)
        names.push_back(m_bar->GetString(i));
    EXPECT_EQ(names, (std::vector<wxString>{"A4", "B5", "Letter", "Mine"}));
    EXPECT_EQ(m_bar->FindName("Letter"), 2);
    EXPECT_TRUE(m_bar->GetClientData(2)->readOnly);
    m_bar->Delete(1);
    EXPECT_EQ(m_bar->FindName("Letter"), 1);
    EXPECT_EQ(m_bar->GetCount(), 3);
}

TEST_F(PresetBarTest, IndexesOutsideTheListDoNothing)
{
    // With three entries the valid indexes are 0 to 2, so 3 is the first one past the end.
    for (int index : {-2, -1, 3, 100}) {
        m_bar->Delete(index);
        EXPECT_EQ(m_bar->GetClientData(index), nullptr) << index;
        EXPECT_EQ(m_bar->GetString(index), "") << index;
    }
    m_bar->SetSelection(1);
    // An index past the end leaves the earlier choice standing instead of clearing it.
    m_bar->SetSelection(7);
    EXPECT_EQ(m_bar->GetSelection(), 1);
    EXPECT_EQ(m_bar->GetCount(), 3);
    auto* extra = new wxStaticText(m_bar, wxID_ANY, "x");
    // The buttons' sizer starts with three items. Position 99 is turned down and the count stays
    // at three, so the same window can still be put in at 1 afterwards.
    m_bar->AddToSizer(extra, 99, 0, 0);
    EXPECT_EQ(m_bar->GetSaveButton()->GetContainingSizer()->GetItemCount(), 3u);
    m_bar->AddToSizer(extra, 1, 0, 0);
    EXPECT_EQ(m_bar->GetSaveButton()->GetContainingSizer()->GetItemCount(), 4u);
}

struct ValueCase {
    const char* text;
    const char* value;
};

class PresetBarValueTest : public PresetBarTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(PresetBarValueTest, ValueDropsTheTrailingStars)
{
    m_bar->SetValue(GetParam().text);
    EXPECT_EQ(m_bar->GetValue(), GetParam().value);
}

// Stars at the end go, however many there are, so a text of nothing but stars becomes empty. A
// star inside the name belongs to it: A*B stays whole.
INSTANTIATE_TEST_SUITE_P(Table, PresetBarValueTest, testing::Values(
    ValueCase{"Mine*", "Mine"}, ValueCase{"Mine**", "Mine"}, ValueCase{"***", ""},
    ValueCase{"A*B", "A*B"}, ValueCase{"", ""}));

TEST_F(PresetBarTest, ModifiedMarkIsOneStarAndOnlyOne)
{
    m_bar->SetSelection(m_bar->FindName("Mine"));
    m_bar->MarkModified(true);
    m_bar->MarkModified(true);
    // Read from the combo box, because the bar's own GetValue drops the star.
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "Mine*");
    EXPECT_TRUE(m_bar->IsMarkedModified());
    m_bar->MarkModified(false);
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "Mine");
    // Taking the mark off twice must not cut a letter from the name.
    m_bar->MarkModified(false);
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "Mine");
    EXPECT_FALSE(m_bar->IsMarkedModified());
}

TEST_F(PresetBarTest, ModifiedReadOnlyEntryShowsNoName)
{
    // A4 is read-only, so a change to it can't be kept under its name: the text empties, and with
    // no star shown the bar does not count as marked.
    m_bar->SetSelection(m_bar->FindName("A4"));
    m_bar->MarkModified(true);
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "");
    EXPECT_FALSE(m_bar->IsMarkedModified());
}

TEST_F(PresetBarTest, SaveClickPassesOnUnlessNameEmptyOrReadOnly)
{
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    m_bar->SetValue("");
    Press(m_bar->GetSaveButton());
    EXPECT_TRUE(clicks.ids.empty());

    // Names are compared by case, so "a4" is not the read-only A4 and the click passes on. No
    // dialog is due, so a real pointer click will do.
    m_bar->SetValue("a4");
    ClickAt(m_bar->GetSaveButton());
    EXPECT_EQ(clicks.ids, std::vector<int>{4099});

    m_bar->SetValue("New one*");
    Press(m_bar->GetSaveButton());
    EXPECT_EQ(clicks.ids, (std::vector<int>{4099, 4099}));
    EXPECT_EQ(m_refusals, 0);

    // The exact name of a read-only entry brings the refusal: the log stays at two clicks and the
    // text is emptied.
    m_bar->SetValue("A4");
    ExpectRefusal();
    Press(m_bar->GetSaveButton());
    EXPECT_EQ(clicks.ids.size(), 2u);
    EXPECT_EQ(m_refusals, 1);
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "");
}

TEST_F(PresetBarTest, DisabledBarPassesNoClickOn)
{
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    m_bar->SetSelection(m_bar->FindName("Mine"));
    m_bar->Disable();
    Settle();
    // Real clicks are needed here: Press hands the event straight to the button's handler and
    // would bypass the disabled state.
    ClickAt(m_bar->GetSaveButton());
    ClickAt(m_bar->GetDeleteButton());
    EXPECT_TRUE(clicks.ids.empty());
    m_bar->Enable();
    Settle();
    ClickAt(m_bar->GetDeleteButton());
    EXPECT_EQ(clicks.ids, std::vector<int>{4100});
    EXPECT_EQ(clicks.objects[0], m_bar->GetDeleteButton());
}

TEST_F(PresetBarTest, DeleteClickNeedsASelectedEntryThatMayBeDeleted)
{
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    // SetValue writes the text but selects no entry, so delete has nothing to act on and stays
    // silent, without a refusal.
    m_bar->SetValue("Mine");
    Press(m_bar->GetDeleteButton());
    EXPECT_TRUE(clicks.ids.empty());
    EXPECT_EQ(m_refusals, 0);

    m_bar->SetSelection(m_bar->FindName("Mine"));
    Press(m_bar->GetDeleteButton());
    EXPECT_EQ(clicks.ids, std::vector<int>{4100});

    m_bar->SetSelection(m_bar->FindName("Letter"));
    ExpectRefusal();
    Press(m_bar->GetDeleteButton());
    EXPECT_EQ(clicks.ids.size(), 1u);
    EXPECT_EQ(m_refusals, 1);
    // Still three after one click passed on and one refused: the bar reports the wish to delete
    // and leaves the removal to whoever receives the event.
    EXPECT_EQ(m_bar->GetCount(), 3);
}

TEST_F(PresetBarTest, TypedExactNameChoosesTheEntryWhenLeavingTheField)
{
    EventLog<wxCommandEvent> chosen(Frame(), wxEVT_COMBOBOX);
    std::vector<int> selections;
    // The selection is read while the event is being handled, which shows that it already carries
    // the index of the typed name.
    chosen.onEvent = [&](wxCommandEvent& event) { selections.push_back(event.GetSelection()); };
    m_bar->GetCombo()->SetFocus();
    WaitForFocus(m_bar->GetCombo(), "the preset name");
    wxUIActionSimulator sim;
    sim.Text("Mine");
    Settle();
    EXPECT_EQ(m_bar->GetCombo()->GetValue(), "Mine");
    m_outside->SetFocus();
    WaitForFocus(m_outside, "the field outside");
    ASSERT_EQ(chosen.ids, std::vector<int>{4095});
    EXPECT_EQ(chosen.objects[0], m_bar->GetCombo());
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_EQ(m_bar->GetSelection(), 2);

    // A name differing in case is no entry.
    m_bar->SetSelection(wxNOT_FOUND);
    m_bar->GetCombo()->SetFocus();
    WaitForFocus(m_bar->GetCombo(), "the preset name");
    // Set while the field has the focus, so that leaving it runs the name check on this text.
    m_bar->SetValue("mine");
    m_outside->SetFocus();
    WaitForFocus(m_outside, "the field outside");
    EXPECT_EQ(chosen.ids.size(), 1u);
    EXPECT_EQ(m_bar->FindName("mine"), -1);
}

TEST_F(PresetBarTest, ClearEmptiesListAndText)
{
    m_bar->SetValue("Mine");
    m_bar->Clear();
    EXPECT_EQ(m_bar->GetCount(), 0);
    EXPECT_EQ(m_bar->GetValue(), "");
    EXPECT_EQ(m_bar->GetSelection(), -1);
}

TEST_F(PresetBarTest, ButtonsAboveOrBelowTheList)
{
    auto* above = new wxPresetBar(Frame(), 4096, &m_owner, true);
    // The index is spelled as size_t because a plain 0 would also fit the overloads of GetItem
    // that take a pointer.
    EXPECT_TRUE(above->GetSizer()->GetItem(size_t{0})->IsSizer());
    EXPECT_EQ(above->GetSizer()->GetItem(size_t{2})->GetWindow(), above->GetCombo());
    EXPECT_EQ(m_bar->GetSizer()->GetItem(size_t{0})->GetWindow(), m_bar->GetCombo());
    EXPECT_EQ(m_bar->GetSaveButton()->GetSize(), wxSize(19, 19));
}

} // namespace
