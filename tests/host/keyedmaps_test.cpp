/*
 * Checks the two maps keyed by file path: one gathers integers per key, the other holds one flag
 * per key. Both must tell apart keys that differ only in letter case, report unknown keys as
 * absent or false, and forget their contents on Clear.
 */
#include <gtest/gtest.h>

#include "host/keyedmaps.h"

namespace {

TEST(StringIntListMapTest, KeepsDistinctValuesPerKey)
{
    StringIntListMap map;
    map.Add("/jobs/a.pdf", 3);
    map.Add("/jobs/a.pdf", 3);
    // Zero is an ordinary value here and must not be mistaken for a missing entry.
    map.Add("/jobs/a.pdf", 0);
    map.Add("/jobs/b.pdf", 7);

    EXPECT_TRUE(map.Contains("/jobs/a.pdf", 3));
    EXPECT_TRUE(map.Contains("/jobs/a.pdf", 0));
    EXPECT_FALSE(map.Contains("/jobs/a.pdf", 7));
    EXPECT_TRUE(map.Contains("/jobs/b.pdf", 7));
    EXPECT_FALSE(map.Contains("/jobs/c.pdf", 3));
}

// Letter case names another file here, so it must never find the first file's pages.
TEST(StringIntListMapTest, KeysDifferingInCaseAreDifferentFiles)
{
    StringIntListMap map;
    map.Add("/jobs/Book.pdf", 3);
    EXPECT_FALSE(map.Contains("/jobs/book.pdf", 3));
    map.Add("/jobs/book.pdf", 4);
    EXPECT_FALSE(map.Contains("/jobs/Book.pdf", 4));
    EXPECT_TRUE(map.Contains("/jobs/Book.pdf", 3));
}

TEST(StringIntListMapTest, ClearForgetsEverything)
{
    StringIntListMap map;
    map.Add("/a.pdf", 1);
    map.Clear();
    EXPECT_FALSE(map.Contains("/a.pdf", 1));
}

TEST(StringFlagMapTest, UnknownKeyIsFalse)
{
    StringFlagMap map;
    EXPECT_FALSE(map.Get("/nowhere.pdf"));
    EXPECT_FALSE(map.Get(wxString()));
}

TEST(StringFlagMapTest, SetOverwritesAndClearRemoves)
{
    StringFlagMap map;
    map.Set("/a.pdf", true);
    map.Set("/b.pdf", true);
    // The last Set wins for its own key: /a.pdf turns false while /b.pdf stays true.
    map.Set("/a.pdf", false);
    EXPECT_FALSE(map.Get("/a.pdf"));
    EXPECT_TRUE(map.Get("/b.pdf"));
    EXPECT_FALSE(map.Get("/B.pdf"));

    map.Clear();
    EXPECT_FALSE(map.Get("/b.pdf"));
}

TEST(StringFlagMapTest, NonAsciiKeysCompareByCharacter)
{
    StringFlagMap map;
    map.Set(wxString::FromUTF8("/jobs/příliš.pdf"), true);
    EXPECT_TRUE(map.Get(wxString::FromUTF8("/jobs/příliš.pdf")));
    // Case must count for accented letters too, not just for ASCII ones.
    EXPECT_FALSE(map.Get(wxString::FromUTF8("/jobs/PŘÍLIŠ.pdf")));
}

} // namespace
