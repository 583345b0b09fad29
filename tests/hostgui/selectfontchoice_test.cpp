#include "dialogs/selectfontchoice.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>

#include "dialogs/dialogids.h"
#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/fontfamily.h"
#include "host/hostevents.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "tests/hostgui/standinhost.h"
#include "tests/hostgui/threadeventlog.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"

namespace {

template <typename Control>
Control* Find(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            return control;
    }
    return nullptr;
}

// The font check of the bridge on a real host: the list comes from the host's fonts through
// request 2036, and the user answers in the font dialog the plug-in installs.
class SelectFontChoiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetThreadEventTarget(&m_events);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::GetFontList().Clear();
        HostBridge::SetFontListFetched(false);
        HostBridge::SetBlockingWait(true);
        m_host = std::make_unique<StandInHost>(m_dir.Path());
        FontChoice::Install(&m_choice);
    }
    void TearDown() override
    {
        CancelModalActions();
        FontChoice::Install(nullptr);
        HostBridge::SetBlockingWait(false);
        HostBridge::Shutdown();
        m_host.reset();
        HostBridge::GetFontList().Clear();
        HostBridge::SetFontListFetched(false);
        SetThreadEventTarget(nullptr);
    }

    // The user picks the face in the list, types the size and presses the button.
    void Answer(const wxString& face, const wxString& size, int button)
    {
        WhenModal([this, face, size, button](wxDialog& dialog) {
            auto* list = Find<wxListBox>(dialog);
            ASSERT_NE(list, nullptr);
            for (unsigned i = 0; i < list->GetCount(); ++i)
                listed.Add(list->GetString(i));
            list->SetStringSelection(face);
            wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
            picked.SetEventObject(list);
            picked.SetInt(list->GetSelection());
            list->GetEventHandler()->ProcessEvent(picked);
            Find<wxComboBox>(dialog)->SetValue(size);
            ClickButton(dialog, button);
        });
    }

    // The question comes only when even the toolkit's default face is one the host lacks:
    // the host's own list, fetched through the host, without the default face's family.
    void TakeTheDefaultFaceFromTheHostsList()
    {
        ASSERT_FALSE(HostBridge::RequestFontList().empty());
        const wxFont fallback(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        const wxString family = ResolvedFontFamily(fallback.GetFaceName());
        wxArrayString& fonts = HostBridge::GetFontList();
        const int index = fonts.Index(family, false);
        ASSERT_NE(index, wxNOT_FOUND) << family;
        fonts.RemoveAt(static_cast<size_t>(index));
        ASSERT_FALSE(fonts.empty());
    }

    wxArrayString listed;

private:
    TempDir m_dir;
    ThreadEventLog m_events;
    std::unique_ptr<StandInHost> m_host;
    SelectFontChoice m_choice;
};

TEST_F(SelectFontChoiceTest, AnUnknownFaceIsChosenAmongTheHostsFonts)
{
    TakeTheDefaultFaceFromTheHostsList();
    Answer("DejaVu Serif", "14", DialogId::kOk);
    const wxFont font = HostBridge::CreateCheckedFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD,
                                                      "No Such Face Anywhere");
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    // The dialog offered what the host listed, in its sorted order.
    const wxArrayString& hostFonts = HostBridge::GetFontList();
    ASSERT_FALSE(hostFonts.empty());
    EXPECT_EQ(listed.size(), hostFonts.size());
    EXPECT_NE(listed.Index("DejaVu Serif"), wxNOT_FOUND);
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// A size no font can have keeps the size that was asked for.
TEST_F(SelectFontChoiceTest, AnUnusableSizeKeepsTheAskedSize)
{
    TakeTheDefaultFaceFromTheHostsList();
    for (const char* size : {"abc", "0", "5000", "12.5"}) {
        SCOPED_TRACE(size);
        Answer("DejaVu Serif", size, DialogId::kOk);
        const wxFont font = HostBridge::CreateCheckedFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                          wxFONTWEIGHT_NORMAL, "No Such Face Anywhere");
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetPointSize(), 9);
        EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
    }
}

TEST_F(SelectFontChoiceTest, CancelGivesNoFont)
{
    TakeTheDefaultFaceFromTheHostsList();
    Answer("DejaVu Serif", "12", DialogId::kCancel);
    EXPECT_FALSE(HostBridge::CreateCheckedFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                               "No Such Face Anywhere")
                     .IsOk());
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// A face the host has needs no question, and an unknown face gets the default face the host lists.
TEST_F(SelectFontChoiceTest, AnUnknownFaceFallsBackToTheListedDefaultFace)
{
    const wxFont font = HostBridge::CreateCheckedFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                      wxFONTWEIGHT_NORMAL, "No Such Face Anywhere");
    ASSERT_TRUE(font.IsOk());
    EXPECT_NE(HostBridge::GetFontList().Index(font.GetFaceName(), true), wxNOT_FOUND);
    EXPECT_EQ(AbandonedModalCount(), 0);
}

TEST_F(SelectFontChoiceTest, AKnownFaceAsksNothing)
{
    const wxFont font = HostBridge::CreateCheckedFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                      wxFONTWEIGHT_NORMAL, "DejaVu Sans");
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetPointSize(), 11);
}

} // namespace
