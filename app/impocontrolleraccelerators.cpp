// The keyboard shortcuts of every window that can have the focus. The menus carry their own;
// these tables add the keys the menus lack and give windows without a menu bar the rest.
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "widgets/paletteids.h"

namespace {

using Entries = std::vector<wxAcceleratorEntry>;

// Modifier flags are bits, so a pair is joined with OR. The combination has to match as a whole:
// Ctrl+Z gives undo, while Ctrl+Shift+Z gives redo.
constexpr int kCtrlShift = wxACCEL_CTRL | wxACCEL_SHIFT;
constexpr int kCtrlAlt = wxACCEL_CTRL | wxACCEL_ALT;

// Copies the entries to the end, keeping their order. The two arguments must be different vectors,
// since inserting a vector's own range into itself is undefined.
void Append(Entries& to, const Entries& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

Entries UndoSelectClose()
{
    return {{wxACCEL_CTRL, 'Z', CommandId::kUndo},
            {kCtrlShift, 'Z', CommandId::kRedo},
            {wxACCEL_CTRL, 'Y', CommandId::kRedo},
            {wxACCEL_CTRL, 'A', CommandId::kSelectAllKey},
            {wxACCEL_CTRL, 'D', CommandId::kDeselectKey},
            {wxACCEL_ALT, WXK_F4, PaletteId::kCloseMainWindow}};
}

Entries ZoomKeys()
{
    // Each zoom direction is bound to two key codes, and fit to both the keypad 0 and the main row
    // 0. Fit sends a ControlId where the zoom steps send a CommandId.
    return {{wxACCEL_CTRL, WXK_NUMPAD_ADD, CommandId::kZoomIn},
            {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, CommandId::kZoomOut},
            {wxACCEL_CTRL, WXK_NUMPAD0, ControlId::kZoomToFitButton},
            {wxACCEL_CTRL, WXK_ADD, CommandId::kZoomIn},
            {wxACCEL_CTRL, WXK_SUBTRACT, CommandId::kZoomOut},
            {wxACCEL_CTRL, '0', ControlId::kZoomToFitButton}};
}

Entries CanvasFocus()
{
    return {{wxACCEL_CTRL, WXK_SPACE, PaletteId::kFocusCanvas}, {kCtrlAlt, WXK_SPACE, PaletteId::kFocusCanvas}};
}

Entries FileCommands()
{
    return {{wxACCEL_CTRL, 'N', CommandId::kNewJob},
            {wxACCEL_CTRL, 'O', CommandId::kOpen},
            {wxACCEL_CTRL, 'S', CommandId::kSave},
            {kCtrlShift, 'S', CommandId::kSaveAs}};
}

const wxAcceleratorEntry kGenerate{wxACCEL_CTRL, 'G', CommandId::kGenerate};

Entries MainEntries()
{
    // Doesn't build on UndoSelectClose, so Ctrl+Z and Ctrl+Shift+Z are absent here. Ctrl+Y,
    // Ctrl+A, Ctrl+D and Alt+F4 are repeated by hand, and a change to them there must be made here
    // too.
    Entries entries{{wxACCEL_CTRL, 'Y', CommandId::kRedo}};
    Append(entries, ZoomKeys());
    Append(entries, {{wxACCEL_CTRL, 'A', CommandId::kSelectAllKey},
                     {wxACCEL_CTRL, 'D', CommandId::kDeselectKey},
                     {wxACCEL_NORMAL, WXK_DELETE, CommandId::kDeletePosition},
                     {wxACCEL_NORMAL, WXK_HOME, wxImpoController::kFirstSheetId},
                     {wxACCEL_NORMAL, WXK_END, wxImpoController::kLastSheetId},
                     {wxACCEL_CTRL, WXK_HOME, wxImpoController::kVeryFirstSheetId},
                     {wxACCEL_CTRL, WXK_END, wxImpoController::kVeryLastSheetId},
                     {wxACCEL_NORMAL, WXK_PAGEUP, wxImpoController::kPreviousSheetId},
                     {wxACCEL_NORMAL, WXK_PAGEDOWN, wxImpoController::kNextSheetId},
                     {wxACCEL_ALT, WXK_F4, PaletteId::kCloseMainWindow}});
    return entries;
}

Entries PagesEntries()
{
    Entries entries = UndoSelectClose();
    Append(entries, ZoomKeys());
    // The same plain Delete sends kDeletePosition from the main table, so the table in force
    // decides what is deleted.
    entries.emplace_back(wxACCEL_NORMAL, WXK_DELETE, CommandId::kDeletePageKey);
    Append(entries, CanvasFocus());
    Append(entries, FileCommands());
    entries.push_back(kGenerate);
    return entries;
}

// Also the base set, in its own order.
Entries NavigationEntries()
{
    Entries entries = UndoSelectClose();
    Append(entries, ZoomKeys());
    Append(entries, CanvasFocus());
    entries.push_back(kGenerate);
    Append(entries, FileCommands());
    return entries;
}

// No plain Delete, Home or End: text fields in the palettes keep those keys.
Entries PaletteEntries()
{
    Entries entries = UndoSelectClose();
    Append(entries, ZoomKeys());
    Append(entries, CanvasFocus());
    // Page Up and Page Down do turn sheets from here, while the first and last sheet need Ctrl.
    Append(entries, {{wxACCEL_CTRL, WXK_HOME, wxImpoController::kVeryFirstSheetId},
                     {wxACCEL_CTRL, WXK_END, wxImpoController::kVeryLastSheetId},
                     {wxACCEL_NORMAL, WXK_PAGEUP, wxImpoController::kPreviousSheetId},
                     {wxACCEL_NORMAL, WXK_PAGEDOWN, wxImpoController::kNextSheetId}});
    entries.push_back(kGenerate);
    Append(entries, FileCommands());
    return entries;
}

} // namespace

std::vector<wxAcceleratorEntry> wxImpoController::GetAcceleratorEntries(int table)
{
    switch (table) {
    case kMainTable:
        return MainEntries();
    case kPagesTable:
        return PagesEntries();
    case kNavigationTable:
        return NavigationEntries();
    case kPaletteTable:
        return PaletteEntries();
    // An unknown index gives an empty list, not an error. A new table counted in kTableCount but
    // given no case here would silently have no shortcuts.
    default:
        return {};
    }
}

void wxImpoController::BuildAcceleratorTables()
{
    // The table constants serve as array indexes, so they must lie between 0 and kTableCount - 1.
    for (int table = 0; table < kTableCount; ++table) {
        const Entries entries = GetAcceleratorEntries(table);
        // The table is built from the array during construction, so the local vector may go
        // afterwards. This only fills the member; a window already given an earlier table keeps
        // that one until it is set again.
        m_acceleratorTables[table] = wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
    }
}
