#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/pdfhost/hostapi.h"

// The viewer's menu bar, kept in memory: the menus a plug-in may extend and their items.
class HostMenus {
public:
    // Procedures an item runs; an item without an execute procedure does nothing.
    struct ItemProcs {
        HostCallback execute;
        void* executeData = nullptr;
        HostCallback computeEnabled;
        void* computeEnabledData = nullptr;
    };
    struct Item {
        wxString title;
        wxString name;
        ExtensionId extension = 0;
        ItemProcs procs;
    };

    // The bar holds the menus "Extensions", "UsingExtensions" and "AboutExtensions".
    HostMenus();

    MenuBar Bar() const { return MenuBar(1); }
    Menu Acquire(MenuBar bar, const wxString& name);
    void Release(Menu menu);
    MenuItem NewItem(const wxString& title, const wxString& name, ExtensionId extension);
    void SetExecute(MenuItem item, HostCallback callback, void* clientData);
    void SetComputeEnabled(MenuItem item, HostCallback callback, void* clientData);
    // Inserts before the item at position; kMenuAppend or any position past the end appends.
    void Add(Menu menu, MenuItem item, int position);

    // The items of a menu in order; empty when the menu does not exist.
    std::vector<MenuItem> ItemsOf(const wxString& menuName) const;
    const Item& ItemData(MenuItem item) const;
    // Menus acquired and not released.
    int AcquiredCount() const;

private:
    struct MenuData {
        wxString name;
        std::vector<MenuItem> items;
        int acquired = 0;
    };
    MenuData& MenuOf(Menu menu);
    Item& ItemOf(MenuItem item);

    std::map<Menu, MenuData> m_menus;
    std::map<MenuItem, Item> m_items;
    std::uint32_t m_lastItem = 0;
};
