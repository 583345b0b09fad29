#include "platform/pdfhost/documentsaver.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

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

} // namespace

TEST_F(DocumentSaverTest, SavedFileHasTheModeOfANewFileUnderTheUmask)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}, Case{0, 0666}}) {
        const ScopedUmask mask(c.umask);
        for (HardLinkCall link : {HardLinkCall(&::link), HardLinkCall(&LinkUnsupported)}) {
            const wxString saved =
                SaveDocumentInto(services.Table(), document, wxString::FromUTF8(out.u8string()), "Sheet", link);
            EXPECT_EQ(ModeOf(saved), c.mode) << std::oct << "umask " << c.umask;
        }
    }
}

TEST_F(DocumentSaverTest, WithoutHardLinksAnExclusiveCreateStillNeverOverwrites)
{
    std::ofstream(out / "Sheet.pdf") << "keep me";
    const wxString folder = wxString::FromUTF8(out.u8string());
    const wxString first = SaveDocumentInto(services.Table(), document, folder, "Sheet.pdf", &LinkUnsupported);
    const wxString second = SaveDocumentInto(services.Table(), document, folder, "Sheet.pdf", &LinkUnsupported);
    EXPECT_EQ(fs::u8path(first.utf8_string()).filename(), "Sheet_1.pdf");
    EXPECT_EQ(fs::u8path(second.utf8_string()).filename(), "Sheet_2.pdf");
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Sheet.pdf", "Sheet_1.pdf", "Sheet_2.pdf"})); // no leftovers
    EXPECT_EQ(Contents(out / "Sheet.pdf"), "keep me");

    // The copy is the document as written, byte for byte.
    EXPECT_FALSE(g_lastWritten.empty());
    EXPECT_EQ(Contents(fs::u8path(second.utf8_string())), g_lastWritten);
    const std::string check = CommandOutput("qpdf --check '" + first.utf8_string() + "'");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_EQ(services.Model().DocumentFlags(document) & kDocumentModified, 0u);
}

TEST_F(DocumentSaverTest, AFailingLinkIsAHostErrorAndLeavesNothing)
{
    EXPECT_THROW(SaveDocumentInto(services.Table(), document, wxString::FromUTF8(out.u8string()), "Sheet",
                                  &LinkFailsOtherwise),
                 HostError);
    EXPECT_TRUE(FilesIn(out).empty());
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
    const ViewerDocument shown = view.OpenDocumentInNewWindow(document, "Imposed.pdf");
    EXPECT_EQ(view.ViewerDocumentTitle(shown), "Imposed.pdf");
    EXPECT_EQ(view.ActiveViewerDocument(), shown);
    EXPECT_EQ(FilesIn(out), std::vector<std::string>{"Imposed.pdf"});
    EXPECT_EQ(g_numbers, std::vector<int>{kNotifyDocumentDidSave});

    // The viewer holds its own reference: the plug-in's close leaves the document shown.
    services.Model().CloseDocument(document);
    view.SaveViewerDocument(view.FindViewerDocument("Imposed.pdf"));
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Imposed.pdf", "Imposed_1.pdf"}));
}

TEST_F(ViewerSavingTest, WithoutAutosaveNothingIsWritten)
{
    view.SetSaving(wxString::FromUTF8(out.u8string()), false);
    view.OpenDocumentInNewWindow(document, "Imposed.pdf");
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
    view.OpenDocumentInNewWindow(document, "Shown");
    model.NotifyPageContentsChanged(unseen);
    model.SetPageBox(unseen, "TrimBox", PdfBox{1, 1, 9, 9});
    services.Cos().DictionaryPut(model.PageObject(unseen), "UserUnit", services.Cos().NewInteger(1));
    EXPECT_EQ(g_numbers, (std::vector<int>{kNotifyPageContentsDidChange, kNotifyDocumentDidChange,
                                           kNotifyObjectDidChange}));
    model.ReleasePage(unseen);
}
