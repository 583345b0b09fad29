#include "platform/pdfhost/documentsaver.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "platform/pdfhost/hostpdfservices.h"
#include "platform/pdfhost/hostview.h"
#include "tests/support/testpdfs.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentSaverTest : public ::testing::Test {
protected:
    DocumentSaverTest()
    {
        fs::create_directory(out);
        document = services.Model().CreateDocument();
        services.Model().ReleasePage(services.Model().CreatePage(document, -1, PdfBox{0, 0, 200, 100}));
    }

    TempDir dir;
    fs::path out = dir.File("out");
    HostPdfServices services;
    Document document;
};

} // namespace

TEST(SafeBaseName, StaysInsideItsFolder)
{
    struct Case {
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {"Sheet.pdf", "Sheet.pdf"},
        {"Sheet", "Sheet.pdf"},
        {"Sheet.PDF", "Sheet.PDF"},
        {"../../etc/passwd", "....etcpasswd.pdf"},
        {"a/b\\c", "abc.pdf"},
        {"..", "Untitled.pdf"},
        {".", "Untitled.pdf"},
        {"", "Untitled.pdf"},
        {"tab\there\n", "tabhere.pdf"},
        {u8"Přední strana", u8"Přední strana.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeBaseName(wxString::FromUTF8(c.title)).utf8_string(), c.name) << c.title;
    }
    EXPECT_LE(SafeBaseName(wxString('x', 1000)).utf8_string().size(), 204u);
}

TEST_F(DocumentSaverTest, NeverOverwritesAndWritesACheckedPdf)
{
    std::ofstream(out / "Sheet.pdf") << "keep me";
    DocumentTable& table = services.Table();
    const wxString first = SaveDocumentInto(table, document, wxString::FromUTF8(out.u8string()), "Sheet.pdf");
    const wxString second = SaveDocumentInto(table, document, wxString::FromUTF8(out.u8string()), "Sheet.pdf");
    EXPECT_EQ(fs::u8path(first.utf8_string()).filename(), "Sheet_1.pdf");
    EXPECT_EQ(fs::u8path(second.utf8_string()).filename(), "Sheet_2.pdf");
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Sheet.pdf", "Sheet_1.pdf", "Sheet_2.pdf"})); // no leftovers
    std::ifstream kept(out / "Sheet.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");

    const std::string check = CommandOutput("qpdf --check '" + first.utf8_string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_EQ(services.Model().DocumentFlags(document) & kDocumentModified, 0u);
}

TEST_F(DocumentSaverTest, AnEscapingTitleIsWrittenInsideTheFolder)
{
    const wxString written =
        SaveDocumentInto(services.Table(), document, wxString::FromUTF8(out.u8string()), "../outside");
    EXPECT_EQ(fs::u8path(written.utf8_string()).parent_path(), out);
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"out"}));
}

TEST_F(DocumentSaverTest, AMissingFolderIsAHostError)
{
    EXPECT_THROW(SaveDocumentInto(services.Table(), document, dir.FileWx("none"), "Sheet"), HostError);
}

namespace {

// A link call that finds every name taken.
int EveryNameTaken(const char*, const char*)
{
    errno = EEXIST;
    return -1;
}

} // namespace

// Every name taken: the save tried names without end. It stops after name_999, says so, and
// leaves nothing behind. A folder that cannot be looked into takes no name: the save says why
// it fails there, where the search for a free name went on for ever.
TEST_F(DocumentSaverTest, TheSearchForAFreeNameEndsAndSaysWhy)
{
    const wxString folder = wxString::FromUTF8(out.u8string());
    std::string text;
    try {
        SaveDocumentInto(services.Table(), document, folder, "Sheet", &EveryNameTaken);
    } catch (const HostError& error) {
        text = error.what();
    }
    EXPECT_NE(text.find("Cannot save \"" + (out / "Sheet.pdf").u8string() + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Sheet_999.pdf\" are taken"), std::string::npos) << text;
    EXPECT_TRUE(FilesIn(out).empty());

    fs::create_directory_symlink("loop", dir.Path() / "loop");
    const wxString loop = dir.FileWx("loop");
    EXPECT_FALSE(IsSaveNameTaken(loop, "Sheet"));
    text.clear();
    try {
        SaveDocumentInto(services.Table(), document, loop, "Sheet");
    } catch (const HostError& error) {
        text = error.what();
    }
    EXPECT_NE(text.find(std::strerror(ELOOP)), std::string::npos) << text;
}

namespace {

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

mode_t ModeOf(const wxString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.utf8_string().c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string g_lastWritten;

// A file system without hard links, as FAT or some network shares answer. Keeps what it was
// asked to link: the document as written.
int LinkUnsupported(const char* existing, const char*)
{
    g_lastWritten = Contents(existing);
    errno = EPERM;
    return -1;
}

int LinkFailsOtherwise(const char*, const char*)
{
    errno = EACCES;
    return -1;
}

// A file system that cannot refuse a rename onto an existing name (some network shares).
int RenameNoReplaceUnsupported(const char*, const char*)
{
    errno = EINVAL;
    return -1;
}

// The two ways a save without hard links names its file.
struct RenameWay {
    const char* name;
    RenameCall call;
};
const RenameWay kRenameWays[] = {
    {"a rename that refuses an existing name", &RenameWithoutReplacing},
    {"an exclusive create, then a rename over it", &RenameNoReplaceUnsupported},
};

} // namespace

TEST_F(DocumentSaverTest, SavedFileHasTheModeOfANewFileUnderTheUmask)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}, Case{0, 0666}}) {
        const ScopedUmask mask(c.umask);
        const wxString folder = wxString::FromUTF8(out.u8string());
        const wxString linked = SaveDocumentInto(services.Table(), document, folder, "Sheet", &::link);
        EXPECT_EQ(ModeOf(linked), c.mode) << std::oct << "umask " << c.umask;
        for (const RenameWay& way : kRenameWays) {
            const wxString saved =
                SaveDocumentInto(services.Table(), document, folder, "Sheet", &LinkUnsupported, way.call);
            EXPECT_EQ(ModeOf(saved), c.mode) << std::oct << "umask " << c.umask << ", " << way.name;
        }
    }
}

TEST_F(DocumentSaverTest, WithoutHardLinksTheWholeFileIsRenamedAndNeverOverwrites)
{
    const wxString folder = wxString::FromUTF8(out.u8string());
    for (const RenameWay& way : kRenameWays) {
        SCOPED_TRACE(way.name);
        fs::remove_all(out);
        fs::create_directory(out);
        std::ofstream(out / "Sheet.pdf") << "keep me";
        services.Table().Of(document).flags |= kDocumentModified;
        const wxString first =
            SaveDocumentInto(services.Table(), document, folder, "Sheet.pdf", &LinkUnsupported, way.call);
        const wxString second =
            SaveDocumentInto(services.Table(), document, folder, "Sheet.pdf", &LinkUnsupported, way.call);
        EXPECT_EQ(fs::u8path(first.utf8_string()).filename(), "Sheet_1.pdf");
        EXPECT_EQ(fs::u8path(second.utf8_string()).filename(), "Sheet_2.pdf");
        EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Sheet.pdf", "Sheet_1.pdf", "Sheet_2.pdf"})); // no leftovers
        EXPECT_EQ(Contents(out / "Sheet.pdf"), "keep me");

        // The file is the document as written, byte for byte.
        EXPECT_FALSE(g_lastWritten.empty());
        EXPECT_EQ(Contents(fs::u8path(second.utf8_string())), g_lastWritten);
        const std::string check = CommandOutput("qpdf --check '" + first.utf8_string() + "'");
        EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
        EXPECT_EQ(services.Model().DocumentFlags(document) & kDocumentModified, 0u);
    }
}

namespace {

// Files of the process may not grow beyond the limit while it lives, as on a full disk:
// writes beyond it fail (EFBIG) instead of stopping the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A document whose PDF takes about 200 KB: an incompressible image among its page's resources.
Document LargeDocument(HostPdfServices& services, const fs::path& file)
{
    std::string noise(200 * 1024, '\0');
    unsigned value = 1;
    for (char& byte : noise) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<char>(value >> 24);
    }
    WriteRawPdf(file, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /Im 4 "
                       "0 R >> >> >>",
                       "<< /Type /XObject /Subtype /Image /Width 512 /Height 400 /ColorSpace /DeviceGray "
                       "/BitsPerComponent 8 /Length " + std::to_string(noise.size()) + " >>\nstream\n" + noise +
                           "\nendstream"});
    return services.Model().OpenDocument(wxString::FromUTF8(file.u8string()));
}

} // namespace

TEST_F(DocumentSaverTest, AFullDiskIsAHostErrorNamingTheFileAndLeavesNothing)
{
    const Document large = LargeDocument(services, dir.File("large.pdf"));
    fs::create_directory(dir.File("room"));
    const auto size = fs::file_size(fs::u8path(
        SaveDocumentInto(services.Table(), large, dir.FileWx("room"), "Sheet").utf8_string()));
    services.Table().Of(large).flags |= kDocumentModified;
    // Full early, and full only for the last bytes, which a buffered writer sends at its close.
    for (const rlim_t limit : {rlim_t(64 * 1024), rlim_t(size - 100)})
    for (HardLinkCall link : {HardLinkCall(&::link), HardLinkCall(&LinkUnsupported)}) {
        std::string text;
        {
            const ScopedFileSizeLimit full(limit);
            try {
                SaveDocumentInto(services.Table(), large, wxString::FromUTF8(out.u8string()), "Sheet", link);
            } catch (const HostError& error) {
                text = error.what();
            }
        }
        EXPECT_NE(text.find((out / "Sheet.pdf").u8string()), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(EFBIG)), std::string::npos) << text;
        EXPECT_TRUE(FilesIn(out).empty()); // neither the short file nor the temporary one
        EXPECT_NE(services.Model().DocumentFlags(large) & kDocumentModified, 0u); // still unsaved
    }
    // The same document saves whole where there is room.
    const wxString saved = SaveDocumentInto(services.Table(), large, wxString::FromUTF8(out.u8string()), "Sheet");
    const std::string check = CommandOutput("qpdf --check '" + saved.utf8_string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
}

TEST_F(DocumentSaverTest, AFailingLinkOrRenameIsAHostErrorAndLeavesNothing)
{
    const struct {
        const char* name;
        HardLinkCall link;
        RenameCall rename;
    } cases[] = {
        {"the link", &LinkFailsOtherwise, &RenameWithoutReplacing},
        {"the rename without hard links", &LinkUnsupported, &LinkFailsOtherwise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(SaveDocumentInto(services.Table(), document, wxString::FromUTF8(out.u8string()), "Sheet",
                                      c.link, c.rename),
                     HostError);
        EXPECT_TRUE(FilesIn(out).empty());
    }
}

namespace {

bool g_stopped = false;

// No hard links, and the user's Cancel comes while the save gives the file its name.
int LinkUnsupportedWhileTheUserStops(const char* existing, const char* newPath)
{
    g_stopped = true;
    return LinkUnsupported(existing, newPath);
}

// No hard links, and the process may not write more than 64 KB into a file from now on: a
// write beyond that ends it, as SIGTERM or a lost display end the program at any moment.
int LinkUnsupportedThenTheProcessEnds(const char* existing, const char* newPath)
{
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return LinkUnsupported(existing, newPath);
}

} // namespace

// Without hard links the file was copied into its name with no stop asked: a Cancel meanwhile
// still left the file, and an end during the copy left part of the PDF under the name.
TEST_F(DocumentSaverTest, WithoutHardLinksAStopWhileTheFileTakesItsNameLeavesNothing)
{
    std::ofstream(out / "Sheet.pdf") << "keep me";
    const wxString folder = wxString::FromUTF8(out.u8string());
    for (const RenameWay& way : kRenameWays) {
        SCOPED_TRACE(way.name);
        services.Table().Of(document).flags |= kDocumentModified;
        g_stopped = false;
        EXPECT_THROW(SaveDocumentInto(services.Table(), document, folder, "Sheet.pdf",
                                      &LinkUnsupportedWhileTheUserStops, way.call, [] { return g_stopped; }),
                     WriteStopped);
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"Sheet.pdf"}); // neither Sheet_1.pdf nor the temporary
        EXPECT_EQ(Contents(out / "Sheet.pdf"), "keep me");
        EXPECT_NE(services.Model().DocumentFlags(document) & kDocumentModified, 0u); // still unsaved
    }
}

TEST_F(DocumentSaverTest, WithoutHardLinksAnEndWhileTheFileTakesItsNameLeavesNoPartOfIt)
{
    const Document large = LargeDocument(services, dir.File("large.pdf"));
    fs::create_directory(dir.File("room"));
    const fs::path whole =
        fs::u8path(SaveDocumentInto(services.Table(), large, dir.FileWx("room"), "Sheet").utf8_string());
    ASSERT_GT(fs::file_size(whole), 64u * 1024);
    const wxString folder = wxString::FromUTF8(out.u8string());
    for (const RenameWay& way : kRenameWays) {
        SCOPED_TRACE(way.name);
        fs::remove_all(out);
        fs::create_directory(out);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            try {
                SaveDocumentInto(services.Table(), large, folder, "Sheet", &LinkUnsupportedThenTheProcessEnds,
                                 way.call);
            } catch (...) {
                std::_Exit(2);
            }
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        // Renamed whole, nothing of the document is written after the limit: the save ends well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ended with status " << status;
        const fs::path named = out / "Sheet.pdf";
        if (fs::exists(named)) {
            EXPECT_EQ(fs::file_size(named), fs::file_size(whole)) << "part of the PDF under its name";
        }
    }
}

namespace {

// The user's Cancel as it reaches a save: the save asks on its own thread whether to stop,
// and the answer is set by another thread. The first question waits until the other thread
// has stopped the save, so that the stop comes while the file is being written.
class StopFromAnotherThread {
public:
    bool Asked()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_asked = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_stopped; });
        return true;
    }
    // False when the save never asked: it is let go all the same.
    bool StopOnceAsked()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool asked = m_changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_asked; });
        m_stopped = true;
        m_changed.notify_all();
        return asked;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_stopped = false;
};

} // namespace

// A Cancel while the host writes the output: the save stops, no file takes the name, the
// temporary file goes, and a file that had the name stays as it was. A stop that comes after
// the last bytes are written, before the file takes its name, counts as well.
TEST_F(DocumentSaverTest, AStoppedSaveLeavesNoFileAndTheExistingOneAsItWas)
{
    fs::create_directory(dir.File("room"));
    WritePlainPdf(dir.File("large.pdf"), 2000);
    const Document large = services.Model().OpenDocument(dir.FileWx("large.pdf"));
    // The questions a whole save asks, the last one before the file takes its name.
    int questions = 0;
    SaveDocumentInto(services.Table(), large, dir.FileWx("room"), "Sheet", [&questions] {
        ++questions;
        return false;
    });
    ASSERT_GT(questions, 2);

    const std::string kept = "an earlier run's PDF";
    std::ofstream(out / "Sheet.pdf") << kept;
    const wxString folder = wxString::FromUTF8(out.u8string());
    for (const bool whileWriting : {true, false}) {
        SCOPED_TRACE(whileWriting ? "stopped while writing" : "stopped before the file takes its name");
        services.Table().Of(large).flags |= kDocumentModified;
        StopFromAnotherThread user;
        int asked = 0;
        WriteStopCheck check = [&asked, questions] { return ++asked == questions; };
        if (whileWriting)
            check = [&user] { return user.Asked(); };
        std::string text;
        std::thread host([&] {
            try {
                SaveDocumentInto(services.Table(), large, folder, "Sheet", check);
            } catch (const WriteStopped& stopped) {
                text = stopped.what();
            }
        });
        if (whileWriting) {
            EXPECT_TRUE(user.StopOnceAsked()) << "the save never asked whether to stop";
        }
        host.join();
        EXPECT_EQ(text, "The writing of \"" + (out / "Sheet.pdf").u8string() + "\" was stopped.");
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"Sheet.pdf"}); // neither Sheet_1.pdf nor the temporary
        EXPECT_EQ(Contents(out / "Sheet.pdf"), kept);
        EXPECT_NE(services.Model().DocumentFlags(large) & kDocumentModified, 0u); // still unsaved
    }
    // The stopped writes left the document whole: it saves as before.
    const wxString saved = SaveDocumentInto(services.Table(), large, folder, "Sheet");
    EXPECT_EQ(fs::u8path(saved.utf8_string()).filename(), "Sheet_1.pdf");
    const std::string check = CommandOutput("qpdf --check '" + saved.utf8_string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
}

namespace {

std::vector<int> g_numbers;

void RecordNumber(const HostNotification& notification, void*)
{
    g_numbers.push_back(notification.number);
}

class ViewerSavingTest : public DocumentSaverTest {
protected:
    ViewerSavingTest() { g_numbers.clear(); }

    HostLog log;
    HostCore core;
    HostTexts texts;
    HostView view{core, texts, log, services.Table()};
};

} // namespace

TEST_F(ViewerSavingTest, AutosaveWritesWhatThePluginShows)
{
    view.SetSaving(wxString::FromUTF8(out.u8string()), true);
    view.RegisterNotification(kNotifyDocumentDidSave, 1, core.CreateCallback(1, RecordNumber), nullptr);
    const ViewerDocument shown = view.OpenDocumentInNewWindow(document, "Imposed.pdf", nullptr);
    EXPECT_EQ(view.ViewerDocumentTitle(shown), "Imposed.pdf");
    EXPECT_EQ(view.ActiveViewerDocument(), shown);
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"Imposed.pdf"});
    EXPECT_EQ(g_numbers, std::vector<int>{kNotifyDocumentDidSave});

    // The viewer holds its own reference: the plug-in's close leaves the document shown.
    services.Model().CloseDocument(document);
    view.SaveViewerDocument(view.FindViewerDocument("Imposed.pdf"));
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Imposed.pdf", "Imposed_1.pdf"}));
}

// The plug-in names the saved file in its result box and has it shown: the viewer tells it
// which file holds what it shows, the newest save's, and none while nothing was written.
TEST_F(ViewerSavingTest, ThePluginLearnsTheFileTheShownDocumentWasSavedTo)
{
    for (const bool autosave : {true, false}) {
        SCOPED_TRACE(autosave ? "autosave" : "no autosave");
        view.SetSaving(wxString::FromUTF8(out.u8string()), autosave);
        const ViewerDocument shown = view.OpenDocumentInNewWindow(document, "Imposed.pdf", nullptr);
        if (!autosave) {
            EXPECT_TRUE(view.ViewerDocumentFile(shown).empty());
            view.SaveViewerDocument(shown);
        }
        const wxString first = view.ViewerDocumentFile(shown);
        EXPECT_TRUE(wxFileName(first).IsAbsolute()) << first;
        EXPECT_TRUE(fs::exists(fs::path(first.utf8_string()))) << first;
        EXPECT_EQ(fs::path(first.utf8_string()).parent_path(), out);
        view.SaveViewerDocument(shown);
        const wxString second = view.ViewerDocumentFile(shown);
        EXPECT_NE(second, first);
        EXPECT_TRUE(fs::exists(fs::path(second.utf8_string()))) << second;
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

namespace {

// Runs the body with the effective user "nobody", so that the folders of root are closed to
// it as to any user; false when the process cannot change its user.
template <class Body>
bool AsAnotherUser(Body body)
{
    if (::geteuid() != 0)
        return body(), true;
    constexpr uid_t kNobody = 65534;
    if (::seteuid(kNobody) != 0)
        return false;
    body();
    return ::seteuid(0) == 0;
}

} // namespace

TEST_F(ViewerSavingTest, AnOutputFolderThatCannotBeWrittenReachesThePlugin)
{
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    view.SetSaving(wxString::FromUTF8(out.u8string()), true);
    view.RegisterNotification(kNotifyDocumentDidSave, 1, core.CreateCallback(1, RecordNumber), nullptr);
    std::string text;
    const bool ran = AsAnotherUser([&] {
        try {
            view.OpenDocumentInNewWindow(document, "Imposed.pdf", nullptr);
        } catch (const HostError& error) {
            text = error.what();
        }
    });
    fs::permissions(out, fs::perms::owner_all);
    if (!ran)
        GTEST_SKIP() << "running as root without the right to act as another user: no folder is closed to it";
    // The file the user will look for, and why it is not there.
    EXPECT_NE(text.find("Cannot save \"" + (out / "Imposed.pdf").u8string() + "\": Permission denied."),
              std::string::npos)
        << text;
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(g_numbers.empty()); // no save notified
    EXPECT_TRUE(view.FindViewerDocument("Imposed.pdf")); // shown all the same, unsaved
}

namespace {

bool StopAtOnce()
{
    return true;
}

} // namespace

// The plug-in stops the save of what it shows (its generation was cancelled while the host
// wrote it): no file, no window left, no save told; the name stays free for the next run.
TEST_F(ViewerSavingTest, AStoppedSaveLeavesNeitherFileNorWindow)
{
    view.SetSaving(wxString::FromUTF8(out.u8string()), true);
    for (const int number : {kNotifyDocumentDidSave, kNotifyViewerDocumentWillClose, kNotifyViewerDocumentDidClose})
        view.RegisterNotification(number, 1, core.CreateCallback(1, RecordNumber), nullptr);
    EXPECT_FALSE(view.OpenDocumentInNewWindow(document, "Imposed.pdf", &StopAtOnce));
    EXPECT_TRUE(FilesIn(out).empty());
    EXPECT_TRUE(view.ViewerDocuments().empty());
    EXPECT_EQ(g_numbers, (std::vector<int>{kNotifyViewerDocumentWillClose, kNotifyViewerDocumentDidClose}));
    // The plug-in's own hold is all that is left.
    EXPECT_TRUE(services.Table().IsOpen(document));

    const ViewerDocument shown = view.OpenDocumentInNewWindow(document, "Imposed.pdf", nullptr);
    EXPECT_EQ(fs::path(view.ViewerDocumentFile(shown).utf8_string()).filename(), "Imposed.pdf");
}

TEST_F(ViewerSavingTest, WithoutAutosaveNothingIsWritten)
{
    view.SetSaving(wxString::FromUTF8(out.u8string()), false);
    view.OpenDocumentInNewWindow(document, "Imposed.pdf", nullptr);
    EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(ViewerSavingTest, ChangesOfShownDocumentsAreNotified)
{
    view.SetSaving(wxString::FromUTF8(out.u8string()), false);
    for (int number : {kNotifyDocumentDidChange, kNotifyPageContentsDidChange, kNotifyObjectDidChange}) {
        view.RegisterNotification(number, 1, core.CreateCallback(1, RecordNumber), nullptr);
    }
    PdfModelServices& model = services.Model();
    const Page unseen = model.AcquirePage(document, 0);
    model.NotifyPageContentsChanged(unseen); // not shown yet: the viewer does not care
    EXPECT_TRUE(g_numbers.empty());
    view.OpenDocumentInNewWindow(document, "Shown", nullptr);
    model.NotifyPageContentsChanged(unseen);
    model.SetPageBox(unseen, "TrimBox", PdfBox{1, 1, 9, 9});
    services.Cos().DictionaryPut(model.PageObject(unseen), "UserUnit", services.Cos().NewInteger(1));
    EXPECT_EQ(g_numbers, (std::vector<int>{kNotifyPageContentsDidChange, kNotifyDocumentDidChange,
                                           kNotifyObjectDidChange}));
    model.ReleasePage(unseen);
}
