/*
 * Compares two pages field by field, with a separate expectation for each, so a failing round trip
 * names the value that was lost. The checks do not stop at the first difference, except for the
 * number of colourants.
 */
#pragma once

#include <gtest/gtest.h>

#include "model/sourcepage.h"

// The fields a page keeps in the job file, and whether it counts as modified.
inline void ExpectSamePage(const SourcePage& a, const SourcePage& b)
{
    EXPECT_EQ(a.GetFileName(), b.GetFileName());
    EXPECT_EQ(a.GetPageNumber(), b.GetPageNumber());
    EXPECT_EQ(a.IsBlank(), b.IsBlank());
    EXPECT_EQ(a.GetScaleMode(), b.GetScaleMode());
    EXPECT_DOUBLE_EQ(a.GetScaleFactor(), b.GetScaleFactor());
    EXPECT_EQ(a.GetRepeat(), b.GetRepeat());
    EXPECT_TRUE(a.GetBleed().IsEqual(b.GetBleed()));
    EXPECT_EQ(a.GetPdfTrimBox(), b.GetPdfTrimBox());
    EXPECT_EQ(a.GetPdfBleed(), b.GetPdfBleed());
    EXPECT_EQ(a.GetPdfMediaBox(), b.GetPdfMediaBox());
    EXPECT_TRUE(a.GetTrimBox().IsEqual(b.GetTrimBox()));
    EXPECT_EQ(a.GetRotation(), b.GetRotation());
    EXPECT_EQ(a.GetReservedA(), b.GetReservedA());
    EXPECT_EQ(a.GetReservedB(), b.GetReservedB());
    EXPECT_EQ(a.GetReservedC(), b.GetReservedC());
    EXPECT_EQ(a.GetReservedD(), b.GetReservedD());
    const ColourantList& inksA = a.GetColourants();
    const ColourantList& inksB = b.GetColourants();
    // The loop below indexes both lists by the first one's count, so unequal counts must stop
    // here. The ASSERT leaves just this helper: usage keys and the modified flag then go
    // unchecked, and the calling test continues.
    ASSERT_EQ(inksA.GetCount(), inksB.GetCount());
    for (int i = 0; i < inksA.GetCount(); ++i) {
        EXPECT_EQ(inksA.GetName(i), inksB.GetName(i));
        EXPECT_EQ(inksA.IsProcess(i), inksB.IsProcess(i));
        EXPECT_EQ(inksA.GetDisplayColour(i), inksB.GetDisplayColour(i));
    }
    EXPECT_EQ(a.GetUsageKeys(), b.GetUsageKeys());
    EXPECT_EQ(a.IsModified(), b.IsModified());
}
