// The named sheet sizes that `cmake --install` puts into the data folder, read as the
// sheet-size palette reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "palettes/pagesizeentry.h"
#include "tests/support/installcomponent.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// One expected entry; width and height are in the unit beside them, not in a common one.
struct ShippedSize {
    const char* name;
    double width, height;
    LengthUnit unit;
};

// In file order, each in the unit a printer names it in.
const ShippedSize kShipped[] = {
    {"A0", 841, 1189, kUnitMillimetre},       {"A1", 594, 841, kUnitMillimetre},
    {"A2", 420, 594, kUnitMillimetre},        {"A3", 297, 420, kUnitMillimetre},
    {"A4", 210, 297, kUnitMillimetre},        {"A5", 148, 210, kUnitMillimetre},
    {"A6", 105, 148, kUnitMillimetre},        {"B1", 707, 1000, kUnitMillimetre},
    {"B2", 500, 707, kUnitMillimetre},        {"B3", 353, 500, kUnitMillimetre},
    {"B4", 250, 353, kUnitMillimetre},        {"B5", 176, 250, kUnitMillimetre},
    {"SRA0", 900, 1280, kUnitMillimetre},     {"SRA1", 640, 900, kUnitMillimetre},
    {"SRA2", 450, 640, kUnitMillimetre},      {"SRA3", 320, 450, kUnitMillimetre},
    {"SRA4", 225, 320, kUnitMillimetre},      {"RA1", 610, 860, kUnitMillimetre},
    {"RA2", 430, 610, kUnitMillimetre},       {"RA3", 305, 430, kUnitMillimetre},
    {"US Letter", 8.5, 11, kUnitInch},        {"US Legal", 8.5, 14, kUnitInch},
    {"Tabloid", 11, 17, kUnitInch},           {"12 x 18 in", 12, 18, kUnitInch},
    {"330 x 480 mm", 330, 480, kUnitMillimetre}, {"350 x 500 mm", 350, 500, kUnitMillimetre},
    {"500 x 700 mm", 500, 700, kUnitMillimetre}, {"520 x 720 mm", 520, 720, kUnitMillimetre},
    {"630 x 880 mm", 630, 880, kUnitMillimetre}, {"640 x 900 mm", 640, 900, kUnitMillimetre},
    {"650 x 920 mm", 650, 920, kUnitMillimetre}, {"700 x 1000 mm", 700, 1000, kUnitMillimetre},
    {"720 x 1020 mm", 720, 1020, kUnitMillimetre},
};

// Reads in binary mode, so the comparisons below are byte for byte and line endings count. A file
// that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own temporary folder as the install prefix, so the file left by one test is
// not found by the other.
class InstalledPageSizesTest : public testing::Test {
protected:
    // The same file in two forms: a path for the standard library and a wxString for the functions
    // that read and write page sizes. Both must name the same place.
    fs::path DataFile() const { return prefix.File("data/PageSize.ini"); }
    wxString DataFileWx() const { return prefix.FileWx("data/PageSize.ini"); }

    TempDir prefix;
};

TEST_F(InstalledPageSizesTest, EverySizeIsReadInFileOrderReadOnlyInItsUnit)
{
    ASSERT_TRUE(InstallComponent("data", prefix.Path()));
    ASSERT_TRUE(fs::exists(DataFile()));
    // The file is read once for each unit, so every size is checked in its own unit and also
    // converted.
    for (const LengthUnit unit : {kUnitMillimetre, kUnitInch}) {
        std::vector<NamedPageSize> sizes;
        ASSERT_TRUE(ReadPageSizes(DataFileWx(), unit, sizes));
        // Must stop the test on a mismatch, because the loop uses the same index for kShipped.
        ASSERT_EQ(sizes.size(), std::size(kShipped));
        for (size_t i = 0; i < sizes.size(); ++i) {
            const ShippedSize& expected = kShipped[i];
            const PageSizeEntry& entry = sizes[i].entry;
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(sizes[i].name, expected.name);
            EXPECT_TRUE(entry.readOnly);
            EXPECT_EQ(entry.unit, unit);
            EXPECT_TRUE(entry.margins.IsEqual(Margins(0, 0, 0, 0)));
            // Whole values in their own unit, as a printer names them.
            if (unit == expected.unit) {
                // No conversion is involved here, so the values have to match exactly: 210 by 297
                // for A4 in millimetres, 8.5 by 11 for US Letter in inches.
                EXPECT_DOUBLE_EQ(entry.width, expected.width);
                EXPECT_DOUBLE_EQ(entry.height, expected.height);
            }
            // Converted values get a small tolerance for rounding. US Letter read in millimetres
            // is 8.5 * 25.4 = 215.9 wide and 11 * 25.4 = 279.4 high.
            EXPECT_NEAR(entry.width, ConvertLengthValue(expected.width, expected.unit, unit), 1e-6);
            EXPECT_NEAR(entry.height, ConvertLengthValue(expected.height, expected.unit, unit), 1e-6);
            EXPECT_LT(entry.width, entry.height) << "stored upright";
        }
    }
}

TEST_F(InstalledPageSizesTest, AUsersOwnFileIsKept)
{
    // Opening a stream does not create folders, so the data folder has to exist before the file is
    // written.
    fs::create_directories(prefix.File("data"));
    // The doubled backslash puts a single one into the file, in front of the space in the name.
    const std::string own = "[page sizes]\nMy\\ press=460.,640.,1,0,10.,10.,12.,8.\n";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // install runs.
    std::ofstream(DataFile(), std::ios::binary) << own;
    ASSERT_TRUE(InstallComponent("data", prefix.Path()));
    EXPECT_EQ(ReadText(DataFile()), own);

    // A second install over a file the user has since changed keeps the change.
    fs::remove(DataFile());
    // With the user's file removed, this install puts the shipped one in its place, which the next
    // steps read and extend.
    ASSERT_TRUE(InstallComponent("data", prefix.Path()));
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(DataFileWx(), kUnitMillimetre, sizes));
    // A copy of the list as it was read, because the write below takes both the earlier list and
    // the changed one.
    const std::vector<NamedPageSize> read = sizes;
    sizes.push_back({"My press", PageSizeEntry(460, 640, kUnitMillimetre, Margins(10, 10, 12, 8), false)});
    ASSERT_TRUE(WritePageSizes(DataFileWx(), kUnitMillimetre, read, sizes));
    // Kept as the file really looks after writing, so the last check does not depend on how the
    // writer formats its numbers.
    const std::string saved = ReadText(DataFile());
    ASSERT_TRUE(InstallComponent("data", prefix.Path()));
    EXPECT_EQ(ReadText(DataFile()), saved);
}

} // namespace
