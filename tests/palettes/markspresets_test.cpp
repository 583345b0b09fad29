#include "palettes/markspresets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/langtext.h"
#include "foundation/ownedfiles.h"
#include "app/settingsnotes.h"
#include "foundation/settingsfile.h"
#include "foundation/userquery.h"
#include "palettes/paletteids.h"
#include "tests/support/childprocesses.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/filebytes.h"
#include "tests/palettes/presetsatthelimit.h"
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

// Three presets as the palette writes them.
Bytes ThreePresets()
{
    MarksSettings trim;
    trim.SetOption(PaletteId::kTrimMarks, true);
    MarksSettings reg = trim;
    reg.SetOption(PaletteId::kRegMarks, true);
    MarksSettings centre = reg;
    centre.SetOption(PaletteId::kCentreMarks, true);
    return FormatMarksPresets(kUnitMillimetre, kUnitPoint, {{"First", trim}, {"Middle", reg}, {"Last", centre}});
}

// The three presets with one name in bytes that are not UTF-8: the file damaged in its middle.
std::function<Bytes()> WithANameNotInUtf8(const std::string& name)
{
    return [name] {
        Bytes bytes = ThreePresets();
        const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        std::copy_n(Bytes{0xC3, 0x28, 0xFF, 0xFE}.begin(), 4, at);
        return bytes;
    };
}

// Five presets as the palette writes them, each with marks of its own.
Bytes FivePresets()
{
    std::vector<NamedMarksSettings> presets;
    MarksSettings marks;
    for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
        marks.SetOption(PaletteId::kTrimMarks, !marks.HasTrimMarks());
        marks.SetOption(PaletteId::kRegMarks, presets.size() % 3 == 0);
        presets.push_back({name, marks});
    }
    return FormatMarksPresets(kUnitMillimetre, kUnitPoint, presets);
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Where the index entry that begins the preset at place (from 1) lies in the file; past the
// last preset, where the index ends.
std::size_t PresetEntryAt(const Bytes& bytes, int place)
{
    constexpr std::size_t kIndexOffsetAt = 8;
    const std::size_t indexEnd = bytes.size() - 4;
    int seen = 0;
    for (std::size_t at = U32At(bytes, kIndexOffsetAt); at + 8 <= indexEnd; at += 8) {
        if (static_cast<std::int32_t>(U32At(bytes, at)) == MarksSettings::kBlockKey && ++seen == place)
            return at;
    }
    return indexEnd;
}

// Where in a preset's part of the index the damage lies.
enum class PartSpot {
    kStart,  // its first two entries, the one that begins it (its name) among them
    kInside, // two of its fields
    kEnd,    // its last two entries, the end of its group among them
};

// The five presets with 16 bytes (two entries) of the index in the part of the preset at place
// overwritten with fill.
std::function<Bytes()> WithIndexDamage(int place, PartSpot spot, std::uint8_t fill)
{
    return [=] {
        Bytes bytes = FivePresets();
        std::size_t at = PresetEntryAt(bytes, place);
        if (spot == PartSpot::kInside)
            at += 16;
        else if (spot == PartSpot::kEnd)
            at = PresetEntryAt(bytes, place + 1) - 16;
        EXPECT_LE(at + 16, bytes.size() - 4);
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 16, fill);
        return bytes;
    };
}

std::vector<std::string> NamesOf(const std::vector<NamedMarksSettings>& presets)
{
    std::vector<std::string> names;
    for (const NamedMarksSettings& preset : presets)
        names.push_back(preset.name.utf8_string());
    return names;
}

wxString NoteOf(const char* key, const fs::path& file)
{
    wxString text = LangText(key);
    text.Replace("%s", wxString::FromUTF8(file.string()));
    return text;
}

struct DamagedPresetsCase {
    const char* name;
    // Made when the test runs: the presets need the toolkit.
    std::function<Bytes()> bytes;
    std::vector<std::string> kept;
    // The presets the box names as left out: by name, or by place ("#3") when the name does
    // not read.
    std::vector<std::string> leftOut = {};
};

// The box's lines naming the presets left out.
wxString LeftOutLines(const std::vector<std::string>& leftOut)
{
    wxString lines;
    for (const std::string& preset : leftOut) {
        const wxString line = preset[0] == '#' ? LangTextWith("MSG/PRESETNONAME", {{"%place", std::stoll(preset.substr(1))}})
                                               : wxString::FromUTF8(preset);
        lines << (lines.empty() ? "" : "\n") << line;
    }
    return lines;
}

void PrintTo(const DamagedPresetsCase& c, std::ostream* out)
{
    *out << c.name;
}

std::function<Bytes()> DamagedPresets(Damage damage)
{
    return [damage] { return Damaged(ThreePresets(), damage); };
}

// Each test starts with no notes and no presets held from another; the boxes it shows are
// recorded, answered OK.
template <typename Case>
class PresetsFileTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ForgetSettingsNotes();
        ForgetHeldOwnedFiles();
        RememberedAnswers::Clear();
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            m_boxes.push_back(query);
            return kAnswerOk;
        });
    }
    void TearDown() override
    {
        SetUserQueryHandler(m_previous);
        ForgetSettingsNotes();
        ForgetHeldOwnedFiles();
    }

    TempDir m_dir;
    std::vector<UserQuery> m_boxes;
    UserQueryHandler m_previous;
};

class DamagedMarksPresetsTest : public PresetsFileTest<DamagedPresetsCase> {
protected:
    std::vector<NamedMarksSettings> Read()
    {
        return ReadMarksPresets(MarksPresetsFilePath(m_dir.FileWx("")), kUnitMillimetre, kUnitPoint);
    }
};

// A damaged file gives the presets that read, before and after the damage; its bytes are kept
// beside it before it is written again with those presets, and the user is told that, once,
// though both marks palettes read it, in one box of the language file's texts naming the
// presets left out. The list was empty and the box said the file was left as it was, and the
// next save wrote over it with one preset; damage in a preset's index kept none after it, and
// a box titled and worded outside the language file came first.
TEST_P(DamagedMarksPresetsTest, KeepsWhatReadsAndTheBytesAside)
{
    const fs::path file = m_dir.File("Marks.trv");
    const fs::path aside = m_dir.File("Marks.damaged.trv");
    const Bytes damaged = GetParam().bytes();
    WriteFileBytes(file, damaged);
    EXPECT_EQ(NamesOf(Read()), GetParam().kept);
    EXPECT_EQ(NamesOf(Read()), GetParam().kept);
    EXPECT_EQ(ReadFileBytes(aside), damaged);
    bool stillDamaged = true;
    EXPECT_EQ(NamesOf(ParseMarksPresets(ReadFileBytes(file), kUnitMillimetre, kUnitPoint, stillDamaged)),
              GetParam().kept);
    EXPECT_FALSE(stillDamaged);
    const wxString keptAs = wxString::FromUTF8(aside.string());
    wxString told = NoteOf("MSG/SETTINGSREPAIRED", file) + "\n" + LangText("MSG/SETTINGSKEPT") + "\n" + keptAs;
    if (!GetParam().leftOut.empty())
        told << "\n\n" << NoteOf("MSG/PRESETSLEFTOUT", file) << "\n" << LeftOutLines(GetParam().leftOut);
    EXPECT_EQ(PendingSettingsNotes().utf8_string(), told.utf8_string());
    ShowSettingsNotes(nullptr);
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    for (const UserQuery& box : m_boxes) {
        titles.push_back(box.title.utf8_string());
        texts.push_back(box.message.utf8_string());
    }
    EXPECT_EQ(titles, std::vector<std::string>{LangText("MSG/WARNING").utf8_string()});
    EXPECT_EQ(texts, std::vector<std::string>{told.utf8_string()});
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedMarksPresetsTest, testing::Values(
    DamagedPresetsCase{"Empty", DamagedPresets(Damage::kEmpty), {}},
    DamagedPresetsCase{"RandomBytes", DamagedPresets(Damage::kRandomBytes), {}},
    DamagedPresetsCase{"CutInHalf", DamagedPresets(Damage::kCutInHalf), {}},
    DamagedPresetsCase{"Repeated", DamagedPresets(Damage::kRepeated), {}},
    DamagedPresetsCase{"FirstNameNotInUtf8", WithANameNotInUtf8("First"), {"Middle", "Last"}, {"#1"}},
    DamagedPresetsCase{"MiddleNameNotInUtf8", WithANameNotInUtf8("Middle"), {"First", "Last"}, {"#2"}},
    DamagedPresetsCase{"LastNameNotInUtf8", WithANameNotInUtf8("Last"), {"First", "Middle"}, {"#3"}},
    DamagedPresetsCase{"FirstIndexFF", WithIndexDamage(1, PartSpot::kInside, 0xFF), {"Two", "Three", "Four", "Five"},
                       {"One"}},
    DamagedPresetsCase{"MiddleIndexFF", WithIndexDamage(3, PartSpot::kInside, 0xFF), {"One", "Two", "Four", "Five"},
                       {"Three"}},
    DamagedPresetsCase{"LastIndexFF", WithIndexDamage(5, PartSpot::kInside, 0xFF), {"One", "Two", "Three", "Four"},
                       {"Five"}},
    DamagedPresetsCase{"FirstIndexZeros", WithIndexDamage(1, PartSpot::kInside, 0), {"Two", "Three", "Four", "Five"},
                       {"One"}},
    DamagedPresetsCase{"MiddleIndexZeros", WithIndexDamage(3, PartSpot::kInside, 0), {"One", "Two", "Four", "Five"},
                       {"Three"}},
    DamagedPresetsCase{"LastIndexZeros", WithIndexDamage(5, PartSpot::kInside, 0), {"One", "Two", "Three", "Four"},
                       {"Five"}},
    DamagedPresetsCase{"FirstStartFF", WithIndexDamage(1, PartSpot::kStart, 0xFF), {"Two", "Three", "Four", "Five"},
                       {"#1"}},
    DamagedPresetsCase{"MiddleStartZeros", WithIndexDamage(3, PartSpot::kStart, 0), {"One", "Two", "Four", "Five"},
                       {"#3"}},
    DamagedPresetsCase{"MiddleEndFF", WithIndexDamage(3, PartSpot::kEnd, 0xFF), {"One", "Two", "Four", "Five"},
                       {"Three"}},
    DamagedPresetsCase{"LastEndZeros", WithIndexDamage(5, PartSpot::kEnd, 0), {"One", "Two", "Three", "Four"},
                       {"Five"}}),
    [](const testing::TestParamInfo<DamagedPresetsCase>& info) { return std::string(info.param.name); });

// A file that cannot be opened is named once and left as it was, nothing kept aside.
TEST(MarksPresetsTest, AnUnreadableFileIsNamedOnceAndLeftAsItWas)
{
    // The superuser reads a file whatever its permissions say.
    if (::geteuid() == 0)
        GTEST_SKIP() << "run as the superuser";
    ForgetSettingsNotes();
    TempDir dir;
    const fs::path file = dir.File("Marks.trv");
    WriteFileBytes(file, ThreePresets());
    fs::permissions(file, fs::perms::none);
    const wxString path = MarksPresetsFilePath(dir.FileWx(""));
    EXPECT_TRUE(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint).empty());
    EXPECT_TRUE(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint).empty());
    EXPECT_EQ(PendingSettingsNotes(), NoteOf("MSG/SETTINGSUNREADABLE", file));
    EXPECT_FALSE(fs::exists(dir.File("Marks.damaged.trv")));
    ForgetSettingsNotes();
}

struct FileIdentity {
    ino_t inode = 0;
    Bytes bytes;
    bool operator==(const FileIdentity& other) const { return inode == other.inode && bytes == other.bytes; }
};

FileIdentity IdentityOf(const fs::path& file)
{
    FileIdentity identity;
    struct stat held {};
    if (::stat(file.c_str(), &held) == 0)
        identity.inode = held.st_ino;
    identity.bytes = ReadFileBytes(file);
    return identity;
}

struct UnwritablePresetsCase {
    const char* name;
    std::function<void(const TempDir&)> make;
    const char* note;
    const char* detail;
    // The file's own mode forbids writing it, to any writer.
    bool readOnly = false;
};

void PrintTo(const UnwritablePresetsCase& c, std::ostream* out)
{
    *out << c.name;
}

using UnwritableMarksPresetsTest = PresetsFileTest<UnwritablePresetsCase>;

// A file the user made read-only, and a damaged one whose bytes cannot be kept beside it, are
// never written, replaced or removed, as user.ini is not: their presets serve, the run's
// changes to them serve the run, and the user is told. A preset saved replaced the read-only
// file with a new one (as the superuser and as its owner alike).
TEST_P(UnwritableMarksPresetsTest, IsNeverWrittenAndServesTheRun)
{
    GetParam().make(m_dir);
    const fs::path file = m_dir.File("Marks.trv");
    const FileIdentity before = IdentityOf(file);
    const wxString path = MarksPresetsFilePath(m_dir.FileWx(""));
    std::vector<NamedMarksSettings> presets = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
    const std::vector<NamedMarksSettings> read = presets;
    EXPECT_EQ(NamesOf(presets), (std::vector<std::string>{"First", "Last"}));
    MarksSettings added;
    added.SetOption(PaletteId::kBleedMarks, true);
    presets.push_back({"Added", added});
    EXPECT_EQ(StoreMarksPresets(path, kUnitCentimetre, kUnitPoint, read, presets), MarksPresetsStored::kHeld);
    if (GetParam().readOnly) {
        EXPECT_FALSE(WriteMarksPresets(path, kUnitMillimetre, kUnitPoint, presets));
    }
    const std::vector<NamedMarksSettings> held = ReadMarksPresets(path, kUnitCentimetre, kUnitPoint);
    EXPECT_EQ(NamesOf(held), (std::vector<std::string>{"First", "Last", "Added"}));
    ASSERT_EQ(held.size(), 3u);
    EXPECT_TRUE(held[2].settings.HasBleedMarks());
    EXPECT_TRUE(IdentityOf(file) == before);
    const wxString notes = PendingSettingsNotes();
    EXPECT_NE(notes.Find(NoteOf(GetParam().note, file)), wxNOT_FOUND) << notes;
    EXPECT_NE(notes.Find(LangText(GetParam().detail)), wxNOT_FOUND) << notes;
    EXPECT_EQ(notes.Find(LangText("MSG/SETTINGSKEPT")), wxNOT_FOUND) << notes;
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableMarksPresetsTest, testing::Values(
    UnwritablePresetsCase{"ReadOnly",
                          [](const TempDir& dir) {
                              MarksSettings trim;
                              trim.SetOption(PaletteId::kTrimMarks, true);
                              WriteFileBytes(dir.File("Marks.trv"),
                                             FormatMarksPresets(kUnitMillimetre, kUnitPoint,
                                                                {{"First", trim}, {"Last", trim}}));
                              fs::permissions(dir.File("Marks.trv"), fs::perms::owner_read | fs::perms::group_read
                                                                        | fs::perms::others_read);
                          },
                          "MSG/SETTINGSNOTWRITABLE", "MSG/READONLYFILE", true},
    UnwritablePresetsCase{"DamagedWithEveryAsideNameTaken",
                          [](const TempDir& dir) {
                              TakeEveryAsideName(dir.Path(), "Marks", ".trv");
                              WriteFileBytes(dir.File("Marks.trv"), WithANameNotInUtf8("Middle")());
                          },
                          "MSG/SETTINGSNOTWRITTEN", "MSG/SETTINGSNOTKEPTASIDE"}),
    [](const testing::TestParamInfo<UnwritablePresetsCase>& info) { return std::string(info.param.name); });

struct NotReadWholeCase {
    const char* name;
    // Makes Marks.trv in the folder as the case has it.
    std::function<void(const fs::path& file)> make;
    const char* note;
    // Only a user whom the file's mode stops meets the case.
    bool needsOrdinaryUser = false;
};

void PrintTo(const NotReadWholeCase& c, std::ostream* out)
{
    *out << c.name;
}

using NotReadWholeMarksPresetsTest = PresetsFileTest<NotReadWholeCase>;

// What a file's place holds: its inode, its kind, and a regular file's bytes, read with the
// owner's read right lent for the moment.
struct PlaceIdentity {
    ino_t inode = 0;
    mode_t mode = 0;
    Bytes bytes;
    bool operator==(const PlaceIdentity& other) const
    {
        return inode == other.inode && mode == other.mode && bytes == other.bytes;
    }
};

PlaceIdentity PlaceOf(const fs::path& file)
{
    PlaceIdentity place;
    struct stat held {};
    if (::lstat(file.c_str(), &held) != 0)
        return place;
    place.inode = held.st_ino;
    place.mode = held.st_mode;
    if (!S_ISREG(held.st_mode))
        return place;
    ::chmod(file.c_str(), held.st_mode | S_IRUSR);
    place.bytes = ReadFileBytes(file);
    ::chmod(file.c_str(), held.st_mode);
    return place;
}

// A Marks.trv the program did not read whole is held as a read-only one is: its place is never
// written, the run's presets serve the run, and the box says why it was not read, never that
// it is read-only. A save replaced it with a file of that one preset: every preset in it lost,
// nothing kept aside, nothing said.
TEST_P(NotReadWholeMarksPresetsTest, IsHeldAndItsPlaceNeverWritten)
{
    if (GetParam().needsOrdinaryUser && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads a file whatever its mode says";
    const fs::path file = m_dir.File("Marks.trv");
    GetParam().make(file);
    const PlaceIdentity before = PlaceOf(file);
    const wxString path = MarksPresetsFilePath(m_dir.FileWx(""));
    std::vector<NamedMarksSettings> presets = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
    EXPECT_TRUE(presets.empty());
    MarksSettings added;
    added.SetOption(PaletteId::kBleedMarks, true);
    presets.push_back({"Added", added});
    EXPECT_EQ(StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, {}, presets), MarksPresetsStored::kHeld);
    EXPECT_FALSE(WriteMarksPresets(path, kUnitMillimetre, kUnitPoint, presets));
    EXPECT_EQ(NamesOf(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint)), (std::vector<std::string>{"Added"}));
    EXPECT_TRUE(PlaceOf(file) == before);
    EXPECT_EQ(PendingSettingsNotes(), NoteOf(GetParam().note, file));
    for (const auto& entry : fs::directory_iterator(m_dir.Path()))
        EXPECT_EQ(entry.path(), file) << "left beside it";
}

INSTANTIATE_TEST_SUITE_P(Table, NotReadWholeMarksPresetsTest, testing::Values(
    NotReadWholeCase{"OverTheLimit",
                     [](const fs::path& file) {
                         Bytes bytes = GoodPresets();
                         bytes.resize(1200 * 1024, 0);
                         WriteFileBytes(file, bytes);
                     },
                     "MSG/SETTINGSTOOLARGE"},
    NotReadWholeCase{"APipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
                     "MSG/SETTINGSUNREADABLE"},
    NotReadWholeCase{"NoReadRight",
                     [](const fs::path& file) {
                         WriteFileBytes(file, GoodPresets());
                         fs::permissions(file, fs::perms::owner_write);
                     },
                     "MSG/SETTINGSUNREADABLE", true}),
    [](const testing::TestParamInfo<NotReadWholeCase>& info) { return std::string(info.param.name); });

// The program never writes a Marks.trv its own reader would refuse: a save that would take
// the file over the limit is refused and the file left as it was. It was written, and the next
// start left it unread, its presets gone from the lists.
TEST(MarksPresetsTest, ASaveOverTheLimitIsRefusedAndTheFileLeftAsItWas)
{
    ForgetSettingsNotes();
    ForgetHeldOwnedFiles();
    TempDir dir;
    const fs::path file = dir.File("Marks.trv");
    const wxString path = MarksPresetsFilePath(dir.FileWx(""));
    std::vector<NamedMarksSettings> presets = PresetsAtTheLimit();
    ASSERT_EQ(StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, {}, presets), MarksPresetsStored::kWritten);
    ASSERT_LE(fs::file_size(file), kSettingsFileLimit);
    const PlaceIdentity before = PlaceOf(file);
    ASSERT_EQ(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint).size(), presets.size());
    MarksSettings added;
    added.SetOption(PaletteId::kBleedMarks, true);
    presets.push_back({"Added", added});
    EXPECT_EQ(StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, {}, presets), MarksPresetsStored::kTooLarge);
    EXPECT_FALSE(WriteMarksPresets(path, kUnitMillimetre, kUnitPoint, presets));
    EXPECT_TRUE(PlaceOf(file) == before);
    EXPECT_EQ(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint).size(), presets.size() - 1);
    EXPECT_EQ(PendingSettingsNotes(), "");
}

// A whole file and a missing one (every first start) say nothing.
TEST(MarksPresetsTest, AWholeOrMissingFileSaysNothing)
{
    ForgetSettingsNotes();
    ForgetHeldOwnedFiles();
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

namespace {

// Two programs on one data folder save a preset at the same moment, each from the file as it
// read it: every preset either saved is in the file, round after round. Both renamed their
// own file over Marks.trv, and the second erased the first one's preset.
TEST(MarksPresetsTest, TwoProgramsSavingAtOnceKeepEveryPreset)
{
    ForgetSettingsNotes();
    ForgetHeldOwnedFiles();
    TempDir dir;
    const wxString path = MarksPresetsFilePath(dir.FileWx(""));
    std::vector<ChildProgram> programs;
    for (const std::string program : {"First ", "Second "}) {
        programs.push_back([path, program](int round) {
            const std::vector<NamedMarksSettings> read = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
            std::vector<NamedMarksSettings> presets = read;
            presets.push_back({wxString::FromUTF8(program + std::to_string(round)), MarksSettings()});
            return [path, read, presets] {
                return StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, read, presets) == MarksPresetsStored::kWritten;
            };
        });
    }
    std::vector<std::string> missing;
    const auto afterRound = [&](int round) {
        const std::vector<std::string> names = NamesOf(ReadMarksPresets(path, kUnitMillimetre, kUnitPoint));
        for (int saved = 0; saved <= round; ++saved) {
            for (const std::string program : {"First ", "Second "}) {
                const std::string name = program + std::to_string(saved);
                if (std::find(names.begin(), names.end(), name) == names.end())
                    missing.push_back("round " + std::to_string(round) + ": " + name);
            }
        }
    };
    EXPECT_TRUE(RunRoundsTogether(20, programs, afterRound));
    EXPECT_EQ(missing, std::vector<std::string>());
    EXPECT_EQ(PendingSettingsNotes(), "");
}

// A program whose list was read before another one saved makes only its own change: a preset
// it adds, changes or removes, the other one's stays as that one left it. Its next save wrote
// its whole list and dropped the other one's.
TEST(MarksPresetsTest, ASaveFromAnEarlierReadKeepsWhatAnotherProgramSavedSince)
{
    ForgetSettingsNotes();
    ForgetHeldOwnedFiles();
    TempDir dir;
    const wxString path = MarksPresetsFilePath(dir.FileWx(""));
    WriteFileBytes(dir.File("Marks.trv"), GoodPresets());
    MarksSettings reg;
    reg.SetOption(PaletteId::kRegMarks, true);
    const struct {
        const char* name;
        // This program's change to the list it read: Both, Trim.
        std::function<void(std::vector<NamedMarksSettings>&)> change;
        std::vector<std::string> kept;
    } cases[] = {
        {"adds", [&](auto& presets) { presets.push_back({"Mine", reg}); }, {"Both", "Trim", "Mine", "Theirs"}},
        {"changes", [&](auto& presets) { presets[1].settings = reg; }, {"Both", "Trim", "Theirs"}},
        {"removes", [&](auto& presets) { presets.erase(presets.begin()); }, {"Trim", "Theirs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(dir.File("Marks.trv"), GoodPresets());
        const std::vector<NamedMarksSettings> read = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
        std::vector<NamedMarksSettings> theirs = read;
        theirs.push_back({"Theirs", reg});
        ASSERT_EQ(StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, read, theirs), MarksPresetsStored::kWritten);
        std::vector<NamedMarksSettings> mine = read;
        c.change(mine);
        ASSERT_EQ(StoreMarksPresets(path, kUnitMillimetre, kUnitPoint, read, mine), MarksPresetsStored::kWritten);
        const std::vector<NamedMarksSettings> now = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
        EXPECT_EQ(NamesOf(now), c.kept);
        for (const NamedMarksSettings& preset : mine) {
            const auto found = std::find_if(now.begin(), now.end(), [&](const auto& p) { return p.name == preset.name; });
            ASSERT_NE(found, now.end());
            EXPECT_TRUE(found->settings == preset.settings) << preset.name;
        }
    }
}

} // namespace
