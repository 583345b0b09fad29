/*
 * Checks how results are sorted by kind, how repeated texts are dropped and when the lists can be
 * read. The tests add texts first and mark the results valid afterwards, because until then counts
 * read as 0 and texts as empty. Clearing removes both the texts and the valid mark, so the results
 * must be marked valid again before an empty list proves anything.
 */
#include "model/checkresults.h"

#include <gtest/gtest.h>

namespace {

// The lists are only readable while valid.
void MakeValid(CheckResults& results)
{
    results.SetValid(true);
}

TEST(CheckResults, ATextIsKeptOncePerKindInAnyLetterCase)
{
    CheckResults results;
    results.Add(kCheckWarning, "Free position");
    results.Add(kCheckWarning, "FREE POSITION");
    results.Add(kCheckWarning, "free position");
    // Repeats are looked for within one kind, so the error list keeps this text although the
    // warnings already hold it.
    results.Add(kCheckError, "Free position");
    MakeValid(results);
    EXPECT_EQ(results.GetCount(kCheckWarning), 1);
    EXPECT_EQ(results.GetText(kCheckWarning, 0), "Free position");
    EXPECT_EQ(results.GetCount(kCheckError), 1);
}

TEST(CheckResults, EveryKindHasItsOwnListAndUnknownKindsAreInformation)
{
    CheckResults results;
    results.Add(kCheckError, "e");
    results.Add(kCheckWarning, "w");
    results.Add(kCheckInformation, "i");
    results.Add(kCheckOther, "o");
    results.Add(7, "seven");
    results.Add(-1, "minus one");
    MakeValid(results);
    EXPECT_EQ(results.GetText(kCheckError, 0), "e");
    EXPECT_EQ(results.GetText(kCheckWarning, 0), "w");
    EXPECT_EQ(results.GetText(kCheckOther, 0), "o");
    EXPECT_EQ(results.GetCount(kCheckInformation), 3);
    EXPECT_EQ(results.GetText(kCheckInformation, 1), "seven");
    // Reading maps unknown kinds as adding does: 99 reaches the information list, which holds "i",
    // "seven" and "minus one" in that order.
    EXPECT_EQ(results.GetText(99, 2), "minus one");
}

TEST(CheckResults, NothingIsReadableWhileNotValid)
{
    CheckResults results;
    results.Add(kCheckError, "e");
    EXPECT_FALSE(results.IsValid());
    EXPECT_EQ(results.GetCount(kCheckError), 0);
    EXPECT_EQ(results.GetText(kCheckError, 0), "");
    MakeValid(results);
    EXPECT_EQ(results.GetText(kCheckError, 0), "e");
    EXPECT_EQ(results.GetText(kCheckError, 1), "");
    EXPECT_EQ(results.GetText(kCheckError, -1), "");
}

TEST(CheckResults, ClearEmptiesEveryListAndInvalidates)
{
    CheckResults results;
    for (int kind = kCheckError; kind <= kCheckOther; ++kind)
        results.Add(kind, "text");
    MakeValid(results);
    results.Clear();
    EXPECT_FALSE(results.IsValid());
    // Without this the counts below would be 0 merely because the results are invalid.
    MakeValid(results);
    for (int kind = kCheckError; kind <= kCheckOther; ++kind)
        EXPECT_EQ(results.GetCount(kind), 0) << kind;
}

} // namespace
