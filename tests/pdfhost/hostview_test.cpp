/*
 * Checks the host's view: document notifications, the idle procedure, menu clicks and the account
 * of what an extension still has registered. The tests register callbacks on a HostView and then
 * open documents, tick or click; the callbacks leave their traces in g_seen, which the tests
 * compare. The fixture's constructor clears g_seen and points it at its own view, so that nothing
 * carries over between tests.
 */
#include "platform/pdfhost/hostview.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/pdfhost/samplepdf/samplepdf.h"
#include "tests/support/tempdir.h"

namespace {

// What the procedures below saw, and what they should do to the view.
struct Seen {
    std::vector<std::string> lines;
    HostView* view = nullptr;
    NotificationCenter::Registration withdraw; // unregistered by the first notification
    int idleCalls = 0;
};
// The callbacks are plain functions registered with null client data, so this global is their way
// to the view and to the test.
Seen g_seen;

void RecordNotification(const HostNotification& notification, void*)
{
    std::string line = std::to_string(notification.number);
    // Some notifications come without a document and are recorded by their number alone, such as 1
    // and 8.
    if (notification.viewerDocument) {
        line += " " + g_seen.view->ViewerDocumentTitle(notification.viewerDocument).utf8_string();
    }
    g_seen.lines.push_back(line);
}

void WithdrawOther(const HostNotification& notification, void*)
{
    RecordNotification(notification, nullptr);
    // A reference into g_seen, so the entry may be cleared only after the call that uses it. Once
    // cleared, a further notification withdraws nothing.
    const auto& w = g_seen.withdraw;
    if (w.callback) {
        g_seen.view->UnregisterNotification(w.number, w.extension, w.callback, w.clientData);
        g_seen.withdraw = {};
    }
}

void CountIdle(void*) { ++g_seen.idleCalls; }
bool Disabled(void*) { return false; }
void Throws(void*) { throw HostError(3, "the procedure failed"); }

class HostViewTest : public ::testing::Test {
protected:
    HostViewTest() : view(core, texts, log, table)
    {
        g_seen = Seen();
        g_seen.view = &view;
    }

    wxString MakeFile(const std::string& name)
    {
        std::ofstream(dir.File(name), std::ios::binary) << MakeSamplePdf(1);
        return dir.FileWx(name);
    }

    void RegisterAll(NotificationProc proc)
    {
        for (int number : {1, 2, 7, 8, 33}) {
            view.RegisterNotification(number, 1, core.CreateCallback(1, proc), nullptr);
        }
    }

    TempDir dir;
    HostLog log;
    HostCore core;
    HostTexts texts;
    DocumentTable table;
    // Declared last because it is built from the members above; it is therefore also destroyed
    // before them.
    HostView view;
};

} // namespace

TEST_F(HostViewTest, OpeningAndClosingNotifyInOrder)
{
    RegisterAll(RecordNotification);
    const wxString path = MakeFile("one.pdf");
    view.OpenDocument(path);
    view.OpenDocument(path); // already open: activates, notifies nothing
    view.CloseDocument(path);
    EXPECT_EQ(g_seen.lines, (std::vector<std::string>{"1", "2 one.pdf", "7 one.pdf", "8"}));
    // The document is no longer open, so a second close is an error and not a silent success.
    EXPECT_THROW(view.CloseDocument(path), HostError);
}

TEST_F(HostViewTest, HandlerMayWithdrawALaterRegistration)
{
    const HostCallback first = core.CreateCallback(1, NotificationProc(WithdrawOther));
    const HostCallback second = core.CreateCallback(1, NotificationProc(RecordNotification));
    view.RegisterNotification(2, 1, first, nullptr);
    view.RegisterNotification(2, 1, second, nullptr);
    // Names the second registration, which the first handler removes while notification 2 is still
    // being delivered.
    g_seen.withdraw = {2, 1, second, nullptr};
    view.OpenDocument(MakeFile("one.pdf"));
    // One line, from the first handler. The second must not be called any more, although it was
    // registered when the delivery began.
    EXPECT_EQ(g_seen.lines, (std::vector<std::string>{"2 one.pdf"}));
}

TEST_F(HostViewTest, IdleProcedureRunsOnItsTicks)
{
    const HostCallback idle = core.CreateCallback(1, ClientProc(CountIdle));
    view.RegisterIdleProc(idle, nullptr, 5);
    for (int i = 0; i < 12; ++i) {
        view.Tick();
    }
    // Twelve ticks with a period of 5 hold two full periods, and the two ticks left over do not
    // make a third call.
    EXPECT_EQ(g_seen.idleCalls, 2);
    view.UnregisterIdleProc(idle, nullptr);
    EXPECT_FALSE(view.IsIdleRegistered());
}

TEST_F(HostViewTest, ClickHonoursComputeEnabledAndSurvivesErrors)
{
    const Menu menu = view.AcquireMenu(view.GetMenuBar(), "Extensions");
    const MenuItem disabled = view.NewMenuItem("Off", "off", 1);
    // CountIdle serves as the item's action here, so a counter still at 0 shows that the click did
    // not run it.
    view.SetMenuItemExecuteProc(disabled, core.CreateCallback(1, ClientProc(CountIdle)), nullptr);
    view.SetMenuItemComputeEnabledProc(disabled, core.CreateCallback(1, ClientTestProc(Disabled)), nullptr);
    const MenuItem failing = view.NewMenuItem("Fails", "fails", 1);
    view.SetMenuItemExecuteProc(failing, core.CreateCallback(1, ClientProc(Throws)), nullptr);
    view.AddMenuItem(menu, disabled, kMenuAppend);
    view.AddMenuItem(menu, failing, kMenuAppend);
    // The items stay in the menu and can be clicked after this handle is released.
    view.ReleaseMenu(menu);
    EXPECT_FALSE(view.ClickMenuItem(disabled));
    EXPECT_EQ(g_seen.idleCalls, 0);
    // The procedure's HostError must not leave ClickMenuItem; the click just answers false.
    EXPECT_FALSE(view.ClickMenuItem(failing));
    EXPECT_FALSE(view.ClickLaunchItem(2)); // no item of that extension
}

TEST_F(HostViewTest, ReportsWhatIsStillRegistered)
{
    EXPECT_TRUE(view.RegisteredBy(1).empty());
    view.RegisterIdleProc(core.CreateCallback(1, ClientProc(CountIdle)), nullptr, 5);
    RegisterAll(RecordNotification);
    // The handle is dropped without ReleaseMenu on purpose, to be reported as still held.
    view.AcquireMenu(view.GetMenuBar(), "Extensions");
    // One idle procedure, five notifications and the unreleased menu.
    EXPECT_EQ(view.RegisteredBy(1).size(), 7u);
}
