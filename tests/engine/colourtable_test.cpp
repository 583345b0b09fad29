/*
 * Checks the colour table from outside: its 22 default keys and their places, sample default
 * entries, the answer for a key without an entry, and what Set and SetDefaults change. Each test
 * builds its own ColourTable, so nothing carries over between them. GetKey takes a place while Get
 * and Set take a key, and the two numbers differ: place 5 holds key 15.
 */
#include "engine/colourtable.h"

#include <gtest/gtest.h>

namespace {

const int kDefaultOrder[] = {0, 1, 2, 3, 4, 15, 9, 19, 5, 10, 7, 8, 6, 11, 12, 13, 14, 16, 17, 18, 21, 20};

} // namespace

TEST(ColourTable, AFreshTableListsTheDefaultsInTheirOrder)
{
    ColourTable table;
    ASSERT_EQ(table.GetCount(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(table.GetKey(i), kDefaultOrder[i]) << i;
    // Places run from 0 to 21; one step outside at either end gives -1.
    EXPECT_EQ(table.GetKey(22), -1);
    EXPECT_EQ(table.GetKey(-1), -1);
}

TEST(ColourTable, DefaultEntries)
{
    struct Case {
        int key;
        ColourEntry entry;
    };
    const Case cases[] = {
        {0, ColourEntry(wxColour(0, 0, 0), 100, 255, wxColour(255, 255, 255), 255)},
        {3, ColourEntry(wxColour(0, 0, 0), 100, -1, wxColour(0, 0, 0), 255)},
        {9, ColourEntry(wxColour(0, 0, 255), 103, 255, wxColour(0, 0, 255), 155)},
        {15, ColourEntry(wxColour(255, 0, 0), 100, 0, wxColour(255, 200, 200), 155)},
        {21, ColourEntry(wxColour(128, 128, 128), 103, -1, wxColour(155, 155, 155), 0)},
    };
    ColourTable table;
    for (const Case& c : cases)
        EXPECT_EQ(table.Get(c.key), c.entry) << c.key;
}

TEST(ColourTable, AKeyWithoutEntryIsBlackWithoutOutline)
{
    const ColourEntry missing = ColourTable().Get(30);
    EXPECT_EQ(missing.lineColour, wxColour(0, 0, 0));
    EXPECT_EQ(missing.fillColour, wxColour(0, 0, 0));
    EXPECT_EQ(missing.lineFlag, -1);
    EXPECT_EQ(missing.fillOpacity, -1);
    EXPECT_EQ(missing.penStyle, 106);
}

TEST(ColourTable, StoringKeepsPlacesAndAppendsNewKeys)
{
    ColourTable table;
    const ColourEntry red(wxColour(255, 0, 0), 100, 255, wxColour(255, 0, 0), 255);
    table.Set(5, red);
    EXPECT_EQ(table.GetKey(8), 5) << "key 5 keeps its place";
    EXPECT_EQ(table.Get(5), red);
    table.Set(30, red);
    EXPECT_EQ(table.GetCount(), 23);
    EXPECT_EQ(table.GetKey(22), 30);

    // Rewrites the default keys only: key 5 loses its red, while key 30 survives and the count
    // stays at 23.
    table.SetDefaults();
    EXPECT_NE(table.Get(5), red) << "the defaults come back";
    EXPECT_EQ(table.Get(30), red) << "further keys stay";
    EXPECT_EQ(table.GetCount(), 23);
}
