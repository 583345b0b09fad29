/*
 * Checks the host's toolbar: buttons are made from an icon with NewButton and appear only once Add
 * has placed them. A new toolbar already holds one item, the end of a group, under the name passed
 * to its constructor. The tests cover the place a button gets, the limit on the number of items
 * and the check of the icon data.
 */
#include "platform/pdfhost/hosttoolbar.h"

#include <gtest/gtest.h>

namespace {

ToolbarIcon SmallIcon()
{
    ToolbarIcon icon;
    icon.width = 20;
    icon.height = 20;
    // Three bytes for each pixel, 1200 in all.
    icon.rgb.assign(20 * 20 * 3, 0);
    return icon;
}

} // namespace

TEST(HostToolbar, ButtonTakesThePlaceOfTheGroupEnd)
{
    const Atom endGroup(1);
    HostToolbar toolbar(endGroup);
    const ToolButton end = toolbar.ByName(toolbar.Bar(), endGroup);
    ASSERT_TRUE(end);
    const ToolButton button = toolbar.NewButton(Atom(2), SmallIcon());
    EXPECT_FALSE(toolbar.ByName(toolbar.Bar(), Atom(2))); // not placed yet
    // Given an item as the place, the button goes in front of it, as the order checked next shows.
    toolbar.Add(toolbar.Bar(), button, true, end);
    EXPECT_EQ(toolbar.Placed(), (std::vector<ToolButton>{button, end}));
    EXPECT_EQ(toolbar.ByName(toolbar.Bar(), Atom(2)), button);
}

TEST(HostToolbar, ButtonWithoutAPlaceGoesToTheEnd)
{
    HostToolbar toolbar{Atom(1)};
    const ToolButton button = toolbar.NewButton(Atom(2), SmallIcon());
    toolbar.Add(toolbar.Bar(), button, true, ToolButton());
    EXPECT_EQ(toolbar.Placed().back(), button);
}

TEST(HostToolbar, RoomRunsOut)
{
    HostToolbar toolbar{Atom(1)};
    // The buttons share one name, which the toolbar accepts. Room is asked for before each Add, so
    // the loop must stop exactly at the capacity, with the group end counted.
    while (toolbar.HasRoomFor(toolbar.Bar(), 1, 0)) {
        toolbar.Add(toolbar.Bar(), toolbar.NewButton(Atom(2), SmallIcon()), false, ToolButton());
    }
    EXPECT_EQ(static_cast<int>(toolbar.Placed().size()), HostToolbar::kCapacity);
    EXPECT_THROW(toolbar.Add(toolbar.Bar(), toolbar.NewButton(Atom(2), SmallIcon()), false, ToolButton()),
                 HostError);
}

TEST(HostToolbar, IconMustMatchItsSize)
{
    HostToolbar toolbar{Atom(1)};
    ToolbarIcon icon = SmallIcon();
    // Leaves 1199 bytes where 20 by 20 pixels need 1200.
    icon.rgb.pop_back();
    EXPECT_THROW(toolbar.NewButton(Atom(2), icon), HostError);
}
