/*
 * Keeps the menus and their items in two maps keyed by handle, and hands callers the handles
 * rather than the data. An item is made first, is given its procedures, and is shown by a menu
 * once Add puts its handle into that menu's ordered list. Acquire and Release only move a count
 * per menu. An unknown handle raises HostError, while an unknown menu name gives an empty result.
 */
#include "platform/pdfhost/hostmenus.h"

#include <algorithm>

#include "platform/pdfhost/hosterrorcodes.h"

HostMenus::HostMenus()
{
    const char* const names[] = {"Extensions", "UsingExtensions", "AboutExtensions"};
    std::uint32_t id = 0;
    for (const char* name : names) {
        // The three menus get the handles 1 to 3, and none is added later.
        m_menus[Menu(++id)] = MenuData{name, {}, 0};
    }
}

Menu HostMenus::Acquire(MenuBar bar, const wxString& name)
{
    if (bar != Bar()) {
        throw HostError(kHostErrorBadHandle, "unknown menu bar");
    }
    for (auto& [menu, data] : m_menus) {
        if (data.name == name) {
            ++data.acquired;
            return menu;
        }
    }
    // A name that no menu has is not an error: the caller gets a default handle and no count
    // changes.
    return Menu();
}

void HostMenus::Release(Menu menu)
{
    MenuData& data = MenuOf(menu);
    // Checked before the decrement, so that the count never goes below zero.
    if (data.acquired == 0) {
        throw HostError(kHostErrorState, "releasing a menu that was not acquired");
    }
    --data.acquired;
}

MenuItem HostMenus::NewItem(const wxString& title, const wxString& name, ExtensionId extension)
{
    const MenuItem item(++m_lastItem);
    // The item belongs to no menu yet, and its procedures stay blank until they are set.
    m_items[item] = Item{title, name, extension, {}};
    return item;
}

void HostMenus::SetExecute(MenuItem item, HostCallback callback, void* clientData)
{
    ItemProcs& procs = ItemOf(item).procs;
    procs.execute = callback;
    procs.executeData = clientData;
}

void HostMenus::SetComputeEnabled(MenuItem item, HostCallback callback, void* clientData)
{
    ItemProcs& procs = ItemOf(item).procs;
    procs.computeEnabled = callback;
    procs.computeEnabledData = clientData;
}

void HostMenus::Add(Menu menu, MenuItem item, int position)
{
    // Called for its exception alone: an unknown item must not enter the list.
    ItemOf(item);
    MenuData& data = MenuOf(menu);
    if (std::find(data.items.begin(), data.items.end(), item) != data.items.end()) {
        throw HostError(kHostErrorState, "the menu item is in the menu already");
    }
    const auto count = static_cast<int>(data.items.size());
    // With three items, position 1 inserts before the second, while -1 and 7 both become 3, the
    // end.
    const int at = (position < 0 || position > count) ? count : position;
    data.items.insert(data.items.begin() + at, item);
}

std::vector<MenuItem> HostMenus::ItemsOf(const wxString& menuName) const
{
    for (const auto& entry : m_menus) {
        if (entry.second.name == menuName) {
            return entry.second.items;
        }
    }
    return {};
}

const HostMenus::Item& HostMenus::ItemData(MenuItem item) const
{
    const auto it = m_items.find(item);
    if (it == m_items.end()) {
        throw HostError(kHostErrorBadHandle, "unknown menu item");
    }
    return it->second;
}

int HostMenus::AcquiredCount() const
{
    // A menu acquired twice counts twice.
    int count = 0;
    for (const auto& entry : m_menus) {
        count += entry.second.acquired;
    }
    return count;
}

HostMenus::MenuData& HostMenus::MenuOf(Menu menu)
{
    const auto it = m_menus.find(menu);
    if (it == m_menus.end()) {
        throw HostError(kHostErrorBadHandle, "unknown menu");
    }
    return it->second;
}

HostMenus::Item& HostMenus::ItemOf(MenuItem item)
{
    const auto it = m_items.find(item);
    if (it == m_items.end()) {
        throw HostError(kHostErrorBadHandle, "unknown menu item");
    }
    return it->second;
}
