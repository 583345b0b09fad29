#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/mainwindow/mainframefixture.h"

namespace {

constexpr int kSeparator = 0;
constexpr int kSubmenu = -1;

// The ids of a menu's items in order: separators 0, submenus without an id of their own -1.
std::vector<int> IdsOf(const wxMenu& menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            ids.push_back(kSeparator);
        else if (item->IsSubMenu() && item->GetId() < 0)
            ids.push_back(kSubmenu);
        else
            ids.push_back(item->GetId());
    }
    return ids;
}

struct ModeMenus {
    int mode;
    std::vector<std::vector<int>> menus;
    std::vector<int> toolbars;
};

const ModeMenus kMenusByMode[] = {
    {4,
     {{3623, 3624, 3625, 3626, 0, 3628, 3631, 0, 3629, 3630, 0, 3671, 3672, 0, 3642, 3647, 3640, 0, 3627},
      {5007, 5008, 0, 3648, 3649, 0, 3650, 3651, 3652, 3653, 0, 3654, 3655, 3656, 3657, 0, 3812, 3669},
      {3643, 0, 3658, 3659, 0, 3660, 3662, 3661, 0, 3665, 3663, 3664, 3666, 3667},
      {kSubmenu, 4104, 4103, 4109, 3641, 3668},
      // The job's one page group has its page-window entry at the top.
      {MainWindowId::kFirstPagesItem, MainWindowId::kWindowSize, MainWindowId::kWindowQuick,
       MainWindowId::kWindowMarks, MainWindowId::kWindowRepeat, MainWindowId::kWindowScale,
       MainWindowId::kWindowThickness, MainWindowId::kWindowGroups, MainWindowId::kWindowMoreImpo,
       MainWindowId::kWindowAutoFill, MainWindowId::kWindowCheck},
      {5009, 5014}},
     {MainWindowId::kToolBarMain, MainWindowId::kToolBarTools, MainWindowId::kToolBarFile}},
    {1,
     {{3623, 3624, 3625, 3626, 0, 3628, 3631, 0, 3671, 0, 3642, 3647, 3640, 0, 3627},
      {5007, 5008, 0, 3653, 0, 3812, 3669},
      {3643, 0, 3658, 3659, 0, 3660, 3662, 3661},
      {kSubmenu, 4104, 4103, 4109, 3641, 3668},
      {MainWindowId::kWindowSize, MainWindowId::kWindowQuick, MainWindowId::kWindowMarks, MainWindowId::kWindowRepeat,
       MainWindowId::kWindowScale, MainWindowId::kWindowCheck},
      {5009, 5014}},
     {MainWindowId::kToolBarMain, MainWindowId::kToolBarFile}},
};

const char* const kTitles[] = {"MNU/FILE", "MNU/EDIT", "MNU/IMPO", "MNU/VIEW", "MNU/WINDOW", "MNU/HELP"};

// Label key, shortcut and help key of every item the table names; the help key is the label
// key with "TIP" unless given.
struct ItemText {
    const char* key;
    const char* shortcut;
    const char* help;
};

const std::map<int, ItemText> kItemTexts = {
    {3623, {"MNU/FILE/NEW", "\tCtrl+N", nullptr}},
    {3624, {"MNU/FILE/OPEN", "\tCtrl+O", nullptr}},
    {3625, {"MNU/FILE/SAVE", "\tCtrl+S", nullptr}},
    {3626, {"MNU/FILE/SAVEAS", "\tCtrl+Shift+S", "MNU/FILE/SAVETIP"}},
    {3628, {"MNU/FILE/OPENASTEMPL", "", nullptr}},
    {3631, {"MNU/FILE/SAVEASTEMPL", "", nullptr}},
    {3629, {"MNU/FILE/APPENDIMPO", "", nullptr}},
    {3630, {"MNU/FILE/APPENDFROMTEMPL", "", nullptr}},
    {3671, {"MNU/FILE/LASTTEMPL", "", ""}},
    {3672, {"MNU/FILE/LASTIMPO", "", ""}},
    {3642, {"MNU/FILE/IMPORTSELPDF", "", nullptr}},
    {3647, {"MNU/FILE/IMPORTACTUALPDF", "", nullptr}},
    {3640, {"MNU/FILE/GENER", "\tCtrl+G", nullptr}},
    {3627, {"MNU/FILE/QUIT", "", nullptr}},
    {3648, {"MNU/EDIT/SELECTALL", "\tCtrl+A", nullptr}},
    {3649, {"MNU/EDIT/DESELECT", "\tCtrl+D", nullptr}},
    {3650, {"MNU/EDIT/DELETE", "", nullptr}},
    {3812, {"MNU/EDIT/SETTING", "", nullptr}},
    {3669, {"MNU/EDIT/SETTINGIMPO", "", nullptr}},
    {3643, {"MNU/IMPO/AUTO", "", nullptr}},
    {3658, {"MNU/IMPO/ONE", "", nullptr}},
    {3661, {"MNU/IMPO/BOOKLET", "", nullptr}},
    {3667, {"MNU/IMPO/CHECKPAGES", "", nullptr}},
    {MainWindowId::kToolBarMain, {"MNU/VIEW/TOOLBARMAIN", "", nullptr}},
    {4104, {"MNU/VIEW/+", "\tCtrl++", nullptr}},
    {4103, {"MNU/VIEW/-", "\tCtrl+-", nullptr}},
    {4109, {"MNU/VIEW/FIT", "\tCtrl+0", nullptr}},
    {3641, {"MNU/VIEW/PREVIEW", "", nullptr}},
    {3668, {"MNU/VIEW/RULERS", "", nullptr}},
    {MainWindowId::kWindowSize, {"MNU/WINDOW/SIZE", "", nullptr}},
    {MainWindowId::kWindowCheck, {"MNU/WINDOW/CHECK", "", nullptr}},
    {5009, {"MNU/HELP/HELP", "\tF1", nullptr}},
    {5014, {"MNU/HELP/ABOUT", "", nullptr}},
};

const std::set<int> kCheckItems = {3643, 3665, 3663, 3664, 3666,
                                   MainWindowId::kToolBarMain, MainWindowId::kToolBarTools, MainWindowId::kToolBarFile,
                                   3641, 3668,
                                   MainWindowId::kWindowSize, MainWindowId::kWindowQuick, MainWindowId::kWindowMarks,
                                   MainWindowId::kWindowRepeat, MainWindowId::kWindowScale,
                                   MainWindowId::kWindowThickness, MainWindowId::kWindowGroups,
                                   MainWindowId::kWindowMoreImpo, MainWindowId::kWindowAutoFill,
                                   MainWindowId::kWindowCheck, MainWindowId::kFirstPagesItem};
const std::set<int> kRadioItems = {3658, 3659, 3660, 3662, 3661};

class MainFrameMenusTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        Start();
    }

    wxMenuBar& Bar() { return *Frame().GetMenuBar(); }
    wxMenuItem* Item(int id) { return Bar().FindItem(id); }
    // The update pass that runs when a menu opens.
    void UpdateMenus()
    {
        Frame().UpdateWindowUI();
        Frame().DoMenuUpdates();
    }
    void SwitchMode(int mode)
    {
        Controller().SetJobMode(mode, false);
        Frame().CreateMenuBar();
        UpdateMenus();
    }
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i)
            Controller().GetPageSources().InsertPage(SourcePage::SourcePageForFile("/jobs/a.pdf", i + 1), 0, i);
    }
};

TEST_F(MainFrameMenusTest, MenusOfEachModeFollowTheTable)
{
    for (const ModeMenus& expected : kMenusByMode) {
        SCOPED_TRACE(expected.mode);
        SwitchMode(expected.mode);
        ASSERT_EQ(Bar().GetMenuCount(), 6u);
        for (size_t m = 0; m < 6; ++m) {
            SCOPED_TRACE(kTitles[m]);
            EXPECT_EQ(Bar().GetMenuLabel(m), LangText(kTitles[m]));
            EXPECT_EQ(IdsOf(*Bar().GetMenu(m)), expected.menus[m]);
        }
        const wxMenuItem* toolbars = Bar().GetMenu(3)->FindItemByPosition(0);
        ASSERT_TRUE(toolbars->IsSubMenu());
        EXPECT_EQ(toolbars->GetItemLabel(), LangText("MNU/VIEW/TOOLBARS"));
        EXPECT_EQ(IdsOf(*toolbars->GetSubMenu()), expected.toolbars);

        for (const auto& [id, text] : kItemTexts) {
            const wxMenuItem* item = Item(id);
            if (!item)
                continue; // absent in this mode, as the id lists say
            SCOPED_TRACE(id);
            EXPECT_EQ(item->GetItemLabel(), LangText(text.key) + text.shortcut);
            const wxString help = text.help ? (*text.help ? LangText(text.help) : wxString())
                                            : LangText(wxString(text.key) + "TIP");
            EXPECT_EQ(item->GetHelp(), help);
        }
        for (size_t m = 0; m < 6; ++m) {
            for (const wxMenuItem* item : Bar().GetMenu(m)->GetMenuItems()) {
                const int id = item->GetId();
                if (item->IsSeparator() || item->IsSubMenu())
                    continue;
                SCOPED_TRACE(id);
                EXPECT_EQ(item->IsCheck(), kCheckItems.count(id) == 1);
                EXPECT_EQ(item->IsRadio(), kRadioItems.count(id) == 1);
            }
        }
    }
}

// What the update pass shows for each state of the job.
TEST_F(MainFrameMenusTest, UpdateRulesFollowTheJobState)
{
    SwitchMode(4);
    Impo& impo = *Controller().GetCurrentImpo();
    const auto label = [this](int id) { return Item(id)->GetItemLabel(); };

    struct State {
        const char* name;
        std::function<void()> apply;
        std::map<int, bool> enabled;
        std::map<int, bool> checked;
        std::map<int, const char*> labels;
    };
    const State states[] = {
        {"fresh job",
         [] {},
         {{3625, false}, {3649, false}, {3650, false}, {3656, false}, {3657, false}, {3647, false}},
         {{3643, false}, {3668, false}, {3641, Controller().IsPreviewOn()}},
         {{3651, "MNU/EDIT/ROTSHEETRIGHT"}, {3652, "MNU/EDIT/ROTSHEETLEFT"}, {3653, "MNU/EDIT/RESET"},
          {3654, "MNU/EDIT/DUPLROW"}, {3655, "MNU/EDIT/DUPLCOL"}}},
        {"a selection and an unsaved change",
         [&] {
             impo.SelectAll(true);
             Controller().PushUndo("edit", false);
         },
         {{3625, true}, {3649, true}, {3650, true}, {3656, true}, {3657, true}},
         {},
         {{3651, "MNU/EDIT/ROTRIGHT"}, {3652, "MNU/EDIT/ROTLEFT"}, {3653, "MNU/EDIT/RESETPOZ"},
          {3654, "MNU/EDIT/DUPLSELROW"}, {3655, "MNU/EDIT/DUPLSELCOL"}}},
        {"one-sided booklet",
         [&] {
             impo.SelectAll(false);
             Controller().SetJobSetting(3799, 1, false);
             Controller().SetJobSetting(3802, 1, false);
         },
         {{3649, false}, {3664, false}},
         {{3658, true}, {3659, false}, {3661, true}, {3660, false}, {3662, false}},
         {}},
        {"two-sided n-up",
         [&] {
             Controller().SetJobSetting(3800, 1, false);
             Controller().SetJobSetting(3801, 1, false);
         },
         {{3664, true}},
         {{3658, false}, {3659, true}, {3660, true}, {3661, false}},
         {}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.apply();
        UpdateMenus();
        for (const auto& [id, on] : state.enabled)
            EXPECT_EQ(Item(id)->IsEnabled(), on) << id;
        for (const auto& [id, on] : state.checked)
            EXPECT_EQ(Item(id)->IsChecked(), on) << id;
        for (const auto& [id, key] : state.labels)
            EXPECT_EQ(label(id), LangText(key)) << id;
    }
    for (int id : {3665, 3663, 3666, 3664}) {
        bool state = false;
        impo.GetOptionState(id == 3665 ? 3804 : id == 3663 ? 3805 : id == 3666 ? 3807 : 3806, state);
        EXPECT_EQ(Item(id)->IsChecked(), state) << id;
    }

    SwitchMode(1);
    EXPECT_TRUE(Item(3643)->IsChecked());
    EXPECT_EQ(label(3653), LangText("MNU/EDIT/RESETAUTO"));
}

// Plain items while the job has no pages or is in quick mode; submenus otherwise, whose
// append and replace items follow the current page group.
TEST_F(MainFrameMenusTest, ImportItemsSwitchBetweenItemAndSubmenu)
{
    SwitchMode(4);
    wxMenu& file = *Frame().GetFileMenu();
    const auto form = [&](int id) {
        size_t position = 0;
        const wxMenuItem* item = Frame().GetFileMenu()->FindChildItem(id, &position);
        return item ? std::make_pair(item->IsSubMenu(), position) : std::make_pair(false, size_t(99));
    };
    const auto plainSelected = form(3642);
    const auto plainHost = form(3647);
    EXPECT_FALSE(plainSelected.first);
    EXPECT_FALSE(plainHost.first);

    AddPages(3);
    UpdateMenus();
    EXPECT_EQ(form(3642), std::make_pair(true, plainSelected.second)) << "same place, now a submenu";
    EXPECT_EQ(form(3647), std::make_pair(true, plainHost.second));
    EXPECT_EQ(file.FindChildItem(MainWindowId::kImportPdf)->GetItemLabel(), LangText("MNU/FILE/IMPORTPDF"));
    EXPECT_EQ(file.FindChildItem(MainWindowId::kImportHostDocument)->GetItemLabel(),
              LangText("MNU/FILE/IMPORTACTUALPDF"));
    EXPECT_EQ(IdsOf(*file.FindChildItem(MainWindowId::kImportPdf)->GetSubMenu()),
              (std::vector<int>{MainWindowId::kAppendPdf, MainWindowId::kReplacePdf, MainWindowId::kNewGroupPdf}));
    EXPECT_EQ(IdsOf(*file.FindChildItem(MainWindowId::kImportHostDocument)->GetSubMenu()),
              (std::vector<int>{MainWindowId::kAppendHostDocument, MainWindowId::kReplaceHostDocument,
                                MainWindowId::kNewGroupHostDocument}));
    UpdateMenus();
    EXPECT_EQ(Item(3636)->GetItemLabel(), LangText("MNU/FILE/APPEND"));
    EXPECT_EQ(Item(3636)->GetHelp(), LangText("MNU/FILE/APPENDTIP"));
    EXPECT_EQ(Item(3644)->GetHelp(), LangText("MNU/FILE/APPENDTIP"));
    EXPECT_TRUE(Item(3637)->IsEnabled());
    EXPECT_EQ(Item(3645)->GetItemLabel(), LangText("MNU/FILE/REPLACE"));

    SwitchMode(1);
    EXPECT_FALSE(form(3642).first);
    EXPECT_FALSE(form(3647).first);
    EXPECT_EQ(Frame().GetFileMenu()->FindChildItem(MainWindowId::kImportPdf)->GetItemLabel(),
              LangText("MNU/FILE/IMPORTSELPDF"));
}

TEST_F(MainFrameMenusTest, UndoAndRedoLabelsNameTheirSteps)
{
    UpdateMenus();
    EXPECT_FALSE(Item(5007)->IsEnabled());
    EXPECT_EQ(Item(5007)->GetItemLabel(), LangText("UNDO") + " \tCtrl+Z");
    EXPECT_FALSE(Item(5008)->IsEnabled());
    EXPECT_EQ(Item(5008)->GetItemLabel(), LangText("REDO") + " \tCtrl+Shift+Z");

    Controller().PushUndo(LangText("UNDO/ROTATE"), false);
    Controller().PushUndo(LangText("UNDO/BOOKLET"), false);
    UpdateMenus();
    EXPECT_TRUE(Item(5007)->IsEnabled());
    EXPECT_EQ(Item(5007)->GetItemLabel(), LangText("UNDO") + " " + LangText("UNDO/BOOKLET") + "\tCtrl+Z");

    Controller().Undo();
    UpdateMenus();
    EXPECT_EQ(Item(5007)->GetItemLabel(), LangText("UNDO") + " " + LangText("UNDO/ROTATE") + "\tCtrl+Z");
    EXPECT_TRUE(Item(5008)->IsEnabled());
    EXPECT_EQ(Item(5008)->GetItemLabel(), LangText("REDO") + " " + LangText("UNDO/BOOKLET") + "\tCtrl+Shift+Z");
}

TEST_F(MainFrameMenusTest, TitleNamesTheJobAndItsChanges)
{
    Frame().UpdateTitle();
    EXPECT_EQ(Frame().GetTitle(), "Trovane Duzudid - " + LangText("NONAME"));
    Controller().SetJobSetting(3802, 1, true);
    Frame().UpdateTitle();
    EXPECT_EQ(Frame().GetTitle(), "Trovane Duzudid - " + LangText("NONAME") + "*");
}

} // namespace
