/*
 * Checks JobFile from the outside: a test writes entries through it, or lays down bytes by hand,
 * then reopens the file and compares values, cursor movement and bytes. The byte helpers follow
 * the layout: a 20-byte header, the values, an index of 8-byte entries (key, then value offset)
 * and a 4-byte trailer. The fixture collects the message boxes in place of the user, so the count
 * of missing keys can be compared. A reader reports that count when closed or destroyed, so the
 * tests end it, often by an inner scope, before looking.
 */
#include "foundation/jobfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "foundation/langtext.h"
#include "foundation/programversion.h"
#include "foundation/userquery.h"
#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

// The files this process syncs, by the name each had when it was synced: a file synced after
// its rename shows its new name.
std::vector<std::string>& SyncedFiles()
{
    static std::vector<std::string> files;
    return files;
}

// Defined here with C linkage, this takes the place of the C library's fsync for calls resolved by
// name. The real sync goes through syscall, because calling fsync here would enter this function
// again.
extern "C" int fsync(int fd)
{
    char name[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink does not end the name with a zero byte, so the returned length decides how much is
    // kept. On failure nothing is recorded and the sync still goes ahead.
    const ssize_t length = readlink(link.c_str(), name, sizeof name - 1);
    if (length > 0)
        SyncedFiles().emplace_back(name, static_cast<std::size_t>(length));
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

// Keys with the top bit set open a group in these tests, and an EndGroup matches each of them. The
// literals do not fit std::int32_t, so the cast turns them into negative keys.
constexpr std::int32_t kJobHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kPageGroupKey = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kJobPageKey = static_cast<std::int32_t>(0x80000006);
constexpr std::int32_t kMarksKey = static_cast<std::int32_t>(0x8000000C);
constexpr std::int32_t kAbsentKey = 4711;
constexpr std::size_t kIndexOffsetAt = 8;
constexpr std::size_t kTotalSizeAt = 16;

// Reads four bytes, lowest first, at any alignment. The top byte is widened to unsigned before its
// shift, since a byte promotes to int and 0x80 << 24 would not fit one. The caller must make sure
// that four bytes follow the position.
std::uint32_t U32At(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Makes the header agree with the current length again. Damage that adds or removes bytes calls
// this last, so that the size check passes and another check has to reject the file.
void FixSizeWord(Bytes& bytes)
{
    SetU32(bytes, kTotalSizeAt, static_cast<std::uint32_t>(bytes.size()));
}

// Byte position of the first index entry with the key.
std::size_t EntryPosition(const Bytes& bytes, std::int32_t key)
{
    // The last four bytes are the trailer, so an entry must end before them: with the index at 24
    // in a file of 28 bytes, 24 + 8 <= 24 fails at once and there are no entries.
    for (std::size_t at = U32At(bytes, kIndexOffsetAt); at + 8 <= bytes.size() - 4; at += 8) {
        if (static_cast<std::int32_t>(U32At(bytes, at)) == key)
            return at;
    }
    throw std::runtime_error("key not in the index");
}

std::uint32_t ValueOffset(const Bytes& bytes, std::int32_t key)
{
    return U32At(bytes, EntryPosition(bytes, key) + 4);
}

// The missing-keys box names the file in the user's language.
wxString MissingMessage(const wxString& path, int count)
{
    // The count is filled in before the path, so a path that happens to contain %count stays as it
    // is.
    wxString text = LangTextWith("MSG/MISSINGKEYS", {{"%count", count}});
    text.Replace("%s", path);
    return text;
}

// The language, the remembered answers and the query handler belong to the whole process, so each
// test sets them up afresh and TearDown gives them back.
class JobFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
        RememberedAnswers::Clear();
        previous = SetUserQueryHandler([this](const UserQuery& query) {
            queries.push_back(query);
            return kAnswerOk;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture and must be gone before the fixture is. A
        // JobFile local to a test body is destroyed before TearDown runs, so its report still
        // reaches queries.
        SetUserQueryHandler(previous);
        RememberedAnswers::Clear();
        UnloadLanguage();
    }

    wxString Path() const { return dir.FileWx("job.trv"); }
    Bytes FileBytes() const { return ReadFileBytes(dir.File("job.trv")); }

    // Writes a file through the writer and checks that it was put in place.
    void Write(const std::function<void(JobFile&)>& body)
    {
        // A failed ASSERT returns from this helper alone, not from the calling test. Close is
        // called here because the destructor could not tell the test of a failed save.
        JobFile file(Path(), true);
        ASSERT_FALSE(file.HasFailed());
        body(file);
        ASSERT_TRUE(file.Close());
    }

    // The reports of readers of job.trv, or of the files named.
    void ExpectReports(const std::vector<int>& counts, const std::vector<wxString>& files = {}) const
    {
        // One query stands for one reader, with the total of its misses in the text; a reader that
        // missed nothing asks nothing. The sizes are asserted first because the loop indexes
        // queries by the positions in counts.
        ASSERT_EQ(queries.size(), counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(queries[i].message, MissingMessage(files.empty() ? Path() : files[i], counts[i]));
    }

    TempDir dir;
    std::vector<UserQuery> queries;
    UserQueryHandler previous;
};

void WriteWorkedExample(JobFile& file)
{
    file.WriteInt(0, kPageGroupKey).WriteInt(2, 90).WriteString("Cyan", 205).WriteString("Cyan", 205).EndGroup();
}

TEST_F(JobFileTest, WritesTheWorkedExampleByteForByte)
{
    Write(WriteWorkedExample);
    Bytes bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 167u);

    std::int32_t versions[4];
    ASSERT_TRUE(GetProgramVersion(versions[0], versions[1], versions[2], versions[3]));
    // The program's version fills four words, bytes 47 to 62, and changes with the program. Each
    // word is checked against the running program and then zeroed, because the reference bytes
    // hold zeros there.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(U32At(bytes, 47 + 4 * i), static_cast<std::uint32_t>(versions[i]));
        SetU32(bytes, 47 + 4 * i, 0);
    }
    EXPECT_EQ(bytes, ReadHexFile(TestDataPath("jobfile/worked-example.hex")));
    EXPECT_TRUE(TemporariesOf(dir.File("job.trv")).empty());
}

TEST_F(JobFileTest, ReadsTheWorkedExampleBackAndReportsTheMissingKeyOnce)
{
    WriteFileBytes(dir.File("job.trv"), ReadHexFile(TestDataPath("jobfile/worked-example.hex")));
    {
        JobFile file(Path(), false);
        ASSERT_FALSE(file.HasFailed());
        EXPECT_EQ(file.GetFormatVersion(), 1);
        EXPECT_TRUE(file.FindKey(kPageGroupKey, false, false));
        EXPECT_EQ(file.GetInt(0, 90, true), 2);
        wxString text;
        // Repeated keys in a group are read in written order: each find moves the cursor past its
        // entry, so the third read finds no further 205, returns false and leaves the text alone.
        // That miss is the one reported, and not before the reader closes.
        EXPECT_TRUE(file.ReadStringChecked(text, 205, true, false));
        EXPECT_EQ(text, "Cyan");
        text.clear();
        EXPECT_TRUE(file.ReadStringChecked(text, 205, true, false));
        EXPECT_EQ(text, "Cyan");
        text = "unchanged";
        EXPECT_FALSE(file.ReadStringChecked(text, 205, true, false));
        EXPECT_EQ(text, "unchanged");
        file.LeaveGroup();
        EXPECT_TRUE(queries.empty());

        EXPECT_TRUE(file.Close());
        ExpectReports({1});
        const UserQuery& query = queries.front();
        EXPECT_EQ(query.parent, nullptr);
        EXPECT_EQ(query.messageNumber, 8);
        EXPECT_TRUE(query.showDontAskAgain);
        EXPECT_EQ(query.buttons, kAnswerOk);
        // Texts of the language file, which names the file and what the program does next.
        EXPECT_EQ(query.title, "Warning");
        EXPECT_EQ(query.message, "The file\n" + Path()
                                     + "\nlacks 1 of the values the program looks for in it. It is read on, "
                                       "and each missing value takes its default.");
    }
    ExpectReports({1}); // the destructor does not report again
}

TEST_F(JobFileTest, OnlyCountedLookupsAreReported)
{
    Write(WriteWorkedExample);
    for (bool optional : {true, false}) {
        queries.clear();
        {
            // The last argument of a lookup decides whether a miss counts: true marks the key as
            // optional, false adds the miss to the report the destructor makes at the end of this
            // scope. Two key lookups and one string read give 3.
            JobFile file(Path(), false);
            EXPECT_FALSE(file.FindKey(kAbsentKey, false, optional));
            EXPECT_FALSE(file.FindKey(kAbsentKey, true, optional));
            wxString text = "kept";
            EXPECT_FALSE(file.ReadStringChecked(text, kAbsentKey, false, optional));
            EXPECT_EQ(text, "kept");
        }
        if (optional)
            EXPECT_TRUE(queries.empty());
        else
            ExpectReports({3});
    }
}

TEST_F(JobFileTest, FormatVersionIsOptional)
{
    Write(WriteWorkedExample);
    const Bytes written = FileBytes();

    Bytes newer = written;
    // Key 11 holds the format version, 1 in a file this writer makes. The value is patched in
    // place, so the index stays valid.
    SetU32(newer, ValueOffset(newer, 11), 2);
    WriteFileBytes(dir.File("job.trv"), newer);
    {
        JobFile file(Path(), false);
        EXPECT_EQ(file.GetFormatVersion(), 2);
    }

    // Without key 11 the cursor stays at the first entry; lookups still end after one pass.
    Bytes older = written;
    SetU32(older, EntryPosition(older, 11), 12);
    WriteFileBytes(dir.File("job.trv"), older);
    {
        JobFile file(Path(), false);
        ASSERT_FALSE(file.HasFailed());
        EXPECT_EQ(file.GetFormatVersion(), 1);
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(queries.empty());
    }
    {
        JobFile file(Path(), false);
        EXPECT_FALSE(file.FindKey(kAbsentKey, false, true));
        EXPECT_TRUE(file.FindKey(8, false, false));
        // The entry renamed from 11 to 12 still points at the version, hence the 1.
        EXPECT_EQ(file.GetInt(-1, 12, false), 1);
    }
    EXPECT_TRUE(queries.empty());
}

TEST_F(JobFileTest, EveryValueTypeReadsBackAsWritten)
{
    const wxString accented = wxString::FromUTF8("Přesah klíčů");
    // All eight bytes differ, so swapped halves or a wrong byte order would change the value.
    constexpr std::int64_t kBigInt64 = 0x0123456789ABCDEF;
    Write([&](JobFile& file) {
        file.WriteInt(7, kJobHeaderKey)
            .WriteInt(std::numeric_limits<std::int32_t>::min(), 20)
            .WriteInt(std::numeric_limits<std::int32_t>::max(), 21)
            .WriteInt(-3, 22)
            .WriteInt64(std::numeric_limits<std::int64_t>::min(), 23)
            .WriteInt64(kBigInt64, 24)
            .WriteDouble(0.1, 25)
            .WriteDouble(-595.275590551181, 26)
            .WriteString("", 27)
            .WriteString(accented, 28)
            .WriteInt(0, 29)
            .WriteInt(-5, 30)
            .EndGroup()
            .WriteString("Standard", kMarksKey)
            .WriteString("Gold", 130)
            .EndGroup();
    });

    JobFile file(Path(), false);
    ASSERT_TRUE(file.FindKey(kJobHeaderKey, false, false));
    EXPECT_EQ(file.GetInt(0, 20, true), std::numeric_limits<std::int32_t>::min());
    std::int32_t value = 0;
    file.ReadInt(value, 21, true);
    EXPECT_EQ(value, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(file.ReadIntChecked(value, 22, true));
    EXPECT_EQ(value, -3);
    EXPECT_EQ(file.GetInt64(0, 23, true), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(file.GetInt64(0, 24, true), kBigInt64);
    EXPECT_EQ(file.GetDouble(0, 25, true), 0.1);
    double length = 0;
    file.ReadDouble(length, 26, true);
    EXPECT_EQ(length, -595.275590551181);
    // The variables start out unlike the stored values, so a read that does nothing is noticed:
    // text is filled before the empty string, and flag is true before the 0 and false before the
    // -5, which must read as true.
    wxString text = "not empty";
    file.ReadString(text, 27, true);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(file.ReadStringChecked(text, 28, true));
    EXPECT_EQ(text, accented);
    bool flag = true;
    file.ReadBool(flag, 29, true);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(file.ReadBoolChecked(flag, 30, true));
    EXPECT_TRUE(flag);
    file.LeaveGroup();

    text.clear();
    file.ReadStringInGroup(text, 130, kMarksKey);
    EXPECT_EQ(text, "Gold");
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(queries.empty());
}

TEST_F(JobFileTest, RepeatedTextIsStoredOnceButCaseCounts)
{
    Write([](JobFile& file) { file.WriteString("Gold", 40).WriteString("Gold", 41).WriteString("gold", 42); });
    const Bytes bytes = FileBytes();
    EXPECT_EQ(ValueOffset(bytes, 40), ValueOffset(bytes, 41));
    EXPECT_NE(ValueOffset(bytes, 40), ValueOffset(bytes, 42));

    JobFile file(Path(), false);
    wxString text;
    // Key 41 is read first, which puts the cursor past key 40; outside a group the lookup wraps
    // round to reach it.
    for (std::int32_t key : {41, 40, 42}) {
        EXPECT_TRUE(file.ReadStringChecked(text, key, false));
        EXPECT_EQ(text, key == 42 ? "gold" : "Gold");
    }
}

// Damaged copies of a good file: each either fails to open or fails the read of one value.
struct JobDamageCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(Bytes&)> damage;
    bool opens;
    std::int32_t damagedKey; // the value whose read fails when the file opens
};

// gtest finds this by its name and argument types. Without it, a failure would show the struct,
// which holds a std::function, as raw bytes.
void PrintTo(const JobDamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class JobFileDamageTest : public JobFileTest, public testing::WithParamInterface<JobDamageCase> {};

TEST_P(JobFileDamageTest, FailsCleanly)
{
    // The five values cover the five kinds of read and each is read back below, so a row shows
    // that its own value fails and that the other four do not suffer from it.
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey)
            .WriteInt(2, 90)
            .WriteInt(1, 93)
            .WriteString("Cyan", 205)
            .WriteDouble(0.1, 91)
            .WriteInt64(1234567890123, 92)
            .EndGroup();
    });
    Bytes bytes = FileBytes();
    GetParam().damage(bytes);
    WriteFileBytes(dir.File("job.trv"), bytes);

    const std::int32_t damaged = GetParam().damagedKey;
    JobFile file(Path(), false);
    // A refused file behaves as one with nothing in it: lookups fail, GetInt returns the default
    // it was given and Close returns false.
    if (!GetParam().opens) {
        EXPECT_TRUE(file.HasFailed());
        EXPECT_FALSE(file.FindKey(kPageGroupKey, false, false));
        EXPECT_EQ(file.GetInt(-7, 90, true), -7);
        EXPECT_FALSE(file.Close());
        return;
    }
    ASSERT_FALSE(file.HasFailed());
    ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
    // The file holds 2 under key 90, so -7 shows that a failed read left the variable alone. In
    // the row IntRunsPastEnd, damaged is 90: the read returns false, number stays -7, and the flag
    // still reads as true.
    std::int32_t number = -7;
    EXPECT_EQ(file.ReadIntChecked(number, 90, true), damaged != 90);
    EXPECT_EQ(number, damaged == 90 ? -7 : 2);
    bool flag = false;
    EXPECT_EQ(file.ReadBoolChecked(flag, 93, true), damaged != 93);
    EXPECT_EQ(flag, damaged != 93);
    wxString text = "unset";
    EXPECT_EQ(file.ReadStringChecked(text, 205, true), damaged != 205);
    EXPECT_EQ(text, damaged == 205 ? "unset" : "Cyan");
    EXPECT_EQ(file.GetDouble(-1, 91, true), damaged == 91 ? -1 : 0.1);
    EXPECT_EQ(file.GetInt64(-1, 92, true), damaged == 92 ? -1 : 1234567890123);
}

// Points a key's entry elsewhere and leaves the value where it was. The parameter has 64 bits so
// that a row can compute it from size() without a cast; the entry keeps the low 32.
void SetOffsetOf(Bytes& bytes, std::int32_t key, std::uint64_t offset)
{
    SetU32(bytes, EntryPosition(bytes, key) + 4, static_cast<std::uint32_t>(offset));
}

void SetStringLength(Bytes& bytes, std::uint32_t length)
{
    SetU32(bytes, ValueOffset(bytes, 205), length);
}

// Rows that refuse the file break its length, header, trailer or the shape of the index; rows that
// open it leave those intact and spoil a single value. For StringLengthOneBeyondEnd, take a length
// word at offset v in a file of n bytes: n - v - 4 bytes follow it, and the row claims n - v - 3,
// one more than there are.
INSTANTIATE_TEST_SUITE_P(Table, JobFileDamageTest, testing::Values(
    JobDamageCase{"Empty", [](Bytes& b) { b.clear(); }, false, 0},
    JobDamageCase{"HeaderOnly", [](Bytes& b) { b.resize(20); }, false, 0},
    JobDamageCase{"OneByteShort", [](Bytes& b) { b.pop_back(); }, false, 0},
    JobDamageCase{"OneByteExtra", [](Bytes& b) { b.push_back(0); }, false, 0},
    JobDamageCase{"OneByteExtraWithSizeWord", [](Bytes& b) { b.push_back(0); FixSizeWord(b); }, false, 0},
    JobDamageCase{"SizeWordOneMore", [](Bytes& b) { SetU32(b, kTotalSizeAt, b.size() + 1); }, false, 0},
    JobDamageCase{"SizeWordOneLess", [](Bytes& b) { SetU32(b, kTotalSizeAt, b.size() - 1); }, false, 0},
    JobDamageCase{"WrongMagic", [](Bytes& b) { b[0] ^= 1; }, false, 0},
    JobDamageCase{"WrongSecondWord", [](Bytes& b) { SetU32(b, 4, 8); }, false, 0},
    JobDamageCase{"WrongFourthWord", [](Bytes& b) { SetU32(b, 12, 14); }, false, 0},
    JobDamageCase{"WrongTrailer", [](Bytes& b) { b.back() ^= 1; }, false, 0},
    JobDamageCase{"IndexOffsetBeyondEnd", [](Bytes& b) { SetU32(b, kIndexOffsetAt, b.size() + 8); }, false, 0},
    JobDamageCase{"IndexOffsetOverTrailer", [](Bytes& b) { SetU32(b, kIndexOffsetAt, b.size() - 2); }, false, 0},
    JobDamageCase{"IndexOffsetBelowHeader", [](Bytes& b) { SetU32(b, kIndexOffsetAt, 8); }, false, 0},
    JobDamageCase{"IndexOffsetInsideAnEntry",
               [](Bytes& b) { SetU32(b, kIndexOffsetAt, U32At(b, kIndexOffsetAt) + 4); }, false, 0},
    JobDamageCase{"CutInsideTheIndex",
               [](Bytes& b) {
                   // Index start plus 12 is the offset word of the second entry. Without these
                   // four bytes the index is no longer a whole number of 8-byte entries; the size
                   // word is put right so that this alone is wrong.
                   const auto at = b.begin() + U32At(b, kIndexOffsetAt) + 12;
                   b.erase(at, at + 4);
                   FixSizeWord(b);
               },
               false, 0},
    JobDamageCase{"EntryCutFromTheIndex",
               [](Bytes& b) {
                   // Removing a whole entry leaves a well-formed file, so it opens and key 90 is
                   // merely absent. The other offsets still hold, as the values lie before the
                   // index.
                   const auto at = b.begin() + EntryPosition(b, 90);
                   b.erase(at, at + 8);
                   FixSizeWord(b);
               },
               true, 90},
    JobDamageCase{"IntOffsetBeyondEnd", [](Bytes& b) { SetOffsetOf(b, 90, b.size() + 100); }, true, 90},
    JobDamageCase{"IntRunsPastEnd", [](Bytes& b) { SetOffsetOf(b, 90, b.size() - 2); }, true, 90},
    JobDamageCase{"BoolOffsetAtTheTop", [](Bytes& b) { SetOffsetOf(b, 93, 0xFFFFFFFF); }, true, 93},
    JobDamageCase{"StringOffsetAtTheEnd", [](Bytes& b) { SetOffsetOf(b, 205, b.size()); }, true, 205},
    JobDamageCase{"StringLengthOneBeyondEnd",
               [](Bytes& b) { SetStringLength(b, static_cast<std::uint32_t>(b.size() - ValueOffset(b, 205) - 3)); },
               true, 205},
    JobDamageCase{"StringLengthHuge", [](Bytes& b) { SetStringLength(b, 0xFFFFFFF0); }, true, 205},
    JobDamageCase{"StringNotUtf8", [](Bytes& b) { b[ValueOffset(b, 205) + 4] = 0xFF; }, true, 205},
    JobDamageCase{"DoubleRunsPastEnd", [](Bytes& b) { SetOffsetOf(b, 91, b.size() - 9); }, true, 91},
    JobDamageCase{"Int64OffsetBeyondEnd", [](Bytes& b) { SetOffsetOf(b, 92, b.size() + 1); }, true, 92}),
    [](const testing::TestParamInfo<JobDamageCase>& info) { return info.param.name; });

TEST_F(JobFileTest, MissingOrUnreadableFileFails)
{
    std::filesystem::create_directory(dir.File("folder"));
    for (const char* name : {"absent.trv", "folder"}) {
        JobFile file(dir.FileWx(name), false);
        EXPECT_TRUE(file.HasFailed()) << name;
        // With no version to read, a failed reader answers 1, as a file without key 11 does.
        EXPECT_EQ(file.GetFormatVersion(), 1);
        EXPECT_FALSE(file.FindIntValue(1, kJobPageKey, true));
        EXPECT_FALSE(file.Close());
    }
    // Every counted lookup on a failed reader is reported; FindIntValue counts twice.
    ExpectReports({2, 2}, {dir.FileWx("absent.trv"), dir.FileWx("folder")});
}

TEST_F(JobFileTest, EmptyIndexFindsNothing)
{
    Bytes bytes;
    // Seven words make 28 bytes, which the fifth word states. The third puts the index at 24,
    // where the trailer also starts, so the index has no entries and the file is still accepted.
    for (std::uint32_t word : {0xA39E6B41u, 7u, 24u, 13u, 28u, 0u, 0x5C6194BEu}) {
        bytes.resize(bytes.size() + 4);
        SetU32(bytes, bytes.size() - 4, word);
    }
    WriteFileBytes(dir.File("job.trv"), bytes);
    JobFile file(Path(), false);
    ASSERT_FALSE(file.HasFailed());
    // With no entry to stop at, the wrap-around has to end by itself. The two key lookups count
    // once each and the value search twice, which makes the 4.
    EXPECT_FALSE(file.FindKey(8, false, false));
    EXPECT_FALSE(file.FindKey(8, true, false));
    EXPECT_FALSE(file.FindIntValue(0, kJobPageKey, false));
    file.LeaveGroup();
    EXPECT_TRUE(file.Close());
    ExpectReports({4});
}

TEST_F(JobFileTest, InGroupLookupPassesOverNestedGroups)
{
    Write([](JobFile& file) {
        file.WriteInt(1, kPageGroupKey)
            .WriteInt(10, 94)
            .WriteInt(0, kJobPageKey).WriteInt(11, 95).WriteInt(0, kJobPageKey).EndGroup().EndGroup()
            .WriteInt(12, 96)
            .EndGroup();
    });
    JobFile file(Path(), false);
    ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
    // Key 95 is in the nested group alone, so a lookup in the page group must not find it. Passing
    // over that group means keeping track of depth: it holds a further group, and taking the first
    // group end for its own would put key 96 out of reach.
    EXPECT_FALSE(file.FindKey(95, true, false));
    EXPECT_EQ(file.GetInt(0, 94, true), 10); // the cursor stayed where the failed lookup began
    EXPECT_EQ(file.GetInt(0, 96, true), 12);
    file.Close();
    ExpectReports({1});
}

// found[i] is the result expected for order[i]; reports is empty when nothing was missed. In the
// row {22, 21} the first lookup moves past both keys, and a lookup inside a group does not wrap,
// so 21 is not found and the count is 1.
struct OrderCase {
    std::vector<std::int32_t> order;
    std::vector<bool> found;
    std::vector<int> reports;
};

class JobFileOrderTest : public JobFileTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(JobFileOrderTest, InGroupKeysAreFoundOnlyInWrittenOrder)
{
    Write([](JobFile& file) { file.WriteInt(0, kPageGroupKey).WriteInt(1, 21).WriteInt(2, 22).EndGroup(); });
    {
        JobFile file(Path(), false);
        ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
        for (std::size_t i = 0; i < GetParam().order.size(); ++i)
            EXPECT_EQ(file.FindKey(GetParam().order[i], true, false), GetParam().found[i]) << i;
    }
    ExpectReports(GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(Table, JobFileOrderTest, testing::Values(
    OrderCase{{21, 22}, {true, true}, {}},
    OrderCase{{22, 21}, {true, false}, {1}},
    OrderCase{{21, 21}, {true, false}, {1}}));

TEST_F(JobFileTest, LookupOutsideGroupsWrapsAroundOnce)
{
    Write([](JobFile& file) { file.WriteInt(100, 30).WriteInt(101, 31).WriteInt(102, 32); });
    {
        JobFile file(Path(), false);
        EXPECT_EQ(file.GetInt(0, 32, false), 102); // the cursor now stands at the end
        // A search from the end goes once through the entries and has to stop where it began, or a
        // missing key would keep it running. Both misses of this reader come in one report, hence
        // the 2.
        EXPECT_FALSE(file.FindKey(kAbsentKey, false, false));
        EXPECT_EQ(file.GetInt(0, 30, false), 100); // found by wrapping around
        EXPECT_FALSE(file.FindKey(kAbsentKey, false, false));
        EXPECT_EQ(file.GetInt(0, 31, true), 101); // the failed pass left the cursor after key 30
    }
    ExpectReports({2});
}

TEST_F(JobFileTest, LeaveGroupSkipsNestedGroupsAndStaysPutAtTheTopLevel)
{
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey)
            .WriteInt(10, 94)
            .WriteInt(0, kJobPageKey).WriteInt(11, 95).EndGroup()
            .WriteInt(12, 96)
            .EndGroup()
            .WriteInt(5, kMarksKey).WriteInt(13, 97).EndGroup();
    });
    JobFile file(Path(), false);
    file.LeaveGroup(); // no group is open: nothing moves
    ASSERT_TRUE(file.FindKey(kPageGroupKey, true, false));
    EXPECT_EQ(file.GetInt(0, 94, true), 10);
    // A nested group is still ahead of the cursor. Leaving must pass its end and stop after the
    // end of the page group, or the lookup for kMarksKey would meet the page group's end and fail.
    file.LeaveGroup();
    ASSERT_TRUE(file.FindKey(kMarksKey, true, false));
    EXPECT_EQ(file.GetInt(0, 97, true), 13);
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(queries.empty());
}

TEST_F(JobFileTest, MissingSubGroupDoesNotHideTheOnesAfterIt)
{
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey)
            .WriteInt(1, kJobPageKey).WriteInt(100, 95).EndGroup()
            .WriteInt(3, kJobPageKey).WriteInt(300, 95).EndGroup()
            .EndGroup();
    });
    {
        JobFile file(Path(), false);
        ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
        // The search passes both sub-groups, finds no 2 and puts the cursor back, so 3 can still
        // be found. Once 3 has been entered and left, 1 lies behind the cursor.
        EXPECT_FALSE(file.FindIntValue(2, kJobPageKey, true));
        EXPECT_TRUE(file.FindIntValue(3, kJobPageKey, true));
        EXPECT_EQ(file.GetInt(0, 95, true), 300);
        file.LeaveGroup();
        EXPECT_FALSE(file.FindIntValue(1, kJobPageKey, true)); // already passed
    }
    ExpectReports({4}); // a failed search counts twice
}

TEST_F(JobFileTest, FindIntValuePassesOverTheSubGroupsOfAGroupThatDoesNotMatch)
{
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey)
            .WriteInt(1, kJobPageKey).WriteInt(100, 95)
            .WriteInt(2, kJobPageKey).WriteInt(999, 95).EndGroup()
            .EndGroup()
            .WriteInt(2, kJobPageKey).WriteInt(200, 95).EndGroup()
            .EndGroup();
    });
    JobFile file(Path(), false);
    ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
    // The first 2 in the file is nested in sub-group 1 and would give 999. A sub-group whose value
    // does not match is skipped whole, so the search arrives at its sibling with 200.
    ASSERT_TRUE(file.FindIntValue(2, kJobPageKey, true));
    EXPECT_EQ(file.GetInt(0, 95, true), 200);
}

TEST_F(JobFileTest, FindIntValueInAGroupTakesTheFirstMatchAfterTheCursor)
{
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey);
        const std::int32_t values[] = {3, 1, 2, 1};
        // Key 95 stores the position, which tells the two sub-groups of value 1 apart: the first
        // search gives 1, the second passes over the 2 and gives 3.
        for (std::int32_t at = 0; at < 4; ++at)
            file.WriteInt(values[at], kJobPageKey).WriteInt(at, 95).EndGroup();
        file.EndGroup();
    });
    {
        JobFile file(Path(), false);
        ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
        ASSERT_TRUE(file.FindIntValue(1, kJobPageKey, true));
        EXPECT_EQ(file.GetInt(-1, 95, true), 1);
        file.LeaveGroup();
        EXPECT_FALSE(file.FindIntValue(3, kJobPageKey, true)); // passed over
        ASSERT_TRUE(file.FindIntValue(1, kJobPageKey, true));  // the second 1
        EXPECT_EQ(file.GetInt(-1, 95, true), 3);
        file.LeaveGroup();
        EXPECT_FALSE(file.FindIntValue(2, kJobPageKey, true));
        EXPECT_FALSE(file.FindKey(kJobPageKey, true, false)); // the cursor stands at the group's end
    }
    // Two failed value searches count 2 each and the key lookup 1: 2 + 2 + 1 = 5.
    ExpectReports({5});
}

TEST_F(JobFileTest, SubGroupsOfAGroupAreFoundInOnePassWhateverTheirValues)
{
    // Many sub-groups whose values are never asked for: each search must not walk them again.
    constexpr int kCount = 100000;
    // The values run from -1 down to -100000 and the searches ask for 0 to 99999, so each fails
    // until the last. Walking all sub-groups every time would take about ten thousand million
    // steps; the running time would show it, as no assertion measures it.
    Write([](JobFile& file) {
        file.WriteInt(0, kPageGroupKey);
        for (int i = 0; i < kCount; ++i)
            file.WriteInt(-1 - i, kJobPageKey).EndGroup();
        file.WriteInt(kCount, kJobPageKey).WriteInt(7, 95).EndGroup();
        file.EndGroup();
    });
    JobFile file(Path(), false);
    ASSERT_TRUE(file.FindKey(kPageGroupKey, false, false));
    for (int i = 0; i < kCount; ++i)
        ASSERT_FALSE(file.FindIntValue(i, kJobPageKey, true));
    ASSERT_TRUE(file.FindIntValue(kCount, kJobPageKey, true));
    EXPECT_EQ(file.GetInt(0, 95, true), 7);
}

TEST_F(JobFileTest, FindIntValueOutsideGroupsWrapsAroundOnce)
{
    Write([](JobFile& file) {
        for (std::int32_t id : {1, 2, 3})
            file.WriteInt(id, kJobPageKey).WriteInt(id * 100, 95).EndGroup();
    });
    {
        JobFile file(Path(), false);
        ASSERT_TRUE(file.FindIntValue(3, kJobPageKey, false));
        // The reader is still inside group 3; a search outside groups is not held by it and wraps
        // round to the first group.
        ASSERT_TRUE(file.FindIntValue(1, kJobPageKey, false));
        EXPECT_FALSE(file.FindIntValue(7, kJobPageKey, false));
        EXPECT_EQ(file.GetInt(0, 95, true), 100); // still inside group 1
    }
    // A failed value search counts 1 here and 2 in a file with no such key: groups with the key
    // are there, and just the value is missing.
    ExpectReports({1});
}

TEST_F(JobFileTest, SuccessfulCloseReplacesTheTarget)
{
    WriteFileBytes(dir.File("job.trv"), Bytes{'o', 'l', 'd'});
    {
        JobFile file(Path(), true);
        file.WriteInt(5, 90);
        // The writer works in a temporary file until Close renames it, so a reader of job.trv sees
        // the old bytes up to that moment.
        EXPECT_EQ(TemporariesOf(dir.File("job.trv")).size(), 1u);
        EXPECT_EQ(FileBytes(), (Bytes{'o', 'l', 'd'})); // nothing replaced before closing
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(file.Close());
        file.WriteInt(6, 91); // after closing, writes do nothing
    }
    EXPECT_TRUE(TemporariesOf(dir.File("job.trv")).empty());
    JobFile file(Path(), false);
    EXPECT_EQ(file.GetInt(0, 90, false), 5);
    EXPECT_FALSE(file.FindKey(91, false, true));
}

TEST_F(JobFileTest, DestructorCommitsWhenCloseWasNotCalled)
{
    {
        JobFile file(Path(), true);
        // The scope ends without Close, so the destructor has to finish the save. A caller that
        // must know whether the save worked has to call Close itself.
        file.WriteInt(5, 90);
    }
    JobFile file(Path(), false);
    EXPECT_EQ(file.GetInt(0, 90, false), 5);
}

// A folder under the name "job.trv~" is another's: the save takes a temporary name of its own
// and leaves it. A temporary file that cannot be made at all fails the write, nothing made.
TEST_F(JobFileTest, TemporaryFileThatCannotBeCreatedLeavesTheTargetAlone)
{
    WriteFileBytes(dir.File("job.trv"), Bytes{'o', 'l', 'd'});
    std::filesystem::create_directory(dir.File("job.trv~"));
    {
        JobFile file(Path(), true);
        EXPECT_FALSE(file.HasFailed());
        // No group is open here, yet the save succeeds and key 90 reads back as 5.
        file.WriteInt(5, 90).EndGroup();
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(JobFile(Path(), false).GetInt(0, 90, false), 5);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("job.trv~")));

    // The parent folder does not exist and the writer does not create it, so opening already
    // fails.
    JobFile file(dir.FileWx("absent/job.trv"), true);
    EXPECT_TRUE(file.HasFailed());
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent")));
}

TEST_F(JobFileTest, FailedRenameRemovesTheTemporaryFile)
{
    // A folder with something in it cannot be replaced by a file.
    std::filesystem::create_directories(dir.File("job.trv/inside"));
    {
        JobFile file(Path(), true);
        // The temporary file can be made, so the writer starts well; the rename onto the folder is
        // what fails, and the result of Close tells it.
        ASSERT_FALSE(file.HasFailed());
        file.WriteInt(5, 90);
        EXPECT_FALSE(file.Close());
    }
    EXPECT_TRUE(TemporariesOf(dir.File("job.trv")).empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("job.trv/inside")));
}

// Written and synced under the temporary name, then renamed: a crash never leaves a job file
// whose bytes are not on the disk.
TEST_F(JobFileTest, TemporaryFileIsOnDiskBeforeItTakesTheName)
{
    // The list is shared by the process and may hold syncs of earlier tests.
    SyncedFiles().clear();
    Write(WriteWorkedExample);
    const std::string temporary = dir.File("job.trv~").string();
    // A sync after the rename would be listed as job.trv and not match, since the comparison asks
    // for a name that starts with job.trv~ and goes on. The /proc link gives a resolved path, so
    // dir must give one without symbolic links.
    EXPECT_NE(std::find_if(SyncedFiles().begin(), SyncedFiles().end(),
                           [&](const std::string& synced) {
                               return synced.rfind(temporary, 0) == 0 && synced.size() > temporary.size();
                           }),
              SyncedFiles().end());
}

// What a killed save left under a temporary name is never written through, nor removed: it may
// be another program's save under way.
TEST_F(JobFileTest, StaleTemporaryFileOrLinkIsLeftAlone)
{
    const Bytes other{'o', 't', 'h', 'e', 'r'};
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        WriteFileBytes(dir.File("other.bin"), other);
        // The second pass finds the file of the first in the way. A name that is not there is no
        // error for remove, so the first pass needs no exception.
        std::filesystem::remove(dir.File("job.trv~"));
        if (link)
            std::filesystem::create_symlink(dir.File("other.bin"), dir.File("job.trv~"));
        else
            WriteFileBytes(dir.File("job.trv~"), Bytes{'h', 'a', 'l', 'f'});
        Write(WriteWorkedExample);
        EXPECT_EQ(std::filesystem::is_symlink(dir.File("job.trv~")), link);
        // Reading through the link would show other.bin, so the contents are compared here just
        // for the plain file; other.bin itself is checked in both passes.
        if (!link) {
            EXPECT_EQ(ReadFileBytes(dir.File("job.trv~")), (Bytes{'h', 'a', 'l', 'f'}));
        }
        EXPECT_FALSE(std::filesystem::is_symlink(dir.File("job.trv")));
        EXPECT_EQ(ReadFileBytes(dir.File("other.bin")), other);
        JobFile file(Path(), false);
        EXPECT_EQ(file.GetInt(0, 90, false), 2);
    }
}

// Damage can make any number of the version entry; only a sound file states one.
TEST_F(JobFileTest, OnlyASoundFileStatesItsVersion)
{
    Write(WriteWorkedExample);
    const Bytes written = FileBytes();
    // The first two rows change the number alone and stay sound. In the others, 0xFFFFFF00 reads
    // as -256, renaming key 9 gives two entries with key 11, the offset of key 90 moves to the
    // first byte after the values, and a renamed group end leaves a group open.
    const struct {
        const char* name;
        std::function<void(Bytes&)> change;
        bool stated;
    } cases[] = {
        {"an older version", [](Bytes& b) { SetU32(b, ValueOffset(b, 11), 0); }, true},
        {"a newer version", [](Bytes& b) { SetU32(b, ValueOffset(b, 11), 2); }, true},
        {"a negative version", [](Bytes& b) { SetU32(b, ValueOffset(b, 11), 0xFFFFFF00u); }, false},
        {"a second version entry", [](Bytes& b) { SetU32(b, EntryPosition(b, 9), 11); }, false},
        {"a value past the data", [](Bytes& b) { SetU32(b, EntryPosition(b, 90) + 4, U32At(b, kIndexOffsetAt)); },
         false},
        {"a group without its end", [](Bytes& b) { SetU32(b, EntryPosition(b, JobFile::kGroupEndKey), 91); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = written;
        c.change(bytes);
        WriteFileBytes(dir.File("job.trv"), bytes);
        JobFile file(Path(), false);
        // All six copies still open: StatesFormatVersion judges soundness, not the opening.
        ASSERT_FALSE(file.HasFailed());
        EXPECT_EQ(file.StatesFormatVersion(), c.stated);
    }
}

// A file that is there but wrong is damaged; a missing one is not.
TEST_F(JobFileTest, DamagedFileIsToldFromAMissingOne)
{
    WriteFileBytes(dir.File("job.trv"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'o', 'b'});
    JobFile damaged(Path(), false);
    EXPECT_TRUE(damaged.HasFailed());
    EXPECT_TRUE(damaged.IsDamaged());
    EXPECT_EQ(damaged.GetPath(), Path());
    // HasFailed is true for both files, so a caller that treats them differently has to ask
    // IsDamaged.
    JobFile missing(dir.FileWx("absent.trv"), false);
    EXPECT_TRUE(missing.HasFailed());
    EXPECT_FALSE(missing.IsDamaged());
}

} // namespace
