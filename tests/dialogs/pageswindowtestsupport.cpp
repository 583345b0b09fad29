/*
 * Sets up and takes down what the pages list tests run on: a controller in temporary folders with
 * page group 0 and one undo step, and on top of it a shown window with a list of that group. The
 * frame given to the controller logs change notices and passes them on to the open lists. Tests
 * fill and select pages in the controller's own groups and read the results back from there.
 * Windows go first, then the controller, because the derived fixture's destructor runs before the
 * base's.
 */
#include "tests/dialogs/pageswindowtestsupport.h"

#include <cstdlib>

#include <dlfcn.h>

#include <X11/Xlib.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/settings.h"
#include "dialogs/pageslist.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/support/guiwait.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// The X window behind a top-level window, from the toolkit's own functions: the program links
// the toolkit through wx only, so they are looked up where wx has loaded them.
Window XWindowOf(wxWindow* window)
{
    using WidgetWindow = void* (*)(void*);
    using WindowId = unsigned long (*)(void*);
    // Both lookups run once, on the first call, and their results are kept for later calls, null
    // ones included.
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowId = reinterpret_cast<WindowId>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!widgetWindow || !windowId)
        return 0;
    void* gdkWindow = widgetWindow(window->GetHandle());
    return gdkWindow ? windowId(gdkWindow) : 0;
}

// Where the X server holds the window while it is shown; empty when it is not. Without a window
// manager a top-level window is a child of the root window, its place the screen's.
wxRect ServerRect(wxWindow* window)
{
    Display* display = wxGetX11Display();
    const Window id = XWindowOf(window);
    XWindowAttributes attributes;
    // The order matters: only a successful call fills the attributes, and asking for id 0 would
    // raise an X error, which by default ends the program. IsViewable also requires every ancestor
    // to be mapped.
    if (!display || !id || !XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsViewable)
        return wxRect();
    return wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

} // namespace

bool WaitUntilSized(wxTopLevelWindow* window)
{
    // Idle first at each look: the configure that came back has been laid out.
    return WaitUntil(
        [window] {
            Settle();
            // A window that is not shown gives an empty rectangle, which cannot match a window of
            // real size, so the condition stays false.
            return ServerRect(window) == window->GetScreenRect();
        },
        "the window to reach its place and size on the screen");
}

void PagesRefreshFrame::ShowChange(int changes)
{
    if (changes == 0)
        return;
    // The job's first step is left out: with two steps pushed after it GetUndoCount() is 3 and the
    // entry is "refresh 2". The pointer is set after the controller's constructor returns, so a
    // notice during construction logs -1.
    log.push_back("refresh " + std::to_string(controller ? controller->GetUndoCount() - 1 : -1));
    for (int groupId = 0; groupId < PageSources::kMaxGroups; ++groupId) {
        if (wxPagesList* list = wxPagesList::FindList(groupId))
            list->RefreshAll();
    }
}

PagesWindowTest::PagesWindowTest()
{
    // Done before the controller is built, so that it starts on the fixture's own settings folder,
    // with no answers left from an earlier test.
    SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_settingsDir.Path().string())));
    RememberedAnswers::Clear();
    const wxString program = wxString::FromUTF8(m_programDir.Path().string());
    // The controller reads the language of its program folder: the installed English file.
    wxCopyFile(TROVANE_SOURCE_DIR "/resources/TrovaneEN.lng", LanguageFilePath("EN", program));
    m_controller = std::make_unique<wxImpoController>(program, nullptr, &frame);
    frame.controller = m_controller.get();
    m_controller->BuildAcceleratorTables();
    Sources().CreateGroup(0);
    // The job's first step, as the program records it at start: later steps can be undone.
    m_controller->PushUndo("start", false);
}

PagesWindowTest::~PagesWindowTest()
{
    Settle();
    m_controller.reset();
    RememberedAnswers::Clear();
}

PagesListTest::PagesListTest()
{
    m_window = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(0, 0), wxSize(300, 400));
    m_list = new wxPagesList(m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize, &Controller(), 0, &link);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    m_window->SetSizer(sizer);
    m_list->SetThumbSize(3);
    m_window->Show();
    WaitUntilSized(m_window);
}

PagesListTest::~PagesListTest()
{
    // These are plain pointers, unlike m_window, which turns null when its frame is destroyed: a
    // test must leave the frames from OpenList() to this loop. Destroy() may put the deletion off
    // until idle time, which Settle() below provides while the controller still exists.
    for (wxFrame* other : m_otherWindows)
        other->Destroy();
    // A test may have closed the window itself.
    if (m_window)
        m_window->Destroy();
    Settle();
}

PageSources& PagesWindowTest::Sources()
{
    return m_controller->GetPageSources();
}

PageGroup& PagesWindowTest::Group(int groupId)
{
    return Sources().GetGroup(groupId);
}

int PagesWindowTest::UsageKey()
{
    return m_controller->GetCurrentImpo()->GetUsageKey();
}

void PagesWindowTest::AddPages(int count, int groupId, const wxString& file)
{
    PageGroup& group = Group(groupId);
    for (int i = 0; i < count; ++i) {
        // Numbering goes on from what the group holds: after two pages of a.pdf, one page added
        // from b.pdf is numbered 3, not 1.
        SourcePage page = SourcePage::SourcePageForFile("/src/" + file + ".pdf", group.GetCount() + 1);
        page.SetTrimBox(DRect(0, 297, 210, 297));
        page.Include(UsageKey());
        group.InsertPage(page, -1);
    }
    group.RebuildOrder(UsageKey());
}

std::vector<int> PagesWindowTest::Order(int groupId)
{
    std::vector<int> order;
    const PageGroup& group = Group(groupId);
    for (int i = 0; i < group.GetCount(); ++i)
        order.push_back(group.GetPageNumberAt(i));
    return order;
}

std::vector<int> PagesWindowTest::Selected(int groupId)
{
    // Positions from 0, not the page numbers Order() gives: with pages 1, 2, 3 in order and the
    // last one selected, this is {2}.
    std::vector<int> selected;
    const PageGroup& group = Group(groupId);
    for (int i = 0; i < group.GetCount(); ++i) {
        if (group.IsSelected(i))
            selected.push_back(i);
    }
    return selected;
}

void PagesWindowTest::SelectPages(const std::vector<int>& pages, int marked, int groupId)
{
    PageGroup& group = Group(groupId);
    // Clears the old selection first, since the loop below only adds to it.
    group.Select(-1, false, true, false);
    for (const int page : pages)
        group.Select(page, true, false, false);
    group.ClearMarks();
    if (marked >= 0)
        group.MarkOnly(marked);
}

wxPagesList* PagesListTest::OpenList(int groupId, RecordingFrameLink& otherLink, wxPoint where)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "other pages", where, wxSize(300, 300));
    auto* list = new wxPagesList(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, &Controller(), groupId,
                                 &otherLink);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    window->SetSizer(sizer);
    list->SetThumbSize(3);
    window->Show();
    m_otherWindows.push_back(window);
    Settle();
    return list;
}

void PagesListTest::SetListClientSize(int width, int height)
{
    m_window->SetClientSize(width, height);
    m_window->Layout();
    WaitUntilSized(m_window);
    // A scroll bar, shown when the pages do not fit, takes its room beside the client area.
    const wxSize bar = m_list->GetSize() - m_list->GetClientSize();
    // The bar has taken its room from the list, so the frame grows by it: for 200 x 300 with a bar
    // 15 wide it is set to 215 x 300.
    if (bar != wxSize(0, 0)) {
        m_window->SetClientSize(width + bar.x, height + bar.y);
        m_window->Layout();
        WaitUntilSized(m_window);
    }
    // A failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_EQ(m_list->GetClientSize(), wxSize(width, height));
}

int PagesWindowTest::Steps()
{
    return m_controller->GetUndoCount() - 1;
}

wxString PagesWindowTest::LastUndoName()
{
    wxString name;
    m_controller->GetUndoName(name);
    return name;
}

wxImage PagesListTest::Shoot(const char* name)
{
    m_list->Refresh();
    m_list->Update();
    Settle();
    const wxImage image = ShootScreenArea(wxRect(m_list->ClientToScreen(wxPoint(0, 0)), m_list->GetClientSize()));
    KeepScreenshot(image, name);
    return image;
}

void KeepScreenshot(const wxImage& image, const char* name)
{
    EXPECT_TRUE(KeepShot(image, name));
}

bool NearColour(const wxColour& a, const wxColour& b, int tolerance)
{
    // The channels are compared one by one and alpha is left out: at tolerance 2, reds of 100 and
    // 102 are near, 100 and 103 are not.
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

wxColour PixelAt(const wxImage& image, wxPoint at)
{
    return PixelAt(image, at.x, at.y);
}
