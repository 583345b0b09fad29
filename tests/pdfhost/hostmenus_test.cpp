/*
 * Checks the host's menus as a plug-in uses them: a menu is acquired by name from the bar, items
 * are made and then added at a position, and each acquired menu is released again. The order is
 * read back through ItemsOf, and misuse must end in a HostError.
 */
#include "platform/pdfhost/hostmenus.h"

#include <gtest/gtest.h>

TEST(HostMenus, HasTheThreeMenusAPlugInExtends)
{
    HostMenus menus;
    for (const char* name : {"Extensions", "UsingExtensions", "AboutExtensions"}) {
        const Menu menu = menus.Acquire(menus.Bar(), name);
        EXPECT_TRUE(menu) << name;
        menus.Release(menu);
    }
    // An unknown name gives an empty handle, not an exception, and does not count as acquired.
    EXPECT_FALSE(menus.Acquire(menus.Bar(), "extensions")); // names are exact
    EXPECT_EQ(menus.AcquiredCount(), 0);
}

TEST(HostMenus, AddsAtThePositionOrAppends)
{
    struct Case {
        int position;
        std::vector<const char*> order;
    };
    // The position is the index the new item takes: with a and b in place, 1 puts it between them.
    // A plain -1 appends.
    const Case cases[] = {
        {kMenuAppend, {"a", "b", "new"}},
        {0, {"new", "a", "b"}},
        {1, {"a", "new", "b"}},
        {-1, {"a", "b", "new"}},
    };
    for (const Case& c : cases) {
        HostMenus menus;
        const Menu menu = menus.Acquire(menus.Bar(), "Extensions");
        menus.Add(menu, menus.NewItem("A", "a", 1), kMenuAppend);
        menus.Add(menu, menus.NewItem("B", "b", 1), kMenuAppend);
        menus.Add(menu, menus.NewItem("New", "new", 1), c.position);
        std::vector<wxString> names;
        for (MenuItem item : menus.ItemsOf("Extensions")) {
            names.push_back(menus.ItemData(item).name);
        }
        // An assertion, since the loop below indexes the expected order by the same count.
        ASSERT_EQ(names.size(), 3u);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i], c.order[i]) << "position " << c.position;
        }
    }
}

TEST(HostMenus, RefusesMisuse)
{
    HostMenus menus;
    const Menu menu = menus.Acquire(menus.Bar(), "Extensions");
    menus.Release(menu);
    // Each release needs an acquire of its own, so the second one is refused.
    EXPECT_THROW(menus.Release(menu), HostError);
    EXPECT_THROW(menus.Acquire(MenuBar(99), "Extensions"), HostError);
    const MenuItem item = menus.NewItem("A", "a", 1);
    // Releasing gave up the hold but did not end the menu: the handle still names it, and adding
    // works. The same item cannot be added a second time.
    menus.Add(menu, item, kMenuAppend);
    EXPECT_THROW(menus.Add(menu, item, kMenuAppend), HostError);
    EXPECT_THROW(menus.Add(menu, MenuItem(42), kMenuAppend), HostError);
}
