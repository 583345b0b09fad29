/*
 * Checks the host's search for installed fonts: lookup by exact family name, the list of families,
 * the licence flags and folders added at run time. Find asks for a face and answers a handle,
 * false when there is none, which AttributesOf then describes. Where a test needs a family or
 * licence that no system is sure to have, it writes a patched copy of DejaVu Sans to a temporary
 * folder and adds that folder, so the tests are skipped where DejaVu Sans is missing.
 */
#include "platform/pdfhost/hostsystemfonts.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"
#include "tests/support/testfonts.h"

namespace {

class HostSystemFontsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(SystemDejaVuSans()))
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    // Only the face varies between calls, so a different answer comes from the name or from a
    // folder added in between.
    SystemFont Find(const wxString& face) { return m_fonts.FindSystemFont(SystemFontQuery{face, "Roman", "WinAnsiEncoding"}, 5); }

    HostSystemFonts m_fonts;
    TempDir m_dir;
};

TEST_F(HostSystemFontsTest, OnlyTheExactFamilyIsFound)
{
    const SystemFont font = Find("DejaVu Sans");
    ASSERT_TRUE(font);
    // Asking again must give the same handle, not a second one for the same font.
    EXPECT_EQ(Find("DejaVu Sans"), font);
    EXPECT_EQ(m_fonts.AttributesOf(font).faceName, "DejaVu Sans");
    EXPECT_EQ(m_fonts.AttributesOf(font).licence, 0u);
    // fontconfig alone would answer each of these with some other font.
    for (const char* face : {"dejavu sans", "DejaVu", "DejaVu Sans ", "No Such Family 7", ""})
        EXPECT_FALSE(Find(face)) << face;
}

TEST_F(HostSystemFontsTest, TheListHoldsEveryFamilyOnceInOrder)
{
    const std::vector<wxString> names = m_fonts.SystemFontFaceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // The list is sorted, so equal names would be neighbours and this finds any duplicate.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(HostSystemFontsTest, TheLicenceComesFromTheEmbeddingFlags)
{
    struct Case {
        const char* family;
        std::uint16_t fsType;
        std::uint32_t licence;
    };
    // 0x0002 and 0x0200 each forbid embedding and subsetting, 0x0100 forbids subsetting alone, and
    // 0x0008 sets neither flag.
    const Case cases[] = {
        {"NoEmbd", 0x0002, kFontLicenceNoEmbedding | kFontLicenceNoSubset},
        {"BitMap", 0x0200, kFontLicenceNoEmbedding | kFontLicenceNoSubset},
        {"NoSubs", 0x0100, kFontLicenceNoSubset},
        {"Editbl", 0x0008, 0},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(WritePatchedFont(SystemDejaVuSans(), m_dir.File(std::string(c.family) + ".ttf"), "DejaVu", c.family,
                                     c.fsType));
    ASSERT_TRUE(m_fonts.AddFontFolder(m_dir.Path().string()));
    for (const Case& c : cases) {
        // The patch replaces only the "DejaVu" part, so the family to ask for is, for example,
        // "NoEmbd Sans".
        const SystemFont font = Find(wxString(c.family) + " Sans");
        ASSERT_TRUE(font) << c.family;
        EXPECT_EQ(m_fonts.AttributesOf(font).licence, c.licence) << c.family;
    }
}

TEST_F(HostSystemFontsTest, AFaceMissingBeforeItsFolderJoinedIsFoundAfter)
{
    ASSERT_TRUE(WritePatchedFont(SystemDejaVuSans(), m_dir.File("Later.ttf"), "DejaVu", "Latrjn", 0));
    // This miss must not be remembered: the same question has to succeed once the folder has been
    // added.
    EXPECT_FALSE(Find("Latrjn Sans"));
    ASSERT_TRUE(m_fonts.AddFontFolder(m_dir.Path().string()));
    const SystemFont font = Find("Latrjn Sans");
    ASSERT_TRUE(font);
    EXPECT_EQ(Find("Latrjn Sans"), font);
    EXPECT_EQ(m_fonts.AttributesOf(font).faceName, "Latrjn Sans");
}

} // namespace
