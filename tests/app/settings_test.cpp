#include "app/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/sstream.h>
#include <wx/textfile.h>

#include "foundation/initext.h"
#include "foundation/langtext.h"
#include "app/settingsnotes.h"
#include "app/settingsrules.h"
#include "foundation/settingsfile.h"
#include "tests/support/childprocesses.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/filebytes.h"
#include "tests/support/fileopens.h"
#include "tests/support/tempdir.h"
#include "tests/support/toolkitcomplaints.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The files this process removes, by name: a settings file removed before its new text takes
// its place is lost to a crash at that moment.
std::vector<std::string>& RemovedFiles()
{
    static std::vector<std::string> files;
    return files;
}

extern "C" int remove(const char* path)
{
    RemovedFiles().emplace_back(path);
    using Remove = int (*)(const char*);
    static const auto next = reinterpret_cast<Remove>(dlsym(RTLD_NEXT, "remove"));
    return next(path);
}

extern "C" int unlink(const char* path)
{
    RemovedFiles().emplace_back(path);
    using Unlink = int (*)(const char*);
    static const auto next = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
    return next(path);
}

namespace {

class SettingsTest : public testing::Test {
protected:
    // The configuration class asks the application for the standard folders.
    static void SetUpTestSuite() { s_toolkit = std::make_unique<wxInitializer>(); }
    static void TearDownTestSuite() { s_toolkit.reset(); }
    static inline std::unique_ptr<wxInitializer> s_toolkit;

    void SetUp() override
    {
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(dir.Path().string())));
        ForgetSettingsNotes();
    }
    void TearDown() override { ForgetSettingsNotes(); }

    void WriteUserFile(const std::string& text) { std::ofstream(dir.File("user.ini"), std::ios::binary) << text; }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(dir.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteMachineFile(const std::string& text)
    {
        std::ofstream(dir.File("machine.ini")) << text;
    }

    // A file as one left by an earlier run: written long before this one starts.
    void AgeFile(const std::string& name)
    {
        const auto file = dir.File(name);
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    }

    TempDir dir;
};


TEST_F(SettingsTest, LocationNamesBothFilesInTheFolder)
{
    const SettingsLocation location = SettingsLocationInFolder("/some/folder");
    EXPECT_EQ(location.userFile, "/some/folder/user.ini");
    EXPECT_EQ(location.machineFile, "/some/folder/machine.ini");
}

TEST_F(SettingsTest, MachineFileSuppliesWhatTheUserFileLacks)
{
    WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\nData Path=/srv/data/\n");
    {
        auto config = OpenSettings();
        config->Write("/Path/Data Path", "/home/user/data/");
    }
    auto config = OpenSettings();
    EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
    EXPECT_EQ(config->Read("/Path/Data Path", ""), "/home/user/data/");
}

TEST_F(SettingsTest, WritesGoToTheUserFileOnly)
{
    WriteMachineFile("[main]\nunits=5\n");
    {
        auto config = OpenSettings();
        config->Write("/main/units", 2L);
        config->Write("/main/language", "DE");
    }
    EXPECT_TRUE(wxFileExists(dir.FileWx("user.ini")));
    wxTextFile machine(dir.FileWx("machine.ini"));
    ASSERT_TRUE(machine.Open());
    EXPECT_EQ(machine.GetLineCount(), 2u);
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
}

TEST_F(SettingsTest, ValuesAreTakenLiterally)
{
    {
        auto config = OpenSettings();
        config->Write("/main/lastPdfPath", "$HOME/pdf");
    }
    EXPECT_EQ(OpenSettings()->Read("/main/lastPdfPath", ""), "$HOME/pdf");
}

TEST_F(SettingsTest, MissingFilesReadAsEmpty)
{
    auto config = OpenSettings();
    EXPECT_FALSE(config->HasEntry("/main/units"));
    EXPECT_EQ(config->ReadLong("/main/units", 1), 1);
}

struct DamagedFileCase {
    const char* name;
    const char* text;
};

class DamagedSettingsTest : public SettingsTest, public testing::WithParamInterface<DamagedFileCase> {};

// A user.ini damaged by hand is read without a word from the toolkit (no assertion box, no
// log box at exit), what it holds is used, the file is written again cleanly at once, and
// one note names the file.
TEST_P(DamagedSettingsTest, ReadsWhatItCanAndWritesACleanFile)
{
    WriteUserFile(GetParam().text);
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
            EXPECT_EQ(config->ReadLong("/main/start", 0), 1);
            config->Write("/main/close", true);
        }
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_FALSE(IniText(wxString::FromUTF8(ReadFile("user.ini"))).WasRepaired()) << ReadFile("user.ini");
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx("user.ini")), wxNOT_FOUND);
    ForgetSettingsNotes();
    auto config = OpenSettings();
    EXPECT_TRUE(config->ReadBool("/main/close", false));
    EXPECT_EQ(PendingSettingsNotes(), "");
}

const DamagedFileCase kDamagedFiles[] = {
    {"RepeatedGroup", "[main]\nunits=2\n[windows]\nmain=1,2,3,4,0,1,0\n[main]\nstart=1\n"},
    {"NamelessEntry", "[main]\nunits=2\n=value\nstart=1\n"},
    {"LineWithoutEquals", "[main]\nunits=2\ngarbage\nstart=1\n"},
    {"RepeatedName", "[main]\nunits=9\nstart=1\nunits=2\n"},
    {"NotUtf8", "[main]\nunits=2\nstart=1\nlastPdfPath=/caf\xE9\n"},
    {"TextAfterHeader", "[main] ]]\nunits=2\nstart=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Forms, DamagedSettingsTest, testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFileOverTheLimitIsNeitherReadNorWritten)
{
    const std::string large = "[main]\nunits=2\n" + std::string(kSettingsFileLimit, ';') + "\n";
    WriteUserFile(large);
    ToolkitComplaints complaints;
    {
        auto config = OpenSettings();
        EXPECT_FALSE(config->HasEntry("/main/units"));
        config->Write("/main/units", 3L);
    }
    EXPECT_EQ(complaints.Count(), 0);
    EXPECT_EQ(ReadFile("user.ini"), large);
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx("user.ini")), wxNOT_FOUND);
}

// A folder that cannot be written: told once at start, and the end says nothing.
TEST_F(SettingsTest, AFileThatCannotBeWrittenIsToldAtStartAndNotAtTheEnd)
{
    std::ofstream(dir.File("plain")) << "a file, not a folder";
    const wxString folder = dir.FileWx("plain") + "/settings";
    SetSettingsLocation(SettingsLocationInFolder(folder));
    ToolkitComplaints complaints;
    {
        auto config = OpenSettings();
        config->Write("/main/units", 3L);
    }
    EXPECT_EQ(complaints.Count(), 0);
    EXPECT_NE(PendingSettingsNotes().Find(folder), wxNOT_FOUND);
}

// A start opens the settings many times (the program folder, the controller, the toolbars,
// each palette): a large file was read and parsed at every one of them.
TEST_F(SettingsTest, ManyOpensOfUnchangedFilesParseThemOnce)
{
    WriteUserFile("[main]\nunits=2\n[windows]\nmain=1,2,3,4,0,1,0\n");
    WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\n");
    AgeFile("user.ini");
    AgeFile("machine.ini");
    FileOpens userOpens(dir.Path(), "user.ini");
    FileOpens machineOpens(dir.Path(), "machine.ini");
    ASSERT_TRUE(userOpens.IsWatching() && machineOpens.IsWatching());
    for (int open = 0; open < 8; ++open) {
        auto config = OpenSettings();
        EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
        EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
    }
    // Each file once to check it can be taken as it is, once by the toolkit's parse.
    EXPECT_EQ(userOpens.Count(), 2);
    EXPECT_EQ(machineOpens.Count(), 2);
}

// The shared settings go with the toolkit (at the process's end they would outlive it and call
// into it): the next open after the toolkit's end reads the files again.
TEST_F(SettingsTest, TheSharedSettingsGoWithTheToolkit)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    FileOpens opens(dir.Path(), "user.ini");
    ASSERT_TRUE(opens.IsWatching());
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
    const int firstRead = opens.Count();
    s_toolkit.reset();
    s_toolkit = std::make_unique<wxInitializer>();
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
    EXPECT_EQ(opens.Count(), firstRead);
}

// What one open writes, the next sees, and so does the next run, which reads the file.
TEST_F(SettingsTest, AValueWrittenIsSeenByTheNextOpenAndTheNextRun)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
    {
        auto writer = OpenSettings();
        writer->Write("/main/units", 3L);
        writer->SetPath("/main");
        writer->Write("language", "DE");
    }
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 3);
    EXPECT_EQ(OpenSettings()->Read("/main/language", ""), "DE");
    wxFileConfig nextRun(wxString(), wxString(), dir.FileWx("user.ini"), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(nextRun.ReadLong("/main/units", 0), 3);
    EXPECT_EQ(nextRun.Read("/main/language", ""), "DE");
}

// The new text takes the old file's place in one step: at no moment of the write is the user's
// file missing, and a file written more than once is never removed on the way.
TEST_F(SettingsTest, TheOldFileStaysUntilTheNewTextTakesItsPlace)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    RemovedFiles().clear();
    for (long units : {3L, 4L}) {
        auto config = OpenSettings();
        config->Write("/main/units", units);
        EXPECT_TRUE(config->Flush());
    }
    for (const std::string& removed : RemovedFiles())
        EXPECT_NE(std::filesystem::path(removed), dir.File("user.ini"));
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=4\n");
    EXPECT_TRUE(TemporariesOf(dir.File("user.ini")).empty());
}

// The palettes' order is read from the file's text, which the toolkit gives as if written: the
// change made before it is still written.
TEST_F(SettingsTest, AChangeSurvivesAReadOfTheFilesText)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    {
        auto config = OpenSettings();
        config->Write("/main/units", 3L);
        wxString text;
        wxStringOutputStream out(&text);
        ASSERT_TRUE(dynamic_cast<wxFileConfig&>(*config).Save(out));
        EXPECT_EQ(text, "[main]\nunits=3\n");
    }
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=3\n");
}

// A user.ini in UTF-16, as another program may have saved it, is read, and written back in
// UTF-8 that reads back the same: written in UTF-16 without its byte-order mark, it read back
// as damage.
TEST_F(SettingsTest, AFileInUtf16IsWrittenBackReadable)
{
    const std::u16string text = u"\xFEFF[main]\nunits=2\nlastPdfPath=/caf\u00E9/\n";
    std::ofstream(dir.File("user.ini"), std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
    AgeFile("user.ini");
    OpenSettings()->Write("/main/start", 1L);
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=2\nlastPdfPath=/caf\xC3\xA9/\nstart=1\n");
    ForgetSettingsNotes();
    auto config = OpenSettings();
    EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
    EXPECT_EQ(config->Read("/main/lastPdfPath", ""), wxString::FromUTF8("/caf\xC3\xA9/"));
    EXPECT_EQ(PendingSettingsNotes(), "");
}

// The bytes of a text in UTF-16 with its byte-order mark, either way round.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : u"\xFEFF" + text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct EncodedFileCase {
    const char* name;
    std::string bytes;
};

class EncodedSettingsTest : public SettingsTest, public testing::WithParamInterface<EncodedFileCase> {};

// A user.ini another program saved with a byte-order mark is read in its own encoding beside
// the installer's machine.ini, and written back clean at the end, without a word at either
// start: the toolkit took the encoding of the file it read first for both, and wrote back the
// mark and the first character as a line of its own.
TEST_P(EncodedSettingsTest, IsReadInItsEncodingAndWrittenBackClean)
{
    WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\n");
    std::ofstream(dir.File("user.ini"), std::ios::binary) << GetParam().bytes;
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
            EXPECT_EQ(config->Read("/main/lastPdfPath", ""), wxString::FromUTF8("/caf\xC3\xA9/"));
            EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
            config->Write("/main/start", 1L);
        }
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=2\nlastPdfPath=/caf\xC3\xA9/\nstart=1\n");
    EXPECT_EQ(PendingSettingsNotes(), "");
    auto config = OpenSettings();
    EXPECT_EQ(config->ReadLong("/main/start", 0), 1);
    EXPECT_EQ(PendingSettingsNotes(), "");
}

const std::u16string kEncodedText = u"[main]\r\nunits=2\r\nlastPdfPath=/caf\u00E9/\r\n";
const EncodedFileCase kEncodedFiles[] = {
    {"Utf16LittleEndian", Utf16(kEncodedText, false)},
    {"Utf16BigEndian", Utf16(kEncodedText, true)},
    {"Utf8WithMark", "\xEF\xBB\xBF[main]\nunits=2\nlastPdfPath=/caf\xC3\xA9/\n"},
};

INSTANTIATE_TEST_SUITE_P(Encodings, EncodedSettingsTest, testing::ValuesIn(kEncodedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoFileCase {
    const char* name;
    const char* file;
    bool pipe;
};

class NoFileSettingsTest : public SettingsTest, public testing::WithParamInterface<NoFileCase> {};

// A folder or a pipe where a settings file belongs is named at start, never opened (a pipe
// without a writer would hold the start), and left as it is at the end: the pipe was replaced
// by a file, and the folder lost the settings in silence.
TEST_P(NoFileSettingsTest, IsNamedAndLeftAsItIs)
{
    const auto path = dir.File(GetParam().file);
    if (GetParam().pipe)
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else
        std::filesystem::create_directory(path);
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            config->Write("/main/units", 3L);
        }
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx(GetParam().file)), wxNOT_FOUND);
    EXPECT_TRUE(GetParam().pipe ? std::filesystem::is_fifo(path) : std::filesystem::is_directory(path));
}

const NoFileCase kNoFiles[] = {
    {"UserFolder", "user.ini", false},
    {"UserPipe", "user.ini", true},
    {"MachineFolder", "machine.ini", false},
    {"MachinePipe", "machine.ini", true},
};

INSTANTIATE_TEST_SUITE_P(Paths, NoFileSettingsTest, testing::ValuesIn(kNoFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder nothing can be written into, whoever runs the test: closed to the user, or marked
// immutable for root, whom closed folders do not stop. Made() is false when neither works.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : m_path(std::move(path))
    {
        if (::geteuid() != 0) {
            std::filesystem::permissions(m_path,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            m_closed = true;
        } else {
            SetImmutable(true);
        }
        m_made = (m_closed || m_immutable) && !CanCreateAFile();
    }
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            SetImmutable(false);
        if (m_closed)
            std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Made() const { return m_made; }

private:
    void SetImmutable(bool on)
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                m_immutable = on;
        }
        ::close(fd);
    }
    bool CanCreateAFile() const
    {
        const auto probe = m_path / "probe";
        const bool created = std::ofstream(probe).is_open();
        std::error_code ignored;
        std::filesystem::remove(probe, ignored);
        return created;
    }

    std::filesystem::path m_path;
    bool m_closed = false;
    bool m_immutable = false;
    bool m_made = false;
};

class UnwritableMachineFileTest : public SettingsTest, public testing::WithParamInterface<DamagedFileCase> {};

// An installer's machine.ini, damaged, in a place nothing can be written: what it holds is used
// as mended, from memory, and the note says it could not be written again; the file stays as
// it was. It was left unread, and the program and data folders were lost for the run.
TEST_P(UnwritableMachineFileTest, IsUsedAsMendedAndNamed)
{
    const auto installed = dir.File("installed");
    std::filesystem::create_directory(installed);
    const std::string text = GetParam().text;
    std::ofstream(installed / "machine.ini", std::ios::binary) << text;
    SetSettingsLocation({dir.FileWx("user.ini"), wxString::FromUTF8((installed / "machine.ini").string())});
    ReadOnlyFolder readOnly(installed);
    if (!readOnly.Made())
        GTEST_SKIP() << "no read-only folder can be made here (root on a file system without the immutable flag)";
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
            EXPECT_EQ(config->Read("/Path/Data Path", ""), "/srv/data/");
            config->Write("/main/units", 3L);
        }
        EXPECT_EQ(complaints.Count(), 0);
    }
    const wxString notes = PendingSettingsNotes();
    EXPECT_NE(notes.Find(wxString::FromUTF8((installed / "machine.ini").string())), wxNOT_FOUND) << notes;
    EXPECT_NE(notes.Find("MSG/SETTINGSNOTWRITTEN"), wxNOT_FOUND) << notes;
    std::ifstream in(installed / "machine.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), text);
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=3\n");
}

const DamagedFileCase kDamagedMachineFiles[] = {
    {"RepeatedGroup", "[Path]\nProgram Path=/opt/trovane/\n[main]\nunits=2\n[Path]\nData Path=/srv/data/\n"},
    {"NamelessEntry", "[Path]\nProgram Path=/opt/trovane/\n=value\nData Path=/srv/data/\n"},
    {"NotUtf8", "[Path]\nProgram Path=/opt/trovane/\nData Path=/srv/data/\nName=Caf\xE9\n"},
};

INSTANTIATE_TEST_SUITE_P(Forms, UnwritableMachineFileTest, testing::ValuesIn(kDamagedMachineFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Two opens that write at the same time: each used to write the file as it had read it plus
// its own changes, so the one that went last wiped out the other's.
TEST_F(SettingsTest, TwoOpensWritingAtOnceLoseNeither)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    auto first = OpenSettings();
    auto second = OpenSettings();
    first->Write("/windows/main", "1,2,3,4,0,1,0");
    second->Write("/main/units", 3L);
    EXPECT_EQ(second->Read("/windows/main", ""), "1,2,3,4,0,1,0");
    first.reset();
    second.reset();
    auto config = OpenSettings();
    EXPECT_EQ(config->Read("/windows/main", ""), "1,2,3,4,0,1,0");
    EXPECT_EQ(config->ReadLong("/main/units", 0), 3);
}

// Two programs on the same settings end at the same moment, each writing keys of its own to
// user.ini as it read it: every key either wrote is in the file, round after round, and a key
// written by neither stays. The one that renamed its file last wiped out the other's keys.
TEST_F(SettingsTest, TwoProgramsWritingAtOnceLoseNeither)
{
    WriteUserFile("; kept\n[main]\nunits=2\n");
    AgeFile("user.ini");
    std::vector<ChildProgram> programs;
    for (const std::string program : {"first", "second"}) {
        programs.push_back([program](int round) {
            std::shared_ptr<wxConfigBase> config = OpenSettings();
            config->Read("/main/units", 0L);
            const wxString key = wxString::Format("/windows/%s%d", program, round);
            return [config, key] { return config->Write(key, "1,2,3,4,0,1,0") && config->Flush(); };
        });
    }
    std::vector<std::string> missing;
    const auto afterRound = [&](int round) {
        const IniText file(wxString::FromUTF8(ReadFile("user.ini")));
        const auto& entries = file.Entries("windows");
        for (int earlier = 0; earlier <= round; ++earlier) {
            for (const std::string program : {"first", "second"}) {
                const std::string key = program + std::to_string(earlier);
                if (std::none_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.name == key; }))
                    missing.push_back("round " + std::to_string(round) + ": " + key);
            }
        }
        if (file.Entries("main").size() != 1)
            missing.push_back("round " + std::to_string(round) + ": [main]");
    };
    EXPECT_TRUE(RunRoundsTogether(20, programs, afterRound));
    EXPECT_EQ(missing, std::vector<std::string>());
}

// A key this run removed goes, unless another program wrote it since this run read it: that
// value, which this run never saw, stays. A note of a last job not kept, told here and written
// again meanwhile by the program that could not keep its job, came back empty-handed.
TEST_F(SettingsTest, ARemovalKeepsAValueAnotherProgramWroteSince)
{
    WriteUserFile("[main]\nunits=2\nold=1\n[LastJobNotKept]\npath=/a/Last.trv\nerror=28\n");
    AgeFile("user.ini");
    auto config = OpenSettings();
    config->DeleteEntry("/main/old");
    config->DeleteGroup("/LastJobNotKept");
    WriteUserFile("[main]\nunits=2\nold=1\n[LastJobNotKept]\npath=/b/Last.trv\nerror=28\n[other]\nnew=1\n");
    ASSERT_TRUE(config->Flush());
    const IniText file(wxString::FromUTF8(ReadFile("user.ini")));
    EXPECT_TRUE(file.Entries("main").size() == 1 && file.Entries("main")[0].name == "units") << ReadFile("user.ini");
    ASSERT_EQ(file.Entries("LastJobNotKept").size(), 2u) << ReadFile("user.ini");
    EXPECT_EQ(file.Entries("LastJobNotKept")[0].value, "/b/Last.trv");
    EXPECT_EQ(file.Entries("other").size(), 1u);
}

// An open that only reads writes nothing, even while another holds changes not yet written:
// the file is written when the open that changed it is flushed or goes.
TEST_F(SettingsTest, TheFileIsWrittenByTheOpenThatChangedIt)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    auto writer = OpenSettings();
    writer->Write("/main/units", 3L);
    OpenSettings()->ReadLong("/main/units", 0);
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=2\n");
    writer.reset();
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=3\n");
}

// The file changed by hand between two opens, even at once and at the same size, is read
// again.
TEST_F(SettingsTest, AFileChangedBetweenOpensIsReadAgain)
{
    OpenSettings()->Write("/main/units", 3L);
    WriteUserFile("[main]\nunits=4\n");
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 4);
    WriteMachineFile("[Path]\nData Path=/srv/\n");
    EXPECT_EQ(OpenSettings()->Read("/Path/Data Path", ""), "/srv/");
}

// At the quit several parts write the settings one after another: the file each one wrote
// was taken for changed by hand and parsed again at the next open, slow for a large file.
// The opens after a write share the settings with the ones before it.
TEST_F(SettingsTest, OpensAfterAWriteShareWithThoseBeforeIt)
{
    WriteUserFile("[main]\nunits=2\n");
    AgeFile("user.ini");
    auto held = OpenSettings();
    for (long units = 3; units < 6; ++units) {
        auto config = OpenSettings();
        EXPECT_EQ(config->ReadLong("/main/units", 0), units - 1);
        config->Write("/main/units", units);
    }
    EXPECT_EQ(ReadFile("user.ini"), "[main]\nunits=5\n");
    auto next = OpenSettings();
    next->Write("/main/close", true);
    EXPECT_TRUE(held->ReadBool("/main/close", false));
}

// The toolkit makes every group it is sent to; one open going to a group that does not exist
// leaves nothing that the next open would take for a stored group.
TEST_F(SettingsTest, AGroupVisitedButNotWrittenIsNotSeenByTheNextOpen)
{
    {
        auto config = OpenSettings();
        config->SetPath("/panels");
        config->Read("first", 0L);
        config->Read("/windows/main", "");
        config->HasEntry("/toolbars/main");
    }
    auto config = OpenSettings();
    EXPECT_FALSE(config->HasGroup("/panels"));
    EXPECT_FALSE(config->HasGroup("/windows"));
    EXPECT_FALSE(config->HasGroup("/toolbars"));
}

// A group's groups and entries come from both files, each name once, in the order and
// number the toolkit's own file class gives.
TEST_F(SettingsTest, GroupsAndEntriesAreListedAsTheToolkitListsThem)
{
    WriteMachineFile("[main]\nlanguage=EN\nunits=5\n[Path]\nProgram Path=/opt/\n");
    WriteUserFile("[windows]\nmain=1\n[main]\nunits=2\nclose=1\n[main/sub]\nx=1\n");
    const auto list = [](wxConfigBase& config) {
        std::vector<wxString> names;
        wxString name;
        long cookie = 0;
        for (bool more = config.GetFirstGroup(name, cookie); more; more = config.GetNextGroup(name, cookie))
            names.push_back("[" + name + "]");
        config.SetPath("/main");
        for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
            names.push_back(name);
        names.push_back(wxString::Format("%zu %zu", config.GetNumberOfEntries(), config.GetNumberOfGroups()));
        config.SetPath("/");
        names.push_back(wxString::Format("%zu %zu", config.GetNumberOfEntries(true), config.GetNumberOfGroups(true)));
        return names;
    };
    wxFileConfig toolkit(wxString(), wxString(), dir.FileWx("user.ini"), dir.FileWx("machine.ini"),
                         wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    const std::vector<wxString> expected = list(toolkit);
    EXPECT_EQ(expected.size(), 8u);
    EXPECT_EQ(list(*OpenSettings()), expected);
}

// The same changes give the same file, byte for byte, as the toolkit's own file class writes.
TEST_F(SettingsTest, TheFileWrittenIsTheToolkitsOwn)
{
    const std::string text = "; kept\n[main]\nunits=2\n\n[windows]\nmain=1,2,3,4,0,1,0\n[LastImpo]\nfile1=/a b\n";
    WriteMachineFile("[Path]\nData Path=/srv/\n");
    const auto change = [](wxConfigBase& config) {
        config.Write("/main/units", 3L);
        config.Write("/main/lastPdfPath", "/home/u/pdf files/");
        config.Write("/Path/Data Path", "/home/u/data/");
        config.Write("/windows/pages", "5,6,7,8,1,0,0");
        config.DeleteEntry("/LastImpo/file1");
        config.Write("/Tools/main", "o0,t1,3");
        config.SetPath("/panels");
        config.Write("1", 2L);
        config.DeleteGroup("/Tools");
    };
    std::ofstream(dir.File("toolkit.ini"), std::ios::binary) << text;
    {
        wxFileConfig toolkit(wxString(), wxString(), dir.FileWx("toolkit.ini"), dir.FileWx("machine.ini"),
                             wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
        change(toolkit);
    }
    WriteUserFile(text);
    change(*OpenSettings());
    EXPECT_EQ(ReadFile("user.ini"), ReadFile("toolkit.ini"));
}

// The inode and the bytes of a file: a file replaced by a rename has another inode even when
// its bytes are the same.
struct FileIdentity {
    ino_t inode = 0;
    std::string bytes;
    bool operator==(const FileIdentity& other) const { return inode == other.inode && bytes == other.bytes; }
};

FileIdentity IdentityOf(const std::filesystem::path& path)
{
    FileIdentity identity;
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0)
        identity.inode = file.st_ino;
    std::ifstream in(path, std::ios::binary);
    identity.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return identity;
}

struct ReadOnlyFileCase {
    const char* name;
    const char* file;
    const char* text;
    bool damaged;
};

class ReadOnlySettingsTest : public SettingsTest, public testing::WithParamInterface<ReadOnlyFileCase> {};

// A settings file its user or an administrator made read-only is never replaced, renamed over
// or removed: its values serve from memory for the run, a damaged one as mended, and the note
// says it is left as it was. The user's file was replaced at the end by a rename all the same,
// and a damaged one was "written again" while the box said it could not be written.
TEST_P(ReadOnlySettingsTest, IsNeverReplacedAndServesFromMemory)
{
    const ReadOnlyFileCase& param = GetParam();
    const auto path = dir.File(param.file);
    std::ofstream(path, std::ios::binary) << param.text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    const FileIdentity before = IdentityOf(path);
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
            config->Write("/main/units", 3L);
            config->Write("/main/start", 1L);
            EXPECT_EQ(config->ReadLong("/main/units", 0), 3);
            // Removing every setting removes the user's file.
            if (std::string(param.file) == "user.ini") {
                EXPECT_FALSE(config->DeleteAll());
            }
        }
        EXPECT_EQ(OpenSettings()->ReadLong("/main/start", 0), 1) << "the run's values are kept in memory";
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_TRUE(IdentityOf(path) == before) << IdentityOf(path).bytes;
    EXPECT_TRUE(TemporariesOf(dir.File(param.file)).empty());
    const wxString notes = PendingSettingsNotes();
    EXPECT_NE(notes.Find(dir.FileWx(param.file)), wxNOT_FOUND) << notes;
    EXPECT_NE(notes.Find("MSG/READONLYFILE"), wxNOT_FOUND) << notes;
    EXPECT_EQ(notes.Find("MSG/SETTINGSREPAIRED"), wxNOT_FOUND) << notes;
    EXPECT_EQ(notes.Find("MSG/SETTINGSNOTWRITTEN") != wxNOT_FOUND, param.damaged) << notes;
    for (const auto& file : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(file.path().filename().string().find("damaged"), std::string::npos) << file.path();
}

const ReadOnlyFileCase kReadOnlyFiles[] = {
    {"User", "user.ini", "[main]\nunits=2\nstart=0\n", false},
    {"DamagedUser", "user.ini", "[main]\nunits=2\n=junk\n[main]\nstart=0\n", true},
    {"DamagedMachine", "machine.ini", "[Path]\nProgram Path=/opt/trovane/\n[main]\nunits=2\nno equals\n", true},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlySettingsTest, testing::ValuesIn(kReadOnlyFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged user.ini whose bytes cannot be kept beside it (every name for them taken, or no
// room) is used as mended and not written this run: the end wrote the mended text over it,
// and the bytes were lost, while the box said it was left as it was.
TEST_F(SettingsTest, ADamagedFileWhoseBytesCannotBeKeptIsNeverWritten)
{
    TakeEveryAsideName(dir.Path(), "user", ".ini");
    const std::string damaged = "[main]\nunits=2\n=junk\n[main]\nstart=0\n";
    WriteUserFile(damaged);
    const auto path = dir.File("user.ini");
    const FileIdentity before = IdentityOf(path);
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
            config->Write("/main/units", 3L);
        }
        EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 3) << "the run's values are kept in memory";
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_TRUE(IdentityOf(path) == before) << IdentityOf(path).bytes;
    const wxString notes = PendingSettingsNotes();
    EXPECT_NE(notes.Find("MSG/SETTINGSNOTWRITTEN"), wxNOT_FOUND) << notes;
    EXPECT_NE(notes.Find("MSG/SETTINGSNOTKEPTASIDE"), wxNOT_FOUND) << notes;
    EXPECT_EQ(notes.Find("MSG/SETTINGSREPAIRED"), wxNOT_FOUND) << notes;
}

// The note of a last job that the previous end could not keep is one of the things the
// program reads: a mended user.ini dropped it, and the box at the next start never came.
TEST_F(SettingsTest, AMendedFileKeepsTheNoteOfALastJobNotKept)
{
    WriteUserFile("[main]\nunits=2\n=junk\n[LastJobNotKept]\npath=/data/Last.trv\nerror=28\nother=x\n");
    auto config = OpenSettings();
    EXPECT_EQ(config->Read("/LastJobNotKept/path", ""), "/data/Last.trv");
    EXPECT_EQ(config->ReadLong("/LastJobNotKept/error", 0), 28);
    const IniText mended(wxString::FromUTF8(ReadFile("user.ini")));
    EXPECT_FALSE(mended.WasRepaired());
    EXPECT_EQ(mended.Entries("LastJobNotKept").size(), 2u) << ReadFile("user.ini");
}

std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::string bytes(count, '\0');
    unsigned state = seed;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

struct KeptAsideCase {
    const char* name;
    const char* file;
    std::string bytes;
};

class KeptAsideSettingsTest : public SettingsTest, public testing::WithParamInterface<KeptAsideCase> {};

// Before a damaged settings file is written back mended, its bytes are kept beside it, and the
// note names where; the mended file keeps only the entries the program reads, with values that
// parse. A user.ini of random bytes was "written again without the damage" with the garbage
// as entries, and the bytes were lost.
TEST_P(KeptAsideSettingsTest, KeepsTheBytesAsideAndOnlyWhatTheProgramReads)
{
    const KeptAsideCase& param = GetParam();
    if (std::string(param.file) != "machine.ini")
        WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\n");
    std::ofstream(dir.File(param.file), std::ios::binary) << param.bytes;
    {
        ToolkitComplaints complaints;
        OpenSettings()->ReadLong("/main/units", 0);
        EXPECT_EQ(complaints.Count(), 0);
    }
    const std::string aside = std::string(param.file).substr(0, std::string(param.file).size() - 4) + ".damaged.ini";
    EXPECT_EQ(ReadFile(aside), param.bytes);
    const wxString notes = PendingSettingsNotes();
    EXPECT_NE(notes.Find("MSG/SETTINGSREPAIRED"), wxNOT_FOUND) << notes;
    EXPECT_NE(notes.Find(dir.FileWx(aside)), wxNOT_FOUND) << notes;
    const IniText mended(wxString::FromUTF8(ReadFile(param.file)));
    EXPECT_FALSE(mended.WasRepaired()) << ReadFile(param.file);
    const wxString kept[] = {"", "Path", "main", "windows", "query", "junk", "LastImpo"};
    for (const wxString& group : kept) {
        for (const IniText::Entry& entry : mended.Entries(group))
            EXPECT_TRUE(UserSettingsRules().reads(group, entry)) << group << ": " << entry.name << "=" << entry.value;
    }
    EXPECT_EQ(mended.Entries("junk").size(), 0u);
    EXPECT_EQ(mended.Entries("").size(), 0u);
    // A second start finds a clean file and keeps nothing more aside.
    ForgetSettingsNotes();
    AgeFile(param.file);
    std::filesystem::remove(dir.File(aside));
    OpenSettings();
    EXPECT_EQ(PendingSettingsNotes(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File(aside)));
}

const KeptAsideCase kKeptAsideFiles[] = {
    {"UserOfRandomBytes", "user.ini", "[main]\nunits=2\n" + RandomBytes(4096, 62)},
    {"UserWithGarbageEntries", "user.ini",
     "[main]\nunits=2\nstart=abc\nfoo=bar\n=x\n[junk]\na=b\n[windows]\nmain=1,2\npages=1,2,3,4,0,1\n"
     "[query]\n5=4\nfive=4\n[LastImpo]\nfile1=/a.trv\nfoo=/b\n"},
    {"UserWithAPathNotInUtf8", "user.ini", "[main]\nunits=2\nlastPdfPath=/caf\xE9/\n"},
    {"MachineWithAForeignLine", "machine.ini",
     "[Path]\nProgram Path=/opt/trovane/\nData Path=/srv/\nData Path=/srv/data/\nName=x\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, KeptAsideSettingsTest, testing::ValuesIn(kKeptAsideFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings are read before the language file: a note's texts are taken when it is shown,
// or the box showed the keys of the texts it added.
TEST_F(SettingsTest, NotesTakeTheirTextsFromTheLanguageLoadedAfterThem)
{
    WriteUserFile("[main]\nunits=2\n=junk\n");
    OpenSettings();
    LoadLanguageBytes("MSG/SETTINGSREPAIRED=Mended %s\nMSG/SETTINGSKEPT=Kept as\n");
    const wxString notes = PendingSettingsNotes();
    UnloadLanguage();
    EXPECT_EQ(notes, "Mended " + dir.FileWx("user.ini") + "\nKept as\n" + dir.FileWx("user.damaged.ini"));
}

// A path that does not decode is left out, never taken as another path: a Latin-1 byte read
// as a character of its own made a program folder that does not exist.
TEST_F(SettingsTest, APathThatDoesNotDecodeIsLeftOut)
{
    WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\nData Path=/srv/Daten\xE4/\n");
    WriteUserFile("[main]\nunits=2\nlastPdfPath=/caf\xE9/\nlastImpoPath=/caf\xC3\xA9/\n");
    auto config = OpenSettings();
    EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
    EXPECT_FALSE(config->HasEntry("/Path/Data Path"));
    EXPECT_FALSE(config->HasEntry("/main/lastPdfPath"));
    EXPECT_EQ(config->Read("/main/lastImpoPath", ""), wxString::FromUTF8("/caf\xC3\xA9/"));
}

// An installer's file that no longer names the program folder once mended is refused by the
// program, and left exactly as it was: it was written again before the program refused to start.
TEST_F(SettingsTest, AMachineFileTheProgramRefusesIsLeftAsItWas)
{
    const std::string forms[] = {
        RandomBytes(4096, 53),
        "[Path]\nProgram Path=/opt/Trovan\xE9/\nData Path=/srv/\n",
        "[Path]\n=junk\nData Path=/srv/\n",
    };
    for (const std::string& bytes : forms) {
        SCOPED_TRACE(bytes.substr(0, 40));
        std::filesystem::remove(dir.File("machine.ini"));
        std::ofstream(dir.File("machine.ini"), std::ios::binary) << bytes;
        const FileIdentity before = IdentityOf(dir.File("machine.ini"));
        wxString program;
        EXPECT_FALSE(OpenSettings()->Read("/Path/Program Path", &program)) << program;
        EXPECT_TRUE(IdentityOf(dir.File("machine.ini")) == before);
        EXPECT_FALSE(std::filesystem::exists(dir.File("machine.damaged.ini")));
    }
}

} // namespace
