// The keyboard shortcuts of every window that can have the focus. The menus carry their own;
// these tables add the keys the menus lack and give windows without a menu bar the rest.
#include "app/impocontroller.h"
#include "engine/controlids.h"

namespace {

using Entries = std::vector<wxAcceleratorEntry>;

constexpr int kCtrlShift = wxACCEL_CTRL | wxACCEL_SHIFT;
constexpr int kCtrlAlt = wxACCEL_CTRL | wxACCEL_ALT;

void Append(Entries& to, const Entries& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

Entries UndoSelectClose()
{
    return {{wxACCEL_CTRL, 'Z', 5007}, {kCtrlShift, 'Z', 5008}, {wxACCEL_CTRL, 'Y', 5008},
            {wxACCEL_CTRL, 'A', 3618}, {wxACCEL_CTRL, 'D', 3619}, {wxACCEL_ALT, WXK_F4, 3620}};
}

Entries ZoomKeys()
{
    return {{wxACCEL_CTRL, WXK_NUMPAD_ADD, 4104}, {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, 4103},
            {wxACCEL_CTRL, WXK_NUMPAD0, 4109},    {wxACCEL_CTRL, WXK_ADD, 4104},
            {wxACCEL_CTRL, WXK_SUBTRACT, 4103},   {wxACCEL_CTRL, '0', 4109}};
}

Entries CanvasFocus()
{
    return {{wxACCEL_CTRL, WXK_SPACE, 4126}, {kCtrlAlt, WXK_SPACE, 4126}};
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
    Entries entries{{wxACCEL_CTRL, 'Y', 5008}};
    Append(entries, ZoomKeys());
    Append(entries, {{wxACCEL_CTRL, 'A', 3618},
                     {wxACCEL_CTRL, 'D', 3619},
                     {wxACCEL_NORMAL, WXK_DELETE, 3827},
                     {wxACCEL_NORMAL, WXK_HOME, 4115},
                     {wxACCEL_NORMAL, WXK_END, 4118},
                     {wxACCEL_CTRL, WXK_HOME, 4114},
                     {wxACCEL_CTRL, WXK_END, 4119},
                     {wxACCEL_NORMAL, WXK_PAGEUP, 4116},
                     {wxACCEL_NORMAL, WXK_PAGEDOWN, 4117},
                     {wxACCEL_ALT, WXK_F4, 3620}});
    return entries;
}

Entries PagesEntries()
{
    Entries entries = UndoSelectClose();
    Append(entries, ZoomKeys());
    entries.emplace_back(wxACCEL_NORMAL, WXK_DELETE, 4340);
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
    Append(entries, {{wxACCEL_CTRL, WXK_HOME, 4114},
                     {wxACCEL_CTRL, WXK_END, 4119},
                     {wxACCEL_NORMAL, WXK_PAGEUP, 4116},
                     {wxACCEL_NORMAL, WXK_PAGEDOWN, 4117}});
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
    default:
        return {};
    }
}

void wxImpoController::BuildAcceleratorTables()
{
    for (int table = 0; table < kTableCount; ++table) {
        const Entries entries = GetAcceleratorEntries(table);
        m_acceleratorTables[table] = wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
    }
}
