#include "palettes/markspresets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "foundation/langtext.h"
#include "app/settingsnotes.h"
#include "foundation/settingsfile.h"
#include "palettes/paletteids.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Two presets as the palette writes them.
Bytes GoodPresets()
{
    MarksSettings trim;
    trim.SetOption(PaletteId::kTrimMarks, true);
    MarksSettings both = trim;
    both.SetOption(PaletteId::kRegMarks, true);
    return FormatMarksPresets(kUnitMillimetre, kUnitPoint, {{"Both", both}, {"Trim", trim}});
}

// The file as the palette writes it, with the name of its first preset in bytes that are not
// UTF-8.
Bytes WithANameNotInUtf8()
{
    Bytes bytes = GoodPresets();
    const std::string name = "Both";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    std::copy_n(Bytes{0xC3, 0x28, 0xFF, 0xFE}.begin(), name.size(), at);
    return bytes;
}

struct DamagedPresetsCase {
    const char* name;
    // Made when the test runs: the presets need the toolkit.
    std::function<Bytes()> bytes;
    bool unreadable = false;
};

void PrintTo(const DamagedPresetsCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<Bytes()> DamagedPresets(Damage damage)
{
    return [damage] { return Damaged(GoodPresets(), damage); };
}

class DamagedMarksPresetsTest : public testing::TestWithParam<DamagedPresetsCase> {
protected:
    void SetUp() override { ForgetSettingsNotes(); }
    void TearDown() override { ForgetSettingsNotes(); }

    std::vector<NamedMarksSettings> Read()
    {
        return ReadMarksPresets(MarksPresetsFilePath(m_dir.FileWx("")), kUnitMillimetre, kUnitPoint);
    }

    TempDir m_dir;
};

// A damaged file leaves the list empty, and the user is told once which file it was, though
// both marks palettes read it.
TEST_P(DamagedMarksPresetsTest, TheFileIsNamedOnce)
{
    // The superuser reads a file whatever its permissions say.
    if (GetParam().unreadable && ::geteuid() == 0)
        GTEST_SKIP() << "run as the superuser";
    const fs::path file = m_dir.File("Marks.trv");
    WriteFileBytes(file, GetParam().bytes());
    if (GetParam().unreadable)
        fs::permissions(file, fs::perms::none);
    EXPECT_TRUE(Read().empty());
    EXPECT_TRUE(Read().empty());
    wxString expected = LangText("MSG/SETTINGSUNREADABLE");
    expected.Replace("%s", wxString::FromUTF8(file.string()));
    EXPECT_EQ(PendingSettingsNotes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedMarksPresetsTest, testing::Values(
    DamagedPresetsCase{"Empty", DamagedPresets(Damage::kEmpty)},
    DamagedPresetsCase{"RandomBytes", DamagedPresets(Damage::kRandomBytes)},
    DamagedPresetsCase{"CutInHalf", DamagedPresets(Damage::kCutInHalf)},
    DamagedPresetsCase{"Repeated", DamagedPresets(Damage::kRepeated)},
    DamagedPresetsCase{"NameNotInUtf8", WithANameNotInUtf8},
    DamagedPresetsCase{"Unreadable", GoodPresets, true}),
    [](const testing::TestParamInfo<DamagedPresetsCase>& info) { return std::string(info.param.name); });

// A whole file and a missing one (every first start) say nothing.
TEST(MarksPresetsTest, AWholeOrMissingFileSaysNothing)
{
    ForgetSettingsNotes();
    TempDir dir;
    const wxString path = MarksPresetsFilePath(dir.FileWx(""));
    EXPECT_TRUE(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint).empty());
    WriteFileBytes(dir.File("Marks.trv"), GoodPresets());
    const std::vector<NamedMarksSettings> presets = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].name, "Both");
    EXPECT_EQ(presets[1].name, "Trim");
    EXPECT_EQ(PendingSettingsNotes(), "");
}

} // namespace
