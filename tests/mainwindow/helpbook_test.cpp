// The help book as it is installed: it loads, its contents, index and pages agree, and F1 shows
// its first page.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "foundation/langtext.h"
#include "mainwindow/helpcontroller.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plocha.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/damagedfiles.h"
#include "tests/support/fileopens.h"
#include "tests/support/gtkcomplaints.h"
#include "tests/support/guiwait.h"
#include "tests/support/installcomponent.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowshot.h"

namespace {

namespace fs = std::filesystem;

// The page part of a book link, without its anchor.
std::string PageOf(const wxString& link)
{
    return link.BeforeFirst('#').ToStdString();
}

class HelpBookTest : public MainFrameFixture {
protected:
    void TearDown() override
    {
        CancelModalActions();
        if (m_frame && Frame().GetHelpController())
            Frame().GetHelpController()->Quit();
        MainFrameFixture::TearDown();
    }

    // The program folder gets the book as `cmake --install` lays it out.
    void InstallBook()
    {
        ASSERT_TRUE(InstallComponent("help", m_install.Path()));
        fs::copy_file(m_install.File("program/TrovaneEN.htb"), m_dir.File("program/TrovaneEN.htb"),
                      fs::copy_options::overwrite_existing);
    }

    wxString BookUrl() { return wxFileSystem::FileNameToURL(wxFileName(Frame().GetHelpBook())) + "#zip:"; }

    // A file of the book as text; empty when the book has no such file.
    std::string ReadBookFile(const std::string& name)
    {
        wxFileSystem files;
        std::unique_ptr<wxFSFile> file(files.OpenFile(BookUrl() + name));
        if (!file || !file->GetStream())
            return std::string();
        wxString text;
        wxStringOutputStream out(&text);
        file->GetStream()->Read(out);
        return text.ToStdString();
    }

    std::set<std::string> BookPages()
    {
        std::set<std::string> pages;
        wxFileSystem files;
        for (wxString found = files.FindFirst(BookUrl() + "*.html", wxFILE); !found.empty(); found = files.FindNext())
            pages.insert(found.AfterLast(':').ToStdString());
        return pages;
    }

    // True when the page exists and, for a link with an anchor, holds that anchor.
    bool Reaches(const wxString& link, const std::set<std::string>& pages)
    {
        const std::string page = PageOf(link);
        if (!pages.count(page))
            return false;
        const wxString anchor = link.AfterFirst('#');
        return anchor.empty() || ReadBookFile(page).find("name=\"" + anchor.ToStdString() + "\"") != std::string::npos;
    }

    // F1 on the canvas, as the user opens the help; the help's window once it shows its first
    // page, or none.
    wxFrame* OpenHelpWithF1()
    {
        Frame().Raise();
        wxWindow* canvas = Frame().GetCanvas();
        wxUIActionSimulator keys;
        // Without a window manager the keys go to the window under the pointer.
        keys.MouseMove(canvas->GetScreenPosition() + wxPoint(50, 50));
        canvas->SetFocus();
        WaitForFocus(canvas, "the canvas");
        keys.Char(WXK_F1);
        wxHtmlHelpController& help = *Frame().GetHelpController();
        const auto shown = [&help] {
            return help.GetFrame() && help.GetFrame()->IsShown() && help.GetHelpWindow() &&
                   help.GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("index.html");
        };
        return YieldUntil(shown) ? help.GetFrame() : nullptr;
    }

    // The text of the box that the Help command shows in place of the help, which stays shut.
    wxString MessageOfHelp()
    {
        wxString message;
        WhenModal([&message](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren()) {
                if (auto* text = dynamic_cast<wxStaticText*>(child); text && message.empty())
                    message = text->GetLabel();
            }
            dialog.EndModal(wxID_OK);
        });
        wxCommandEvent command(wxEVT_MENU, 5009);
        command.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(command);
        Settle();
        EXPECT_FALSE(Frame().GetHelpController()->GetFrame());
        return message;
    }

    TempDir m_install;
};

TEST_F(HelpBookTest, InstalledBookLoadsWithItsPagesContentsAndIndex)
{
    InstallBook();
    Start();
    ASSERT_EQ(Frame().GetHelpBook(), m_dir.FileWx("program") + "/TrovaneEN.htb");
    const wxHtmlHelpData& data = *Frame().GetHelpController()->GetHelpData();
    ASSERT_EQ(data.GetBookRecArray().size(), 1u);
    EXPECT_EQ(data.GetBookRecArray()[0].GetStart(), "index.html");

    const std::set<std::string> pages = BookPages();
    ASSERT_FALSE(pages.empty());

    // Every page of the book is in the contents and in the project's list of files.
    std::set<std::string> contents;
    for (size_t i = 0; i < data.GetContentsArray().GetCount(); ++i) {
        const wxHtmlHelpDataItem& item = data.GetContentsArray()[i];
        EXPECT_TRUE(Reaches(item.page, pages)) << item.page;
        contents.insert(PageOf(item.page));
    }
    EXPECT_EQ(contents, pages);
    const std::string project = ReadBookFile("trovane.hhp");
    const std::string listed = project.substr(project.find("[FILES]") + 7);
    std::set<std::string> files;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            files.insert(line);
    }
    EXPECT_EQ(files, pages);

    // Every index entry leads to a page, and the index names what a user looks up.
    std::map<std::string, std::string> index;
    for (size_t i = 0; i < data.GetIndexArray().GetCount(); ++i) {
        const wxHtmlHelpDataItem& item = data.GetIndexArray()[i];
        EXPECT_TRUE(Reaches(item.page, pages)) << item.name << " -> " << item.page;
        index[item.name.ToStdString()] = PageOf(item.page);
    }
    const std::pair<const char*, const char*> looked[] = {
        {"Main window", "window.html"},         {"Navigation bar", "window.html"},
        {"Mouse", "canvas.html"},               {"Keyboard", "canvas.html"},
        {"Layout palette", "layout.html"},      {"Quick layouts", "layout.html"},
        {"Sheet size", "sheetsize.html"},       {"Marks", "marks.html"},
        {"Repetition", "palettes.html"},        {"Scaling", "palettes.html"},
        {"Paper thickness", "palettes.html"},   {"Groups", "palettes.html"},
        {"Impositions", "palettes.html"},       {"Automatic filling", "palettes.html"},
        {"Job check", "palettes.html"},         {"Page windows", "pages.html"},
        {"Generate", "generate.html"},          {"Output modes", "generate.html"},
        {"Job files", "files.html"},            {"Templates", "files.html"},
        {"Preferences", "preferences.html"},
    };
    for (const auto& [name, page] : looked)
        EXPECT_EQ(index[name], page) << name;

    // Each page has a title and a heading, and its links lead to pages of the book.
    static const std::regex kLink("href=\"([^\"]*)\"");
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const std::string text = ReadBookFile(page);
        EXPECT_NE(text.find("<title>"), std::string::npos);
        EXPECT_NE(text.find("<h1>"), std::string::npos);
        for (std::sregex_iterator it(text.begin(), text.end(), kLink), end; it != end; ++it)
            EXPECT_TRUE(Reaches((*it)[1].str(), pages)) << (*it)[1].str();
    }
}

TEST_F(HelpBookTest, F1ShowsTheContentsPage)
{
    Start();
    Frame().Raise();
    wxWindow* canvas = Frame().GetCanvas();
    wxUIActionSimulator keys;
    // Without a window manager the keys go to the window under the pointer.
    keys.MouseMove(canvas->GetScreenPosition() + wxPoint(50, 50));
    canvas->SetFocus();
    WaitForFocus(canvas, "the canvas");
    keys.Char(WXK_F1);
    wxHtmlHelpController& help = *Frame().GetHelpController();
    const auto shown = [&help] {
        return help.GetFrame() && help.GetFrame()->IsShown() && help.GetHelpWindow() &&
               help.GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("index.html");
    };
    ASSERT_TRUE(YieldUntil(shown));
    wxHtmlWindow& page = *help.GetHelpWindow()->GetHtmlWindow();
    EXPECT_EQ(page.GetOpenedPageTitle(), "Trovane Duzudid");
    EXPECT_NE(page.ToText().Find("imposes PDF documents"), wxNOT_FOUND);
    EXPECT_FALSE(help.GetHelpData()->GetContentsArray().empty());

    wxFrame& window = *help.GetFrame();
    YieldUntil([&window] { return window.GetScreenRect().GetWidth() > 0; });
    // The picture is taken from the screen where the window stands.
    WaitUntilPlaced(&window);
    const wxImage shot = ShootScreenArea(window.GetScreenRect());
    EXPECT_TRUE(KeepShot(shot, "helpwindow"));
}

// Most starts never open the help: the book is read at the first call for it.
TEST_F(HelpBookTest, TheStartDoesNotReadTheBook)
{
    InstallBook();
    FileOpens opens(m_dir.File("program"), "TrovaneEN.htb");
    ASSERT_TRUE(opens.IsWatching());
    Start();
    EXPECT_EQ(opens.Count(), 0);
    EXPECT_FALSE(Frame().GetHelpBook().empty());
    EXPECT_GT(opens.Count(), 0);
}

class DamagedHelpBookTest : public HelpBookTest, public testing::WithParamInterface<Damage> {};

// A book that is there but cannot be read is named as such, not as missing.
TEST_P(DamagedHelpBookTest, HelpSaysTheBookCannotBeRead)
{
    InstallBook();
    const fs::path book = m_dir.File("program/TrovaneEN.htb");
    WriteFileBytes(book, Damaged(ReadFileBytes(book), GetParam()));
    Start();
    EXPECT_TRUE(Frame().GetHelpBook().empty());
    wxString expected = LangText("MSG/HELPUNREADABLE");
    expected.Replace("%s", wxString::FromUTF8(book.string()));
    EXPECT_EQ(MessageOfHelp(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedHelpBookTest,
                         testing::Values(Damage::kEmpty, Damage::kRandomBytes, Damage::kCutInHalf),
                         [](const testing::TestParamInfo<Damage>& info) { return DamageName(info.param); });

struct NotABookCase {
    const char* name;
    bool pipe;
    const char* cause;
};

class NotABookTest : public HelpBookTest, public testing::WithParamInterface<NotABookCase> {};

// A folder or a pipe in the book's place was told as "not installed", without its path: the
// box names it and says what it is.
TEST_P(NotABookTest, HelpNamesThePathAndWhatItIs)
{
    const fs::path book = m_dir.File("program/TrovaneEN.htb");
    std::error_code ignored;
    fs::remove(book, ignored);
    if (GetParam().pipe)
        ASSERT_EQ(::mkfifo(book.c_str(), 0644), 0);
    else
        fs::create_directory(book);
    Start();
    EXPECT_TRUE(Frame().GetHelpBook().empty());
    wxString expected = LangText("MSG/HELPUNREADABLE");
    expected.Replace("%s", wxString::FromUTF8(book.string()));
    EXPECT_EQ(MessageOfHelp(), expected + "\n" + LangText(GetParam().cause));
    fs::remove(book, ignored);
}

INSTANTIATE_TEST_SUITE_P(Table, NotABookTest,
                         testing::Values(NotABookCase{"Folder", false, "MSG/ISFOLDER"},
                                         NotABookCase{"Pipe", true, "MSG/NOTAFILE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a book, help says that none is installed.
TEST_F(HelpBookTest, WithoutABookHelpSaysItIsNotInstalled)
{
    std::error_code ignored;
    fs::remove(m_dir.File("program/TrovaneEN.htb"), ignored);
    Start();
    EXPECT_EQ(MessageOfHelp(), LangText("MSG/NOHELP"));
}

// Without a window manager the toolkit's help window opened at the screen's corner, over the
// main window's menu bar: it opens over the canvas now, wholly on the display.
TEST_F(HelpBookTest, HelpOpensOverTheCanvasWithinTheDisplay)
{
    Start();
    wxFrame* window = OpenHelpWithF1();
    ASSERT_NE(window, nullptr);
    WaitUntilPlaced(window);
    const wxRect placed = window->GetScreenRect();
    const wxRect canvas = Frame().GetCanvas()->GetScreenRect();
    EXPECT_GE(placed.GetTop(), canvas.GetTop()) << "the help covers the menu bar";
    EXPECT_TRUE(placed.Intersects(canvas));
    const wxRect display = wxDisplay(wxDisplay::GetFromWindow(&Frame())).GetClientArea();
    EXPECT_TRUE(display.Contains(placed)) << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
}

// The place of the help over areas at the display's edges: never above the area's top while
// the display leaves room below it, always wholly on the display.
TEST(HelpControllerPlace, StaysBelowTheAreaTopAndOnTheDisplay)
{
    const wxRect display = wxDisplay(0u).GetClientArea();
    const struct {
        const char* name;
        wxRect area;
        wxSize size;
    } cases[] = {
        {"room enough", wxRect(display.x + 100, display.y + 100, 600, 500), wxSize(400, 300)},
        {"too wide at the right edge", wxRect(display.GetRight() - 200, display.y + 100, 200, 300), wxSize(500, 300)},
        {"too tall for the room below", wxRect(display.x, display.y + 200, 400, 300), wxSize(300, display.height)},
        {"larger than the display", wxRect(display.x, display.y + 50, 300, 300),
         wxSize(display.width + 100, display.height + 100)},
    };
    for (const auto& c : cases) {
        const wxRect placed = HelpController::PlaceOver(c.area, c.size);
        EXPECT_TRUE(display.Contains(placed)) << c.name;
        if (display.GetBottom() - c.area.GetTop() + 1 >= 300) {
            EXPECT_GE(placed.GetTop(), c.area.GetTop()) << c.name;
        }
        EXPECT_TRUE(placed.Intersects(c.area)) << c.name;
    }
}

// The keys that close a window close the help window; the main window stays.
struct HelpCloseKey {
    const char* name;
    int key;
    int modifiers;
};

void PrintTo(const HelpCloseKey& key, std::ostream* out)
{
    *out << key.name;
}

class HelpCloseKeyTest : public HelpBookTest, public testing::WithParamInterface<HelpCloseKey> {};

TEST_P(HelpCloseKeyTest, KeyClosesTheHelpWindow)
{
    Start();
    wxFrame* window = OpenHelpWithF1();
    ASSERT_NE(window, nullptr);
    WaitUntilPlaced(window);
    wxUIActionSimulator keys;
    // The page has the keyboard once the pointer rests on the window, with no click: shown, the
    // window gave it to its bookmarks list, which passes no key on to the window.
    keys.MouseMove(window->GetScreenRect().GetPosition() + window->GetClientSize() / 2);
    ASSERT_TRUE(WaitForFocus(Frame().GetHelpController()->GetHelpWindow()->GetHtmlWindow(), "the help page"));
    keys.Char(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(YieldUntil([this] { return Frame().GetHelpController()->GetFrame() == nullptr; }))
        << GetParam().name;
    EXPECT_TRUE(Frame().IsShown());
}

// The same keys with the keyboard in the bookmarks list, which the toolkit's own key handling
// keeps to itself.
TEST_P(HelpCloseKeyTest, KeyClosesTheHelpWindowFromItsBookmarks)
{
    Start();
    wxFrame* window = OpenHelpWithF1();
    ASSERT_NE(window, nullptr);
    WaitUntilPlaced(window);
    wxWindow* bookmarks = window->FindWindow(wxID_HTML_BOOKMARKSLIST);
    ASSERT_NE(bookmarks, nullptr);
    wxUIActionSimulator keys;
    keys.MouseMove(window->GetScreenRect().GetPosition() + window->GetClientSize() / 2);
    Settle();
    bookmarks->SetFocus();
    ASSERT_TRUE(WaitForFocus(bookmarks, "the bookmarks list"));
    keys.Char(GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(YieldUntil([this] { return Frame().GetHelpController()->GetFrame() == nullptr; }))
        << GetParam().name;
    EXPECT_TRUE(Frame().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpCloseKeyTest, testing::Values(
    HelpCloseKey{"Escape", WXK_ESCAPE, wxMOD_NONE}, HelpCloseKey{"Ctrl+W", 'W', wxMOD_CONTROL},
    HelpCloseKey{"Alt+F4", WXK_F4, wxMOD_ALT}));

// Opening the help printed two "gtk_box_gadget_distribute: assertion 'size >= 0'" criticals
// and a toggle button's "Negative content height" on the terminal.
TEST_F(HelpBookTest, OpeningTheHelpLeavesTheTerminalClean)
{
    Start();
    GtkComplaints complaints;
    wxFrame* window = OpenHelpWithF1();
    ASSERT_NE(window, nullptr);
    WaitUntilPlaced(window);
    Settle();
    const std::vector<std::string> lines = complaints.Lines();
    EXPECT_TRUE(lines.empty()) << JoinedLines(lines);
}

} // namespace
