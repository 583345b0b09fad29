/*
 * Checks that a mark strip survives saving to and loading from a job file, and that comparing,
 * converting and relinking it touch just the intended values. The file tests go through a fixture
 * whose Write must run before Read, because both use the same file in the temporary folder. Sample
 * supplies the reference strip, and its four bleed sides all differ, so a mix-up between them
 * shows.
 */
#include "model/markstrip.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/jobfile.h"
#include "tests/model/jobfilefixture.h"
#include "tests/support/tempdir.h"

namespace {

// The literal has its top bit set and is therefore unsigned; the cast keeps the bits and gives the
// key -2147483636.
constexpr std::int32_t kOuterKey = static_cast<std::int32_t>(0x8000000C);

MarkStrip Sample(const wxString& path = "/strips/Bar.pdf")
{
    // PDF box values carry 16 fraction bits, so 3 is stored as 3 << 16 = 196608.
    FixedRect trim;
    trim.left = 3 << 16;
    trim.top = 300 << 16;
    trim.right = 400 << 16;
    trim.bottom = 5 << 16;
    FixedRect media;
    media.right = 420 << 16;
    media.top = 310 << 16;
    MarkStrip strip;
    strip.Set(path, Margins(1, 2, 3, 4), DRect(10, 20, 254, 12.7), trim, media, 3, 5);
    return strip;
}

class MarkStripFile : public testing::Test {
protected:
    // The strip group sits inside an outer group, as in a marks block.
    bool Write(const std::function<void(JobFile&)>& inner)
    {
        return WriteJobFile(m_dir.FileWx("s.trv"), kUnitMillimetre, [&](JobFile& writer) {
            writer.WriteString("marks", kOuterKey);
            inner(writer);
            writer.EndGroup();
        });
    }

    void Read(MarkStrip& strip)
    {
        // Load expects the reader to stand inside the outer group, so FindKey enters it first and
        // LeaveGroup steps out again. A failed ASSERT here ends just this helper; the calling test
        // carries on with an unread strip.
        JobFile reader(m_dir.FileWx("s.trv"), false);
        ASSERT_TRUE(reader.FindKey(kOuterKey, true, false));
        strip.Load(reader);
        reader.LeaveGroup();
        reader.Close();
    }

    TempDir m_dir;
};

TEST_F(MarkStripFile, RoundTrip)
{
    const MarkStrip written = Sample();
    ASSERT_TRUE(Write([&](JobFile& writer) { written.Save(writer); }));
    MarkStrip read;
    Read(read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.GetPdfMediaBox(), written.GetPdfMediaBox());
    EXPECT_EQ(read.GetPageNumber(), 3);
    EXPECT_EQ(read.GetMode(), 5);
}

TEST_F(MarkStripFile, WithoutAPathNothingIsWrittenAndNothingChanges)
{
    const MarkStrip empty;
    ASSERT_TRUE(Write([&](JobFile& writer) { empty.Save(writer); }));
    // Starting from a filled strip shows that Load leaves the old values alone when the file holds
    // no strip.
    MarkStrip read = Sample();
    Read(read);
    EXPECT_EQ(read, Sample());
}

TEST_F(MarkStripFile, AbsentOrNegativeBleedKeepsTheSide)
{
    ASSERT_TRUE(Write([](JobFile& writer) {
        // Key 216 takes the left side from 1 to 7, while values without a key in the group, such
        // as the trim box and page 3, stay as they were before Load.
        writer.WriteString("strip", MarkStrip::kGroupKey).WriteDouble(7, 216).WriteDouble(-1, 218);
        writer.WriteString("/other.pdf", 233).EndGroup();
    }));
    MarkStrip read = Sample();
    Read(read);
    EXPECT_DOUBLE_EQ(read.GetBleed().GetLeft(), 7);
    EXPECT_DOUBLE_EQ(read.GetBleed().GetRight(), 2); // key 217 absent
    EXPECT_DOUBLE_EQ(read.GetBleed().GetTop(), 3);   // negative in the file
    EXPECT_EQ(read.GetFileName(), "/other.pdf");
    EXPECT_TRUE(read.GetTrimBox().IsEqual(Sample().GetTrimBox()));
    EXPECT_EQ(read.GetPageNumber(), 3);
}

TEST(MarkStrip, PathsDifferingInCaseAreDifferentFiles)
{
    EXPECT_NE(Sample("/strips/bar.pdf"), Sample("/strips/Bar.pdf"));
    // Paths are normalised before they are compared, so a "./" makes no difference.
    EXPECT_EQ(Sample("/strips/./Bar.pdf"), Sample("/strips/Bar.pdf"));
}

TEST(MarkStrip, ConvertingUnitsLeavesThePdfBoxesInPoints)
{
    MarkStrip strip = Sample();
    strip.ConvertUnits(kUnitMillimetre, kUnitInch);
    // 254 mm / 25.4 = 10 inches.
    EXPECT_NEAR(strip.GetTrimBox().GetWidth(), 10, 1e-9);
    EXPECT_NEAR(strip.GetTrimBox().GetX(), 10 / 25.4, 1e-9);
    EXPECT_NEAR(strip.GetBleed().GetBottom(), 4 / 25.4, 1e-9);
    EXPECT_EQ(strip.GetPdfTrimBox(), Sample().GetPdfTrimBox());
    EXPECT_EQ(strip.GetPdfMediaBox(), Sample().GetPdfMediaBox());
}

TEST(MarkStrip, RelinkingChangesOnlyThePath)
{
    MarkStrip strip = Sample();
    strip.SetFileName("/moved/Bar.pdf");
    // Comparing with a strip built on the new path covers the other compared fields in one step.
    MarkStrip expected = Sample("/moved/Bar.pdf");
    EXPECT_EQ(strip, expected);
}

} // namespace
