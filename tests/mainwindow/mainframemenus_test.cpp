/*
 * Checks the menu bar and the title of a running main window against the state of its job. The
 * static part compares each mode's menus with tables of ids, labels, help texts and item kinds.
 * The dynamic part changes the job through the controller, runs the menu update pass and then
 * reads what the items show. That order matters throughout: a change of the job is expected in the
 * menus only after the pass, and a change of mode also needs the bar built again. Items are looked
 * up by id whenever they are read, because building the bar or swapping an item for a submenu
 * replaces the objects.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/mainwindow/mainframefixture.h"

namespace {

using namespace CommandId;

// Neither value may be the id of a real command, or that command could pass for a separator or a
// submenu in the lists. The tables below write the separator as a bare 0.
constexpr int kSeparator = 0;
constexpr int kSubmenu = -1;

// The ids of a menu's items in order: separators 0, submenus without an id of their own -1.
std::vector<int> IdsOf(const wxMenu& menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // A separator has an id of its own in wxWidgets, which is not 0, so it is mapped here to
        // keep the tables readable. A submenu that does have an id falls through to the last
        // branch and is listed by it, as the import items are once they become submenus.
        if (item->IsSeparator())
            ids.push_back(kSeparator);
        else if (item->IsSubMenu() && item->GetId() < 0)
            ids.push_back(kSubmenu);
        else
            ids.push_back(item->GetId());
    }
    return ids;
}

// What the menu bar holds in one job mode. The outer vector has one id list for each title in
// kTitles, in the same order; the toolbar list belongs to the submenu at the top of the View menu,
// which the View list itself shows only as kSubmenu.
struct ModeMenus {
    int mode;
    std::vector<std::vector<int>> menus;
    std::vector<int> toolbars;
};

// The lists are compared whole, so an item that is added, dropped or moved fails the test. Mode 1
// is the shorter set: its Window menu has six entries against eleven in mode 4, its toolbar
// submenu two against three, and its File menu has neither the append commands nor the job
// history.
const ModeMenus kMenusByMode[] = {
    {4,
     {{kNewJob, kOpen, kSave, kSaveAs, 0, kOpenAsTemplate, kSaveAsTemplate, 0, kAppendImpo, kAppendFromTemplate, 0,
       MainWindowId::kTemplateHistory, MainWindowId::kJobHistory, 0, kImportPdf, kImportHostDocument, kGenerate, 0,
       kQuit},
      {kUndo, kRedo, 0, kSelectAll, kDeselect, 0, kDeletePage, kRotateRight, kRotateLeft, kResetImpo, 0,
       MainWindowId::kDuplicateRowMenu, MainWindowId::kDuplicateColumnMenu, MainWindowId::kDeleteRowMenu,
       MainWindowId::kDeleteColumnMenu, 0, MainWindowId::kSettings, MainWindowId::kImpoSettings},
      {kQuickMode, 0, kLayoutOneSided, kLayoutTwoSided, 0, kLayoutNup, kLayoutCutStack, kLayoutBooklet, 0,
       kLayoutAutoSize, kLayoutAutoFill, kLayoutBind, kLayoutMoreSheets, kCheckPages},
      {kSubmenu, kZoomIn, kZoomOut, ControlId::kZoomToFitButton, kPreviews, MainWindowId::kRulers},
      // The job's one page group has its page-window entry at the top.
      {MainWindowId::kFirstPagesItem, MainWindowId::kWindowSize, MainWindowId::kWindowQuick,
       MainWindowId::kWindowMarks, MainWindowId::kWindowRepeat, MainWindowId::kWindowScale,
       MainWindowId::kWindowThickness, MainWindowId::kWindowGroups, MainWindowId::kWindowMoreImpo,
       MainWindowId::kWindowAutoFill, MainWindowId::kWindowCheck},
      {MainWindowId::kHelp, MainWindowId::kAbout}},
     {MainWindowId::kToolBarMain, MainWindowId::kToolBarTools, MainWindowId::kToolBarFile}},
    {1,
     {{kNewJob, kOpen, kSave, kSaveAs, 0, kOpenAsTemplate, kSaveAsTemplate, 0, MainWindowId::kTemplateHistory, 0,
       kImportPdf, kImportHostDocument, kGenerate, 0, kQuit},
      {kUndo, kRedo, 0, kResetImpo, 0, MainWindowId::kSettings, MainWindowId::kImpoSettings},
      {kQuickMode, 0, kLayoutOneSided, kLayoutTwoSided, 0, kLayoutNup, kLayoutCutStack, kLayoutBooklet},
      {kSubmenu, kZoomIn, kZoomOut, ControlId::kZoomToFitButton, kPreviews, MainWindowId::kRulers},
      {MainWindowId::kWindowSize, MainWindowId::kWindowQuick, MainWindowId::kWindowMarks, MainWindowId::kWindowRepeat,
       MainWindowId::kWindowScale, MainWindowId::kWindowCheck},
      {MainWindowId::kHelp, MainWindowId::kAbout}},
     {MainWindowId::kToolBarMain, MainWindowId::kToolBarFile}},
};

// Language keys by menu position, used both for the expected titles and to name the menu in a
// failure message.
const char* const kTitles[] = {"MNU/FILE", "MNU/EDIT", "MNU/IMPO", "MNU/VIEW", "MNU/WINDOW", "MNU/HELP"};

// Label key, shortcut and help key of every item the table names; the help key is the label
// key with "TIP" unless given.
struct ItemText {
    const char* key;
    // Added to the translated label as it stands. wxWidgets takes the text after the tab as the
    // accelerator, so the tab belongs to the value.
    const char* shortcut;
    const char* help;
};

// An item left out here simply has its text unchecked by the table test. Undo, redo, reset and the
// rotations are absent because their labels change with the job; the later tests check those. The
// import entries hold the plain form, which a job without pages shows.
const std::map<int, ItemText> kItemTexts = {
    {kNewJob, {"MNU/FILE/NEW", "\tCtrl+N", nullptr}},
    {kOpen, {"MNU/FILE/OPEN", "\tCtrl+O", nullptr}},
    {kSave, {"MNU/FILE/SAVE", "\tCtrl+S", nullptr}},
    {kSaveAs, {"MNU/FILE/SAVEAS", "\tCtrl+Shift+S", "MNU/FILE/SAVETIP"}},
    {kOpenAsTemplate, {"MNU/FILE/OPENASTEMPL", "", nullptr}},
    {kSaveAsTemplate, {"MNU/FILE/SAVEASTEMPL", "", nullptr}},
    {kAppendImpo, {"MNU/FILE/APPENDIMPO", "", nullptr}},
    {kAppendFromTemplate, {"MNU/FILE/APPENDFROMTEMPL", "", nullptr}},
    {MainWindowId::kTemplateHistory, {"MNU/FILE/LASTTEMPL", "", ""}},
    {MainWindowId::kJobHistory, {"MNU/FILE/LASTIMPO", "", ""}},
    {kImportPdf, {"MNU/FILE/IMPORTSELPDF", "", nullptr}},
    {kImportHostDocument, {"MNU/FILE/IMPORTACTUALPDF", "", nullptr}},
    {kGenerate, {"MNU/FILE/GENER", "\tCtrl+G", nullptr}},
    {kQuit, {"MNU/FILE/QUIT", "", nullptr}},
    {kSelectAll, {"MNU/EDIT/SELECTALL", "\tCtrl+A", nullptr}},
    {kDeselect, {"MNU/EDIT/DESELECT", "\tCtrl+D", nullptr}},
    {kDeletePage, {"MNU/EDIT/DELETE", "", nullptr}},
    {MainWindowId::kSettings, {"MNU/EDIT/SETTING", "", nullptr}},
    {MainWindowId::kImpoSettings, {"MNU/EDIT/SETTINGIMPO", "", nullptr}},
    {kQuickMode, {"MNU/IMPO/AUTO", "", nullptr}},
    {kLayoutOneSided, {"MNU/IMPO/ONE", "", nullptr}},
    {kLayoutBooklet, {"MNU/IMPO/BOOKLET", "", nullptr}},
    {kCheckPages, {"MNU/IMPO/CHECKPAGES", "", nullptr}},
    {MainWindowId::kToolBarMain, {"MNU/VIEW/TOOLBARMAIN", "", nullptr}},
    {kZoomIn, {"MNU/VIEW/+", "\tCtrl++", nullptr}},
    {kZoomOut, {"MNU/VIEW/-", "\tCtrl+-", nullptr}},
    {ControlId::kZoomToFitButton, {"MNU/VIEW/FIT", "\tCtrl+0", nullptr}},
    {kPreviews, {"MNU/VIEW/PREVIEW", "", nullptr}},
    {MainWindowId::kRulers, {"MNU/VIEW/RULERS", "", nullptr}},
    {MainWindowId::kWindowSize, {"MNU/WINDOW/SIZE", "", nullptr}},
    {MainWindowId::kWindowCheck, {"MNU/WINDOW/CHECK", "", nullptr}},
    {MainWindowId::kHelp, {"MNU/HELP/HELP", "\tF1", nullptr}},
    {MainWindowId::kAbout, {"MNU/HELP/ABOUT", "", nullptr}},
};

// Membership is tested in both directions: an id in the set has to be a check item, and an id
// outside it must not be one. A new checkable entry in a menu therefore needs its id here.
const std::set<int> kCheckItems = {kQuickMode, kLayoutAutoSize, kLayoutAutoFill, kLayoutBind, kLayoutMoreSheets,
                                   MainWindowId::kToolBarMain, MainWindowId::kToolBarTools, MainWindowId::kToolBarFile,
                                   kPreviews, MainWindowId::kRulers,
                                   MainWindowId::kWindowSize, MainWindowId::kWindowQuick, MainWindowId::kWindowMarks,
                                   MainWindowId::kWindowRepeat, MainWindowId::kWindowScale,
                                   MainWindowId::kWindowThickness, MainWindowId::kWindowGroups,
                                   MainWindowId::kWindowMoreImpo, MainWindowId::kWindowAutoFill,
                                   MainWindowId::kWindowCheck, MainWindowId::kFirstPagesItem};
// Radio is a kind apart from check in wxWidgets, so an id belongs in one of the two sets at most.
const std::set<int> kRadioItems = {kLayoutOneSided, kLayoutTwoSided, kLayoutNup, kLayoutCutStack, kLayoutBooklet};

class MainFrameMenusTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // The base lays out the folders and settings first, since Start creates the frame from
        // them.
        MainFrameFixture::SetUp();
        Start();
    }

    wxMenuBar& Bar() { return *Frame().GetMenuBar(); }
    // FindItem searches the submenus too and gives null for an id the present bar lacks, which the
    // table test uses to skip items of the other mode. Callers that read the result directly must
    // know that the item exists.
    wxMenuItem* Item(int id) { return Bar().FindItem(id); }
    // The update pass that runs when a menu opens.
    void UpdateMenus()
    {
        // Called without a menu, DoMenuUpdates goes over the whole bar instead of the single menu
        // being opened.
        Frame().UpdateWindowUI();
        Frame().DoMenuUpdates();
    }
    // The mode is set before the bar is built, because the bar's contents depend on it. Pointers
    // to menus or items taken before this call have to be fetched again.
    void SwitchMode(int mode)
    {
        Controller().SetJobMode(mode, false);
        Frame().CreateMenuBar();
        UpdateMenus();
    }
    // Adds pages of one file in order: a count of 3 inserts its pages 1, 2 and 3 at positions 0, 1
    // and 2. The menus do not follow until UpdateMenus runs.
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
        // Fatal, because the loops below index six menus and six id lists.
        ASSERT_EQ(Bar().GetMenuCount(), 6u);
        for (size_t m = 0; m < 6; ++m) {
            SCOPED_TRACE(kTitles[m]);
            EXPECT_EQ(Bar().GetMenuLabel(m), LangText(kTitles[m]));
            EXPECT_EQ(IdsOf(*Bar().GetMenu(m)), expected.menus[m]);
        }
        // Menu 3 is View, and its first item is the submenu the id list showed as -1; only here
        // are its contents compared.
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
            // Three cases: a null help derives the key, so MNU/FILE/NEW is checked against
            // MNU/FILE/NEWTIP; an empty one expects an empty help text, with no lookup; anything
            // else is the key itself, as MNU/FILE/SAVETIP is for kSaveAs.
            const wxString help = text.help ? (*text.help ? LangText(text.help) : wxString())
                                            : LangText(wxString(text.key) + "TIP");
            EXPECT_EQ(item->GetHelp(), help);
        }
        // This pass starts from the items in the menus, not from the text table, so items without
        // an entry in kItemTexts have their kind checked too. It stays on the top level of each
        // menu.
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
    // Taken after the switch to mode 4 and last used before the switch to mode 1, so the reference
    // does not have to outlive a change of mode.
    Impo& impo = *Controller().GetCurrentImpo();
    const auto label = [this](int id) { return Item(id)->GetItemLabel(); };

    // One step in a sequence. The apply function changes the job on top of what the earlier steps
    // left, and the maps name only the items that matter after it; an item missing from them is
    // not checked.
    struct State {
        const char* name;
        std::function<void()> apply;
        std::map<int, bool> enabled;
        std::map<int, bool> checked;
        std::map<int, const char*> labels;
    };
    // The order of the entries is part of the test: the second selects everything, the third
    // clears that selection again, and the fourth changes the sides and kind the third has set.
    // The expected preview mark is read while the array is built, before any step has run.
    const State states[] = {
        {"fresh job",
         [] {},
         {{kSave, false}, {kDeselect, false}, {kDeletePage, false}, {MainWindowId::kDeleteRowMenu, false},
          {MainWindowId::kDeleteColumnMenu, false}, {kImportHostDocument, false}},
         {{kQuickMode, false}, {MainWindowId::kRulers, false}, {kPreviews, Controller().IsPreviewOn()}},
         {{kRotateRight, "MNU/EDIT/ROTSHEETRIGHT"},
          {kRotateLeft, "MNU/EDIT/ROTSHEETLEFT"},
          {kResetImpo, "MNU/EDIT/RESET"},
          {MainWindowId::kDuplicateRowMenu, "MNU/EDIT/DUPLROW"},
          {MainWindowId::kDuplicateColumnMenu, "MNU/EDIT/DUPLCOL"}}},
        {"a selection and an unsaved change",
         [&] {
             // Two causes in one step: the selection enables the deselect and delete items and
             // turns the sheet wording into selection wording, while the pushed undo step leaves
             // something to save.
             impo.SelectAll(true);
             Controller().PushUndo("edit", false);
         },
         {{kSave, true}, {kDeselect, true}, {kDeletePage, true}, {MainWindowId::kDeleteRowMenu, true},
          {MainWindowId::kDeleteColumnMenu, true}},
         {},
         {{kRotateRight, "MNU/EDIT/ROTRIGHT"},
          {kRotateLeft, "MNU/EDIT/ROTLEFT"},
          {kResetImpo, "MNU/EDIT/RESETPOZ"},
          {MainWindowId::kDuplicateRowMenu, "MNU/EDIT/DUPLSELROW"},
          {MainWindowId::kDuplicateColumnMenu, "MNU/EDIT/DUPLSELCOL"}}},
        {"one-sided booklet",
         [&] {
             // Without this the selection of the step before would still be there and kDeselect
             // would stay enabled.
             impo.SelectAll(false);
             Controller().SetJobSetting(ControlId::kOneSided, 1, false);
             Controller().SetJobSetting(ControlId::kKindBooklet, 1, false);
         },
         {{kDeselect, false}, {kLayoutBind, false}},
         {{kLayoutOneSided, true}, {kLayoutTwoSided, false}, {kLayoutBooklet, true}, {kLayoutNup, false},
          {kLayoutCutStack, false}},
         {}},
        {"two-sided n-up",
         [&] {
             // Sides and kind are exclusive choices, so setting the new ones has to clear the
             // marks for one-sided and booklet. Binding, disabled for the one-sided booklet,
             // becomes available again.
             Controller().SetJobSetting(ControlId::kTwoSided, 1, false);
             Controller().SetJobSetting(ControlId::kKindNup, 1, false);
         },
         {{kLayoutBind, true}},
         {{kLayoutOneSided, false}, {kLayoutTwoSided, true}, {kLayoutNup, true}, {kLayoutBooklet, false}},
         {}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.apply();
        // The items still show the state before until this pass runs, so it stands between the
        // change and the checks.
        UpdateMenus();
        for (const auto& [id, on] : state.enabled)
            EXPECT_EQ(Item(id)->IsEnabled(), on) << id;
        for (const auto& [id, on] : state.checked)
            EXPECT_EQ(Item(id)->IsChecked(), on) << id;
        for (const auto& [id, key] : state.labels)
            EXPECT_EQ(label(id), LangText(key)) << id;
    }
    // For these options no value is written down: the mark on the item has to agree with whatever
    // the imposition reports after the last step.
    const std::map<int, int> optionOfItem = {{kLayoutAutoSize, ControlId::kAutoSize},
                                             {kLayoutAutoFill, ControlId::kAutoFill},
                                             {kLayoutMoreSheets, ControlId::kMoreSheets},
                                             {kLayoutBind, ControlId::kBind}};
    for (const auto& [id, option] : optionOfItem) {
        bool state = false;
        impo.GetOptionState(option, state);
        EXPECT_EQ(Item(id)->IsChecked(), state) << id;
    }

    SwitchMode(1);
    // Mode 1 is what the quick-mode item stands for: the item was unchecked for the fresh mode 4
    // job and is checked here. Reset gets its third wording, after the ones for the sheet and for
    // a selection.
    EXPECT_TRUE(Item(kQuickMode)->IsChecked());
    EXPECT_EQ(label(kResetImpo), LangText("MNU/EDIT/RESETAUTO"));
}

// Plain items while the job has no pages or is in quick mode; submenus otherwise, whose
// append and replace items follow the current page group.
TEST_F(MainFrameMenusTest, ImportItemsSwitchBetweenItemAndSubmenu)
{
    SwitchMode(4);
    // Good only until the next SwitchMode, which builds the bar again; the checks after that ask
    // the frame for its File menu anew.
    wxMenu& file = *Frame().GetFileMenu();
    // Whether the item is a submenu, and its position among the File menu's own items. An id that
    // is not found gives false and 99, a position beyond the end of the menu, so it cannot equal a
    // pair expected for a submenu.
    const auto form = [&](int id) {
        size_t position = 0;
        const wxMenuItem* item = Frame().GetFileMenu()->FindChildItem(id, &position);
        return item ? std::make_pair(item->IsSubMenu(), position) : std::make_pair(false, size_t(99));
    };
    // Recorded while the job has no pages. Counting from 0 in the mode 4 table, the two items
    // stand at 14 and 15, so the pairs expected once pages exist are true with 14 and true with
    // 15.
    const auto plainSelected = form(kImportPdf);
    const auto plainHost = form(kImportHostDocument);
    EXPECT_FALSE(plainSelected.first);
    EXPECT_FALSE(plainHost.first);

    AddPages(3);
    // Pages alone leave the menu as it was; this pass is what swaps the plain items for submenus
    // under the same ids.
    UpdateMenus();
    EXPECT_EQ(form(kImportPdf), std::make_pair(true, plainSelected.second)) << "same place, now a submenu";
    EXPECT_EQ(form(kImportHostDocument), std::make_pair(true, plainHost.second));
    EXPECT_EQ(file.FindChildItem(MainWindowId::kImportPdf)->GetItemLabel(), LangText("MNU/FILE/IMPORTPDF"));
    EXPECT_EQ(file.FindChildItem(MainWindowId::kImportHostDocument)->GetItemLabel(),
              LangText("MNU/FILE/IMPORTACTUALPDF"));
    EXPECT_EQ(IdsOf(*file.FindChildItem(MainWindowId::kImportPdf)->GetSubMenu()),
              (std::vector<int>{MainWindowId::kAppendPdf, MainWindowId::kReplacePdf, MainWindowId::kNewGroupPdf}));
    EXPECT_EQ(IdsOf(*file.FindChildItem(MainWindowId::kImportHostDocument)->GetSubMenu()),
              (std::vector<int>{MainWindowId::kAppendHostDocument, MainWindowId::kReplaceHostDocument,
                                MainWindowId::kNewGroupHostDocument}));
    // The pass before put the submenus in place. This one runs with their items present, and the
    // checks of label, help and state follow it.
    UpdateMenus();
    EXPECT_EQ(Item(kAppendPdf)->GetItemLabel(), LangText("MNU/FILE/APPEND"));
    EXPECT_EQ(Item(kAppendPdf)->GetHelp(), LangText("MNU/FILE/APPENDTIP"));
    EXPECT_EQ(Item(kAppendHostDocument)->GetHelp(), LangText("MNU/FILE/APPENDTIP"));
    EXPECT_TRUE(Item(kReplacePdf)->IsEnabled());
    EXPECT_EQ(Item(kReplaceHostDocument)->GetItemLabel(), LangText("MNU/FILE/REPLACE"));

    SwitchMode(1);
    // The mode alone decides here: the test takes no pages out before expecting plain items.
    EXPECT_FALSE(form(kImportPdf).first);
    EXPECT_FALSE(form(kImportHostDocument).first);
    // The wording changes with the form: IMPORTSELPDF for the plain item, IMPORTPDF for the
    // submenu.
    EXPECT_EQ(Frame().GetFileMenu()->FindChildItem(MainWindowId::kImportPdf)->GetItemLabel(),
              LangText("MNU/FILE/IMPORTSELPDF"));
}

TEST_F(MainFrameMenusTest, UndoAndRedoLabelsNameTheirSteps)
{
    UpdateMenus();
    EXPECT_FALSE(Item(kUndo)->IsEnabled());
    // With no step to name, the space after the word remains and the tab follows it directly. With
    // a step, its name stands between that space and the tab.
    EXPECT_EQ(Item(kUndo)->GetItemLabel(), LangText("UNDO") + " \tCtrl+Z");
    EXPECT_FALSE(Item(kRedo)->IsEnabled());
    EXPECT_EQ(Item(kRedo)->GetItemLabel(), LangText("REDO") + " \tCtrl+Shift+Z");

    // Two steps, so that after one undo both directions have something to name: undo falls back to
    // the rotation and redo offers the booklet.
    Controller().PushUndo(LangText("UNDO/ROTATE"), false);
    Controller().PushUndo(LangText("UNDO/BOOKLET"), false);
    UpdateMenus();
    EXPECT_TRUE(Item(kUndo)->IsEnabled());
    EXPECT_EQ(Item(kUndo)->GetItemLabel(), LangText("UNDO") + " " + LangText("UNDO/BOOKLET") + "\tCtrl+Z");

    Controller().Undo();
    UpdateMenus();
    EXPECT_EQ(Item(kUndo)->GetItemLabel(), LangText("UNDO") + " " + LangText("UNDO/ROTATE") + "\tCtrl+Z");
    EXPECT_TRUE(Item(kRedo)->IsEnabled());
    EXPECT_EQ(Item(kRedo)->GetItemLabel(), LangText("REDO") + " " + LangText("UNDO/BOOKLET") + "\tCtrl+Shift+Z");
}

TEST_F(MainFrameMenusTest, TitleNamesTheJobAndItsChanges)
{
    // The title is refreshed by hand before each reading, so the test does not depend on when the
    // frame would do it.
    Frame().UpdateTitle();
    EXPECT_EQ(Frame().GetTitle(), "Trovane Duzudid - " + LangText("NONAME"));
    Controller().SetJobSetting(ControlId::kKindBooklet, 1, true);
    Frame().UpdateTitle();
    // A changed job keeps its name in the title and gains an asterisk after it.
    EXPECT_EQ(Frame().GetTitle(), "Trovane Duzudid - " + LangText("NONAME") + "*");
}

} // namespace
