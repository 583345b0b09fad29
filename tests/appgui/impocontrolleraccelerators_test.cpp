/*
 * Checks the controller's four keyboard shortcut tables against lists written out by hand, one
 * each for the main window, the pages, the navigation and the palettes. Every table is compared
 * twice: its entries one by one in order, and then the built table by looking up a simulated key
 * press. The tables must be built before they are fetched, so the tests that use them call
 * BuildAcceleratorTables() first. Further tests cover keys that a table must not take and a few
 * small settings of the controller.
 */
#include <gtest/gtest.h>

#include <wx/accel.h>

#include "app/impocontroller.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

// One expected entry: modifier flags, key code and the id of the command it sends. The position in
// a list counts too, as entries are compared by index.
struct Key {
    int flags;
    int code;
    int command;
};

constexpr int kCtrl = wxACCEL_CTRL;
constexpr int kAlt = wxACCEL_ALT;
constexpr int kCtrlShift = wxACCEL_CTRL | wxACCEL_SHIFT;
constexpr int kCtrlAlt = wxACCEL_CTRL | wxACCEL_ALT;
constexpr int kPlain = wxACCEL_NORMAL;

// The plus, minus and zero commands each stand twice, for the number pad and for a second key
// code. Delete sends 3827 here but 4340 in the pages table, so the two entries can't be shared.
const std::vector<Key> kMain = {
    {kCtrl, 'Y', 5008},          {kCtrl, WXK_NUMPAD_ADD, 4104}, {kCtrl, WXK_NUMPAD_SUBTRACT, 4103},
    {kCtrl, WXK_NUMPAD0, 4109},  {kCtrl, WXK_ADD, 4104},        {kCtrl, WXK_SUBTRACT, 4103},
    {kCtrl, '0', 4109},          {kCtrl, 'A', 3618},            {kCtrl, 'D', 3619},
    {kPlain, WXK_DELETE, 3827},  {kPlain, WXK_HOME, 4115},      {kPlain, WXK_END, 4118},
    {kCtrl, WXK_HOME, 4114},     {kCtrl, WXK_END, 4119},        {kPlain, WXK_PAGEUP, 4116},
    {kPlain, WXK_PAGEDOWN, 4117}, {kAlt, WXK_F4, 3620},
};

const std::vector<Key> kPages = {
    {kCtrl, 'Z', 5007},          {kCtrlShift, 'Z', 5008},        {kCtrl, 'Y', 5008},
    {kCtrl, 'A', 3618},          {kCtrl, 'D', 3619},             {kAlt, WXK_F4, 3620},
    {kCtrl, WXK_NUMPAD_ADD, 4104}, {kCtrl, WXK_NUMPAD_SUBTRACT, 4103}, {kCtrl, WXK_NUMPAD0, 4109},
    {kCtrl, WXK_ADD, 4104},      {kCtrl, WXK_SUBTRACT, 4103},    {kCtrl, '0', 4109},
    {kPlain, WXK_DELETE, 4340},  {kCtrl, WXK_SPACE, 4126},       {kCtrlAlt, WXK_SPACE, 4126},
    {kCtrl, 'N', 3623},          {kCtrl, 'O', 3624},             {kCtrl, 'S', 3625},
    {kCtrlShift, 'S', 3626},     {kCtrl, 'G', 3640},
};

// The same combinations and commands as the pages table except Delete, but with Ctrl+G placed
// before Ctrl+N. The order has to match as well.
const std::vector<Key> kNavigation = {
    {kCtrl, 'Z', 5007},          {kCtrlShift, 'Z', 5008},        {kCtrl, 'Y', 5008},
    {kCtrl, 'A', 3618},          {kCtrl, 'D', 3619},             {kAlt, WXK_F4, 3620},
    {kCtrl, WXK_NUMPAD_ADD, 4104}, {kCtrl, WXK_NUMPAD_SUBTRACT, 4103}, {kCtrl, WXK_NUMPAD0, 4109},
    {kCtrl, WXK_ADD, 4104},      {kCtrl, WXK_SUBTRACT, 4103},    {kCtrl, '0', 4109},
    {kCtrl, WXK_SPACE, 4126},    {kCtrlAlt, WXK_SPACE, 4126},    {kCtrl, 'G', 3640},
    {kCtrl, 'N', 3623},          {kCtrl, 'O', 3624},             {kCtrl, 'S', 3625},
    {kCtrlShift, 'S', 3626},
};

// The navigation list with four entries put in before Ctrl+G: Ctrl+Home, Ctrl+End, Page Up and
// Page Down.
const std::vector<Key> kPalette = {
    {kCtrl, 'Z', 5007},          {kCtrlShift, 'Z', 5008},        {kCtrl, 'Y', 5008},
    {kCtrl, 'A', 3618},          {kCtrl, 'D', 3619},             {kAlt, WXK_F4, 3620},
    {kCtrl, WXK_NUMPAD_ADD, 4104}, {kCtrl, WXK_NUMPAD_SUBTRACT, 4103}, {kCtrl, WXK_NUMPAD0, 4109},
    {kCtrl, WXK_ADD, 4104},      {kCtrl, WXK_SUBTRACT, 4103},    {kCtrl, '0', 4109},
    {kCtrl, WXK_SPACE, 4126},    {kCtrlAlt, WXK_SPACE, 4126},    {kCtrl, WXK_HOME, 4114},
    {kCtrl, WXK_END, 4119},      {kPlain, WXK_PAGEUP, 4116},     {kPlain, WXK_PAGEDOWN, 4117},
    {kCtrl, 'G', 3640},          {kCtrl, 'N', 3623},             {kCtrl, 'O', 3624},
    {kCtrl, 'S', 3625},          {kCtrlShift, 'S', 3626},
};

// Each modifier is set outright from its flag bit. kPlain has no bits set and gives a press
// without modifiers, while kCtrlShift gives Control and Shift but not Alt.
wxKeyEvent KeyPress(int flags, int code)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown((flags & wxACCEL_CTRL) != 0);
    event.SetAltDown((flags & wxACCEL_ALT) != 0);
    event.SetShiftDown((flags & wxACCEL_SHIFT) != 0);
    return event;
}

// The entries and the built table are checked separately, since a right list doesn't prove that
// the table was built from it. The lookup also catches a combination listed twice with different
// commands: it can return only one of them, so the other row fails.
void ExpectTable(int table, const wxAcceleratorTable& built, const std::vector<Key>& expected)
{
    const std::vector<wxAcceleratorEntry> entries = wxImpoController::GetAcceleratorEntries(table);
    // The loop indexes entries by the expected size, so a difference must stop here. The assertion
    // leaves only this function, and the caller goes on to the next table.
    ASSERT_EQ(entries.size(), expected.size()) << "table " << table;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Key& key = expected[i];
        EXPECT_EQ(entries[i].GetFlags(), key.flags) << "table " << table << " entry " << i;
        EXPECT_EQ(entries[i].GetKeyCode(), key.code) << "table " << table << " entry " << i;
        EXPECT_EQ(entries[i].GetCommand(), key.command) << "table " << table << " entry " << i;
        EXPECT_EQ(built.GetCommand(KeyPress(key.flags, key.code)), key.command) << "table " << table << " entry " << i;
    }
}

using AcceleratorTest = ControllerTest;

TEST_F(AcceleratorTest, FourTablesEntryByEntry)
{
    wxImpoController& controller = Controller();
    controller.BuildAcceleratorTables();
    ExpectTable(wxImpoController::kMainTable, controller.GetMainAccelerators(), kMain);
    ExpectTable(wxImpoController::kPagesTable, controller.GetPagesAccelerators(), kPages);
    ExpectTable(wxImpoController::kNavigationTable, controller.GetNavigationAccelerators(), kNavigation);
    ExpectTable(wxImpoController::kPaletteTable, controller.GetPaletteAccelerators(), kPalette);
}

// Text fields in the palettes keep Delete, Home and End; the main window has no undo key.
TEST_F(AcceleratorTest, KeysLeftToOtherHandlers)
{
    wxImpoController& controller = Controller();
    controller.BuildAcceleratorTables();
    const wxAcceleratorTable palette = controller.GetPaletteAccelerators();
    // A lookup gives -1 when no entry matches, which leaves the key to the focused control.
    // Ctrl+Home and Ctrl+End are in this table, so the press must carry no modifier.
    for (int code : {WXK_DELETE, WXK_HOME, WXK_END})
        EXPECT_EQ(palette.GetCommand(KeyPress(kPlain, code)), -1) << code;
    const wxAcceleratorTable main = controller.GetMainAccelerators();
    EXPECT_EQ(main.GetCommand(KeyPress(kCtrl, 'Z')), -1);
    // The other three tables send 3625 for Ctrl+S; the main one has no entry for it.
    EXPECT_EQ(main.GetCommand(KeyPress(kCtrl, 'S')), -1);
}

// The start action must come back as the 7 that went in. Turning the tips off must also reach the
// frame, whose last log entry shows it, and switching impositions is enabled without having been
// set.
TEST_F(AcceleratorTest, SmallSettingsAreStoredAsGiven)
{
    wxImpoController& controller = Controller();
    controller.SetStartAction(7);
    EXPECT_EQ(controller.GetStartAction(), 7);
    controller.SetToolBarTips(false);
    EXPECT_FALSE(controller.GetToolBarTips());
    EXPECT_EQ(frame.log.back(), "tips off");
    EXPECT_TRUE(controller.IsImpoSwitchEnabled());
}

} // namespace
