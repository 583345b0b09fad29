/*
 * Checks the printer's mark settings: access to fields by numeric control id, comparison, unit
 * conversion, quick mode and the block in a job file. Setters report whether they changed
 * something, and an unknown id is refused. A kind of mark has its own switch beneath a master
 * switch, and getters report what is in effect, which can differ from what is stored. The file
 * tests write a small job file with a header and a marks group, then load it into another object.
 * Loading overwrites the fields whose tags are present, so what an object held before can matter.
 */
#include "model/markssettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "foundation/jobfile.h"
#include "tests/model/jobfilefixture.h"
#include "tests/support/tempdir.h"

namespace {

constexpr std::int32_t kMarksKey = MarksSettings::kBlockKey;

// Gives the boxes different values so that a mix-up between them shows in a comparison. The fixed
// rectangles hold whole numbers shifted by 16 bits: 200 << 16 stands for 200. Top lies above
// bottom numerically, and media differs from trim in its right edge alone.
MarkStrip SampleStrip(const wxString& path)
{
    MarkStrip strip;
    FixedRect trim;
    trim.left = 1 << 16;
    trim.top = 200 << 16;
    trim.right = 100 << 16;
    trim.bottom = 10 << 16;
    FixedRect media = trim;
    media.right = 120 << 16;
    strip.Set(path, Margins(1, 2, 3, 4), DRect(5, 6, 70, 8), trim, media, 2, 7);
    return strip;
}

class MarksSettingsFile : public testing::Test {
protected:
    wxString Path() const { return m_dir.FileWx("marks.trv"); }

    // Writes the header and a marks group whose tags the caller writes.
    bool WriteGroup(const std::function<void(JobFile&)>& values)
    {
        // The group opens with the preset name under the block key and needs its own EndGroup; the
        // header group has already been closed by WriteJobFile.
        return WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& writer) {
            writer.WriteString("preset", kMarksKey);
            values(writer);
            writer.EndGroup();
        });
    }

    bool Save(const MarksSettings& marks)
    {
        return WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& writer) { marks.Save(writer); });
    }

    // The units are given by the caller because the block does not supply them. The reader is
    // closed even if loading fails, so the path can be written again.
    bool Load(MarksSettings& marks, LengthUnit lengthUnit = kUnitMillimetre, LengthUnit widthUnit = kUnitPoint)
    {
        JobFile reader(Path(), false);
        const bool loaded = marks.Load(reader, lengthUnit, widthUnit);
        reader.Close();
        return loaded;
    }

    TempDir m_dir;
};

TEST(MarksSettings, DefaultsHaveEveryMarkOffAndEveryLockOn)
{
    const MarksSettings marks;
    EXPECT_EQ(marks.GetLengthUnit(), kUnitMillimetre);
    EXPECT_EQ(marks.GetWidthUnit(), kUnitPoint);
    EXPECT_FALSE(marks.IsEnabled());
    for (int id : {3755, 3757, 3759, 3761, 3763, 3768, 3773, 3775, 3777, 3786})
        EXPECT_FALSE(marks.GetOption(id)) << id;
    // The nine locks have consecutive ids and are reported on although the master switch is off,
    // unlike the kinds of marks above.
    for (int id = 4065; id <= 4073; ++id)
        EXPECT_TRUE(marks.GetOption(id)) << id;
    for (int id : {3901, 3903, 3904, 3906, 3908, 3914, 3915})
        EXPECT_DOUBLE_EQ(marks.GetValue(id), 5.0) << id;
    for (int id : {3900, 3902, 3905, 3907, 3909, 3910, 3911, 3912, 3913})
        EXPECT_DOUBLE_EQ(marks.GetValue(id), 3.0) << id;
    for (int id = 3923; id <= 3928; ++id)
        EXPECT_DOUBLE_EQ(marks.GetValue(id), 0.2) << id;
    EXPECT_DOUBLE_EQ(marks.GetValue(3929), 1.0);
    EXPECT_EQ(marks.GetColourBarSide(), 0);
    EXPECT_EQ(marks.GetGreyBarSide(), 0);
    EXPECT_EQ(marks.GetStripSide(), 2);
    EXPECT_EQ(marks.GetInfoSide(), 2);
    EXPECT_EQ(marks.GetFontSize(), 10);
    EXPECT_EQ(marks.GetFontStyle(), 90);
    EXPECT_EQ(marks.GetFontWeight(), 90);
    EXPECT_FALSE(marks.GetStrip().HasFile());
    EXPECT_FALSE(marks.HasFont());
}

// Switching a kind on also switches the master on, so a single action makes the mark appear.
// Switching the master off hides the kinds without clearing them, and switching it on again
// restores the earlier selection.
TEST(MarksSettings, KindSwitchTurnsTheMasterSwitchOn)
{
    MarksSettings marks;
    EXPECT_TRUE(marks.SetOption(3755, true));
    EXPECT_TRUE(marks.IsEnabled());
    EXPECT_TRUE(marks.GetOption(3756)); // the other control of the same field

    EXPECT_TRUE(marks.SetOption(3754, false));
    EXPECT_FALSE(marks.GetOption(3755)); // reported off while the master is off...
    EXPECT_TRUE(marks.HasTrimMarks());   // ...but kept
    EXPECT_TRUE(marks.SetOption(3754, true));
    EXPECT_TRUE(marks.GetOption(3755));
}

// The return value means that something changed, so asking for the state an option already has
// gives false.
TEST(MarksSettings, SetOptionWithTheCurrentStateChangesNothing)
{
    MarksSettings marks;
    EXPECT_FALSE(marks.SetOption(3788, true)); // centreAtSheet is on already
    EXPECT_FALSE(marks.SetOption(3755, false));
    EXPECT_FALSE(marks.SetOption(4065, true));
}

// Each pair belongs to one field, with otherId as its default. An id stands for a value, so
// switching it off while it is selected has no other value to store: the same value is written
// again, yet true is returned because the requested state differed from the reported one.
TEST(MarksSettings, ChoiceSelectsItsValueWhateverTheState)
{
    struct Case {
        int id;
        int otherId;
    };
    const Case cases[] = {{3702, 3701}, {3708, 3705}, {3709, 3710}, {3720, 3719}, {3711, 3713},
                          {3718, 3717}, {3723, 3721}, {3726, 3724}, {3729, 3727}, {3737, 3736}};
    for (const Case& c : cases) {
        // Fresh settings for each pair keep the default in otherId valid and stop one choice from
        // affecting the next.
        MarksSettings marks;
        EXPECT_TRUE(marks.GetOption(c.otherId)) << c.otherId;
        EXPECT_FALSE(marks.SetOption(c.id, false)) << c.id; // already off
        EXPECT_TRUE(marks.SetOption(c.id, true)) << c.id;
        EXPECT_FALSE(marks.GetOption(c.otherId)) << c.otherId;
        // Switching the selected choice off keeps it selected, though it reports a change.
        EXPECT_TRUE(marks.SetOption(c.id, false)) << c.id;
        EXPECT_TRUE(marks.GetOption(c.id)) << c.id;
    }
}

// Ids 3730 to 3732 share one pair of front and back flags, and 3733 and 3735 belong to a second,
// independent pair. Choosing within one pair deselects its earlier choice and leaves the other
// pair alone.
TEST(MarksSettings, CentreLineChoicesSetTheFrontAndBackPair)
{
    MarksSettings marks;
    EXPECT_TRUE(marks.GetOption(3730));
    EXPECT_TRUE(marks.SetOption(3731, true)); // back only
    EXPECT_FALSE(marks.GetOption(3730));
    EXPECT_TRUE(marks.GetOption(3731));
    EXPECT_FALSE(marks.GetOption(3732));
    EXPECT_TRUE(marks.GetOption(3733)); // the vertical pair is untouched
    EXPECT_TRUE(marks.SetOption(3735, true));
    EXPECT_TRUE(marks.GetOption(3735));
    EXPECT_FALSE(marks.GetOption(3733));
}

TEST(MarksSettings, ValuesByControlId)
{
    MarksSettings marks;
    for (int id : {3900, 3901, 3902, 3903, 3904, 3905, 3906, 3907, 3908, 3909, 3910, 3911, 3912, 3913, 3914, 3915,
                   3923, 3924, 3925, 3926, 3927, 3928, 3929}) {
        // Derives a different value from each id, such as 3.901 for 3901, so two ids mapped to one
        // field would be noticed.
        const double value = id / 1000.0;
        EXPECT_TRUE(marks.SetValue(id, value)) << id;
        EXPECT_DOUBLE_EQ(marks.GetValue(id), value) << id;
        // A difference of a millionth counts as equal, so rounding in an input field does not mark
        // the settings as changed.
        EXPECT_FALSE(marks.SetValue(id, value + 0.000001)) << id;
    }
    EXPECT_DOUBLE_EQ(marks.GetValue(3950), 0);
    EXPECT_FALSE(marks.SetValue(3950, 2));
}

TEST(MarksSettings, FirstSheetNumberIsTruncatedAndOnlyUsedWhenNumberingFrom)
{
    MarksSettings marks;
    // The number is stored as 7 at once, but the getter answers 1 until option 3782 is on.
    // Truncation goes towards zero, so -3.7 becomes -3 and not -4.
    EXPECT_TRUE(marks.SetValue(3939, 7.9));
    EXPECT_DOUBLE_EQ(marks.GetValue(3939), 1); // numbering from is off
    EXPECT_TRUE(marks.SetOption(3782, true));
    EXPECT_DOUBLE_EQ(marks.GetValue(3939), 7);
    EXPECT_TRUE(marks.SetValue(3939, -3.7));
    EXPECT_DOUBLE_EQ(marks.GetValue(3939), -3);
    EXPECT_TRUE(marks.SetValue(3939, 1e12)); // saturates rather than overflowing
    EXPECT_GT(marks.GetValue(3939), 2e9);
}

TEST(MarksSettings, Texts)
{
    MarksSettings marks;
    wxString text;
    EXPECT_TRUE(marks.SetText(10, "Job"));
    EXPECT_FALSE(marks.SetText(10, "Job"));
    // Text is compared with regard to case, so changing Job to job is a change.
    EXPECT_TRUE(marks.SetText(10, "job"));
    EXPECT_TRUE(marks.GetText(10, text));
    EXPECT_EQ(text, "job");
    EXPECT_FALSE(marks.GetText(12, text)); // no strip file
    marks.GetStrip() = SampleStrip("/strips/a.pdf");
    EXPECT_FALSE(marks.GetText(12, text)); // built-in strip chosen
    // The strip's file name is given out when a file is present and the strip source is a file;
    // either condition alone is not enough.
    EXPECT_TRUE(marks.SetOption(3729, true));
    EXPECT_TRUE(marks.GetText(12, text));
    EXPECT_EQ(text, "/strips/a.pdf");
    // Text 12 can be read but not replaced: the call returns true and the file name stays.
    EXPECT_TRUE(marks.SetText(12, "ignored"));
    EXPECT_EQ(marks.GetStrip().GetFileName(), "/strips/a.pdf");
    EXPECT_FALSE(marks.SetText(99, "x"));
    EXPECT_FALSE(marks.GetText(99, text));
}

TEST(MarksSettings, FontChoicesKeepTheFileCodes)
{
    MarksSettings marks;
    int value = 0;
    // The getter returns the code used in job files, here 92 for bold, whichever form the setter
    // was given. Id 13 is the size, 14 the style and 15 the weight.
    EXPECT_TRUE(marks.SetChoice(15, MarksSettings::kFontWeightBold));
    EXPECT_TRUE(marks.GetChoice(15, value));
    EXPECT_EQ(value, 92);
    // The toolkit's own value for the same weight is the same choice.
    EXPECT_FALSE(marks.SetChoice(15, wxFONTWEIGHT_BOLD));
    EXPECT_TRUE(marks.SetChoice(14, wxFONTSTYLE_ITALIC));
    EXPECT_TRUE(marks.GetChoice(14, value));
    EXPECT_EQ(value, 93);
    EXPECT_TRUE(marks.SetChoice(13, 12));
    EXPECT_TRUE(marks.GetChoice(13, value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(marks.SetChoice(16, 1));
}

TEST(MarksSettings, FontCodesMapBothWays)
{
    struct Case {
        int given;
        int code;
    };
    // The file knows three weights, so toolkit weights are grouped: thin joins light at 91,
    // semibold joins bold at 92, and medium falls to normal at 90. Unknown numbers also read as
    // normal. File codes pass through unchanged, so mapping twice does no harm.
    const Case weights[] = {{90, 90}, {91, 91}, {92, 92}, {wxFONTWEIGHT_NORMAL, 90}, {wxFONTWEIGHT_LIGHT, 91},
                            {wxFONTWEIGHT_THIN, 91}, {wxFONTWEIGHT_BOLD, 92}, {wxFONTWEIGHT_SEMIBOLD, 92},
                            {wxFONTWEIGHT_MEDIUM, 90}, {0, 90}, {12345, 90}};
    for (const Case& c : weights)
        EXPECT_EQ(MarksSettings::FontWeightCode(c.given), c.code) << c.given;
    EXPECT_EQ(MarksSettings::ToolkitWeight(92), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(MarksSettings::ToolkitWeight(91), wxFONTWEIGHT_LIGHT);
    EXPECT_EQ(MarksSettings::ToolkitWeight(90), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(MarksSettings::FontStyleCode(wxFONTSTYLE_NORMAL), 90);
    EXPECT_EQ(MarksSettings::FontStyleCode(wxFONTSTYLE_SLANT), 94);
    // A number that is no known style falls back to the normal code.
    EXPECT_EQ(MarksSettings::FontStyleCode(17), 90);
    EXPECT_EQ(MarksSettings::ToolkitStyle(93), wxFONTSTYLE_ITALIC);
}

TEST(MarksSettings, CopiesCarryTheFontDescriptionNotAFontObject)
{
    MarksSettings marks;
    marks.SetChoice(15, MarksSettings::kFontWeightBold);
    ASSERT_TRUE(marks.HasFont());
    MarksSettings copy(marks);
    {
        const MarksSettings scratch = copy; // destroyed here; the copy keeps its font
    }
    const wxFont font = copy.GetFont();
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(copy.GetFontWeight(), 92);
}

// The == operator compares what would be printed, so a trim length counts once trim marks are on.
// IsSameSettings also compares details of marks that are off, and so differs from the start.
TEST(MarksSettings, EqualityIgnoresDetailsOfMarksThatAreOff)
{
    MarksSettings a;
    MarksSettings b;
    b.SetValue(3901, 9.0); // trim length while trim marks are off
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsSameSettings(b));
    a.SetOption(3755, true);
    b.SetOption(3755, true);
    EXPECT_FALSE(a == b);
}

// While lock 4073 is on, the info line is treated as being at the top whatever side is stored, so
// == sees no difference. IsSameSettings compares the stored side. Releasing the lock in b makes
// its left side count.
TEST(MarksSettings, LockedInfoLineComparesAtTheTop)
{
    MarksSettings a;
    MarksSettings b;
    a.SetOption(3761, true);
    b.SetOption(3761, true);
    b.SetOption(3711, true); // info side left, but locked at the top
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsSameSettings(b));
    b.SetOption(4073, false);
    EXPECT_FALSE(a == b);
}

TEST(MarksSettings, SameSettingsIgnoresTheLocks)
{
    MarksSettings a;
    MarksSettings b;
    for (int id = 4065; id <= 4073; ++id)
        b.SetOption(id, false);
    EXPECT_TRUE(a.IsSameSettings(b));
    b.GetStrip() = SampleStrip("/s.pdf");
    // A strip page left behind by another source is neither saved nor drawn.
    EXPECT_TRUE(a.IsSameSettings(b));
    // Once both take the strip from a file, the strip page becomes part of the settings, and the
    // empty one in a differs from the one in b.
    a.SetOption(3729, true);
    b.SetOption(3729, true);
    EXPECT_FALSE(a.IsSameSettings(b));
}

// Lengths and line widths have separate units and are converted separately. Going to points turns
// 5 mm into about 14.17 and the strip's trim box width of 70 into about 198.4, while the 0.2 width
// stays because it was already in points.
TEST(MarksSettings, ConvertingLengthsLeavesWidthsAlone)
{
    MarksSettings marks;
    marks.GetStrip() = SampleStrip("/s.pdf");
    marks.ConvertUnits(kUnitPoint);
    EXPECT_EQ(marks.GetLengthUnit(), kUnitPoint);
    EXPECT_NEAR(marks.GetCommonLength(), 5.0 * 72 / 25.4, 1e-9);
    EXPECT_NEAR(marks.GetValue(3915), 5.0 * 72 / 25.4, 1e-9);
    EXPECT_NEAR(marks.GetValue(3912), 3.0 * 72 / 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(marks.GetCommonWidth(), 0.2);
    EXPECT_NEAR(marks.GetStrip().GetTrimBox().GetWidth(), 70 * 72 / 25.4, 1e-9);

    marks.ConvertWidthUnits(kUnitMillimetre);
    EXPECT_EQ(marks.GetWidthUnit(), kUnitMillimetre);
    // One point is 25.4 / 72, or about 0.353 mm. The lengths must remain in points during this
    // second conversion.
    EXPECT_NEAR(marks.GetValue(3929), 25.4 / 72, 1e-9);
    EXPECT_NEAR(marks.GetCommonLength(), 5.0 * 72 / 25.4, 1e-9);
}

// Bleed marks are not compatible with argument 1 but are with argument 2. Switching the master off
// makes them irrelevant, as nothing is printed.
TEST(MarksSettings, QuickMode)
{
    MarksSettings marks;
    marks.SetOption(3757, true); // bleed marks
    EXPECT_FALSE(marks.IsQuickCompatible(1));
    EXPECT_TRUE(marks.IsQuickCompatible(2));
    marks.SetOption(3754, false);
    EXPECT_TRUE(marks.IsQuickCompatible(1)); // nothing is printed
    marks.SetOption(3754, true);
    marks.SetOption(4065, false);
    // Resetting for 2 leaves the bleed marks in place, so the settings still fail for 1. Resetting
    // for 1 clears them without switching the master off, and afterwards the trim lock is on
    // again.
    marks.ResetForQuickMode(2);
    EXPECT_FALSE(marks.IsQuickCompatible(1));
    marks.ResetForQuickMode(1);
    EXPECT_TRUE(marks.IsQuickCompatible(1));
    EXPECT_FALSE(marks.HasBleedMarks());
    EXPECT_TRUE(marks.IsTrimLocked());
    EXPECT_TRUE(marks.IsEnabled());
}

// Every field away from its default, so a tag written or read under the wrong key shows.
MarksSettings ChangedSettings()
{
    MarksSettings marks;
    // The master switch 3754 has to come first. While it is off, the kinds read as off whatever is
    // stored, and as switching on a kind also turns it on, flipping it last would turn it off
    // again.
    for (int id : {3754, 3755, 3757, 3759, 3761, 3763, 3765, 3767, 3768, 3771, 3773, 3775, 3777, 3779, 3780, 3781,
                   3782, 3783, 3784, 3785, 3786, 3789, 3790})
        marks.SetOption(id, !marks.GetOption(id));
    for (int id : {3703, 3706, 3709, 3712, 3716, 3720, 3722, 3726, 3729, 3732, 3734, 3737})
        marks.SetOption(id, true);
    // Releases every second lock, so neighbouring locks differ and a swap of two adjacent ones
    // shows.
    for (int id : {4065, 4067, 4069, 4071, 4073})
        marks.SetOption(id, false);
    int n = 0;
    for (int id : {3900, 3901, 3902, 3903, 3904, 3905, 3906, 3907, 3908, 3909, 3910, 3911, 3912, 3913, 3914, 3915,
                   3923, 3924, 3925, 3926, 3927, 3928, 3929})
        marks.SetValue(id, 10.25 + ++n);
    marks.SetValue(3939, 42);
    marks.SetText(10, "Ünïcode text");
    marks.SetChoice(13, 14);
    marks.SetChoice(14, MarksSettings::kFontStyleItalic);
    marks.SetChoice(15, MarksSettings::kFontWeightBold);
    marks.GetStrip() = SampleStrip("/strips/Strip.pdf");
    return marks;
}

TEST_F(MarksSettingsFile, BlockRoundTrip)
{
    const MarksSettings written = ChangedSettings();
    ASSERT_TRUE(Save(written));
    MarksSettings read;
    // Loads with other units than those of the written object. The numbers must come back
    // unconverted, and neither comparison may take the differing units into account.
    ASSERT_TRUE(Load(read, kUnitCentimetre, kUnitMillimetre));
    EXPECT_TRUE(read.IsSameSettings(written));
    EXPECT_TRUE(read == written);
    // The locks need a check of their own because IsSameSettings leaves them out.
    for (int id = 4065; id <= 4073; ++id)
        EXPECT_EQ(read.GetOption(id), written.GetOption(id)) << id;
    EXPECT_EQ(read.GetStrip(), written.GetStrip());
    // The units are the file's; the owner converts.
    EXPECT_EQ(read.GetLengthUnit(), kUnitCentimetre);
    EXPECT_EQ(read.GetWidthUnit(), kUnitMillimetre);
}

TEST_F(MarksSettingsFile, StripGroupOnlyWithAStripFromAFile)
{
    MarksSettings written = ChangedSettings();
    written.SetOption(3727, true); // built-in strip
    ASSERT_TRUE(Save(written));
    MarksSettings read;
    // Starts with a strip from a file, so the value 1 afterwards must have come from the block and
    // not from what the object held.
    read.SetOption(3729, true);
    ASSERT_TRUE(Load(read));
    EXPECT_FALSE(read.GetStrip().HasFile());
    EXPECT_EQ(read.GetStripSource(), 1);

    // A strip group in the file is not read while the block's own source is not a file.
    ASSERT_TRUE(WriteGroup([](JobFile& writer) {
        // Tag 172 holds the strip source, and 1 means the built-in strip. The strip group that
        // follows has to be skipped without making the load fail.
        writer.WriteInt(1, 172);
        SampleStrip("/x.pdf").Save(writer);
    }));
    MarksSettings other;
    ASSERT_TRUE(Load(other));
    EXPECT_FALSE(other.GetStrip().HasFile());
}

TEST_F(MarksSettingsFile, MissingTagsKeepTheirFields)
{
    ASSERT_TRUE(WriteGroup([](JobFile& writer) { writer.WriteDouble(4.5, 181); }));
    MarksSettings read;
    read.SetValue(3915, 8.0);
    ASSERT_TRUE(Load(read));
    EXPECT_DOUBLE_EQ(read.GetValue(3915), 8.0); // tag 180 absent
    EXPECT_DOUBLE_EQ(read.GetValue(3929), 4.5);

    ASSERT_TRUE(WriteGroup([](JobFile&) {}));
    const MarksSettings before = ChangedSettings();
    MarksSettings empty = before;
    ASSERT_TRUE(Load(empty));
    EXPECT_TRUE(empty.IsSameSettings(before));
}

TEST_F(MarksSettingsFile, FontCodesAreReadInEitherForm)
{
    ASSERT_TRUE(WriteGroup([](JobFile& writer) {
        // Writes the toolkit's own values in place of the file codes. Loading maps them to 93 and
        // 92, and saving again writes the code, as the check of tag 197 confirms.
        writer.WriteInt(wxFONTSTYLE_ITALIC, 196).WriteInt(wxFONTWEIGHT_BOLD, 197);
    }));
    MarksSettings read;
    ASSERT_TRUE(Load(read));
    EXPECT_EQ(read.GetFontStyle(), 93);
    EXPECT_EQ(read.GetFontWeight(), 92);
    ASSERT_TRUE(Save(read));
    JobFile reader(Path(), false);
    ASSERT_TRUE(reader.FindKey(kMarksKey, true, false));
    EXPECT_EQ(reader.GetInt(0, 197, true), 92);
    reader.Close();
}

// Sizes from 1 to 1000 are accepted as stored, both ends included. Anything outside reads as 10,
// so a font can still be built after loading a damaged value.
TEST_F(MarksSettingsFile, FontSizeOutsideTheSensibleRangeReadsTheDefault)
{
    const struct {
        std::int32_t stored;
        int read;
    } cases[] = {
        {0, 10}, {-12, 10}, {1001, 10}, {2147483647, 10}, {-2147483647 - 1, 10}, {1, 1}, {72, 72}, {1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteGroup([&c](JobFile& writer) { writer.WriteInt(c.stored, 195); }));
        MarksSettings read;
        ASSERT_TRUE(Load(read));
        EXPECT_EQ(read.GetFontSize(), c.read);
        EXPECT_TRUE(read.HasFont());
    }
}

// Unlike loading, setting the size directly keeps the number as given, so the getter returns it.
// HasFont then answers false, which keeps such a size from reaching the toolkit.
TEST(MarksSettings, NoFontIsBuiltOfASizeOutsideTheSensibleRange)
{
    for (int size : {0, -3, 1001, 2147483647}) {
        SCOPED_TRACE(size);
        MarksSettings marks;
        EXPECT_TRUE(marks.SetChoice(13, size));
        EXPECT_FALSE(marks.HasFont());
        EXPECT_EQ(marks.GetFontSize(), size);
    }
}

// A missing block gives false and leaves the caller's name untouched, so the caller can tell it
// from a block with an empty name.
TEST_F(MarksSettingsFile, AbsentBlockIsReported)
{
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [](JobFile&) {}));
    JobFile reader(Path(), false);
    MarksSettings marks;
    wxString name = "unchanged";
    EXPECT_FALSE(marks.ReadBlock(reader, name, kUnitMillimetre, kUnitPoint, true));
    EXPECT_EQ(name, "unchanged");
    reader.Close();
}

TEST_F(MarksSettingsFile, PresetBlocksKeepTheirNames)
{
    MarksSettings first;
    MarksSettings second = ChangedSettings();
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& writer) {
        first.WriteBlock(writer, "Plain");
        second.WriteBlock(writer, "Full");
    }));
    JobFile reader(Path(), false);
    wxString name;
    MarksSettings read;
    ASSERT_TRUE(read.ReadBlock(reader, name, kUnitMillimetre, kUnitPoint, false));
    EXPECT_EQ(name, "Plain");
    // The second call goes on behind the block just read, which is how presets are read one after
    // another. The object is reused, so the second block has to replace what the first one left in
    // it.
    ASSERT_TRUE(read.ReadBlock(reader, name, kUnitMillimetre, kUnitPoint, false));
    EXPECT_EQ(name, "Full");
    EXPECT_TRUE(read.IsSameSettings(second));
    reader.Close();
}

} // namespace
