// The host program run as a process with the recording test plug-in.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/pdfhost/samplepdf/samplepdf.h"
#include "tests/support/tempdir.h"
#include "tests/support/testtimescale.h"

namespace {

// Runs the pdfhost program as a separate process with a test plug-in and checks its exit status,
// its log and the record of the plug-in's calls. A test puts PDFs and a script in the fixture's
// temporary folder, calls RunHost, and then compares the record and log members that RunHost has
// filled. A file that cannot be opened reads as no lines, so a missing record equals an empty one.
// The signal test uses fork and exec instead, because it needs the process id, and the help test
// calls the shell directly because it needs the two output streams apart.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Matches a part of a line, so a check need not know what else the log writes around the text. An
// empty list answers false.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class HostProgramTest : public ::testing::Test {
protected:
    // The stream is a temporary: the file is flushed and closed at the end of the statement,
    // before a host is started to read it.
    void MakePdf(const std::string& name) { std::ofstream(dir.File(name), std::ios::binary) << MakeSamplePdf(1); }
    void WriteScript(const std::string& text) { std::ofstream(dir.File("script.txt")) << text; }

    // Runs pdfhost in the temporary folder; answers its exit status.
    int RunHost(const std::string& environment, const std::string& arguments)
    {
        // The cd lets the tests use bare file names for the PDFs, script, record and log.
        // Environment and arguments are put in unquoted, so the shell splits them and one string
        // can hold several settings, as in "DISPLAY= WAYLAND_DISPLAY=". A host that hangs is ended
        // by timeout, whose status 124 matches no expected status.
        const std::string command = "cd '" + dir.Path().string() + "' && env TESTPLUGIN_RECORD=record.txt " +
                                    environment + " timeout " + std::to_string(ScaledTime(std::chrono::seconds(60)).count() / 1000.0) + " '" PDFHOST_PROGRAM "' --plugin '" TEST_PLUGIN
                                    "' --log log.txt --tick-ms 1 " + arguments + " > output.txt 2>&1";
        const int status = std::system(command.c_str());
        // Read after the process has ended, so both files are complete; each run replaces the
        // lines of the run before.
        record = ReadLines(dir.File("record.txt"));
        log = ReadLines(dir.File("log.txt"));
        // A command that could not be run, or a shell ended by a signal, gives -1, which no test
        // expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir dir;
    std::vector<std::string> record;
    std::vector<std::string> log;
};

} // namespace

TEST_F(HostProgramTest, LaunchesTheLastOpenedDocumentAndQuitUnloadsInOrder)
{
    MakePdf("a.pdf");
    MakePdf("b.pdf");
    // The wait keeps the script's launch back until both documents are open.
    WriteScript("wait-documents 2\nlaunch\nquit\n");
    ASSERT_EQ(RunHost("", "--open a.pdf --open b.pdf --launch --script script.txt"), 0);
    // Both --launch and the script ask for a launch, yet the record has one launch, with the
    // document opened last, and then "front": the second request does not launch again.
    EXPECT_EQ(record, (std::vector<std::string>{"handshake", "init", "launch b.pdf", "front", "unload"}));
    const std::vector<std::string> unload = {
        "unload: begin", "unregister idle procedure", "unregister notification 7",
        "unregister notification 2", "unregister notification 8", "unregister notification 33",
        "unregister notification 1", "unload: end",
    };
    const auto begin = std::find(log.begin(), log.end(), "unload: begin");
    ASSERT_NE(begin, log.end());
    // Compared up to the end of the log, so a line written after "unload: end" fails the test as
    // well as a wrong order.
    EXPECT_EQ(std::vector<std::string>(begin, log.end()), unload);
    EXPECT_FALSE(Contains(log, "error:"));
}

TEST_F(HostProgramTest, ClosingThePlugInWindowEndsTheHost)
{
    // There is no script and so no quit: the window closing after the third idle call is what ends
    // the host.
    ASSERT_EQ(RunHost("TESTPLUGIN_CLOSE_AFTER=3", "--launch"), 0);
    EXPECT_EQ(record, (std::vector<std::string>{"handshake", "init", "launch", "idle 1", "idle 2", "idle 3",
                                                "closed", "unload"}));
    EXPECT_TRUE(Contains(log, "the plug-in's main window has closed"));
    EXPECT_FALSE(Contains(log, "still registered"));
}

TEST_F(HostProgramTest, ScriptOpensActivatesAndClosesWithNotifications)
{
    MakePdf("a.pdf");
    MakePdf("b.pdf");
    // Closing missing.pdf is an error in the log only. The script goes on to its quit and the
    // status stays 0.
    WriteScript("launch\nopen a.pdf\nopen b.pdf\nactivate a.pdf\nclose b.pdf\nclose missing.pdf\n"
                "wait-documents 1\nquit\n");
    ASSERT_EQ(RunHost("", "--script script.txt"), 0);
    // Each open gives 1 and then 2 with the file name, and the close of b.pdf gives 7 with its
    // name and then 8. The activate and the failed close add nothing to the record.
    EXPECT_EQ(record, (std::vector<std::string>{"handshake", "init", "launch", "notify 1", "notify 2 a.pdf",
                                                "notify 1", "notify 2 b.pdf", "notify 7 b.pdf", "notify 8",
                                                "unload"}));
    EXPECT_TRUE(Contains(log, "activate " + (dir.Path() / "a.pdf").string()));
    EXPECT_TRUE(Contains(log, "error: \"missing.pdf\" is not open"));
}

TEST_F(HostProgramTest, WithoutLaunchNothingIsRegisteredAndQuitStillUnloads)
{
    WriteScript("quit\n");
    ASSERT_EQ(RunHost("", "--script script.txt"), 0);
    EXPECT_EQ(record, (std::vector<std::string>{"handshake", "init", "unload"}));
}

TEST_F(HostProgramTest, FailuresToStartEndWithStatusOne)
{
    struct Case {
        const char* environment;
        const char* logText;
        std::vector<std::string> record;
    };
    // In the first case the host gives up before the plug-in has recorded anything. In the second
    // the plug-in was already set up in part, so an unload still follows the failed init.
    const Case cases[] = {
        {"TESTPLUGIN_VERSION=0x10000", "asks for handshake version 0x10000", {}},
        {"TESTPLUGIN_INIT_FAILS=1", "init procedure failed", {"handshake", "init", "unload"}},
    };
    for (const Case& c : cases) {
        // The cases share one folder. A run that writes no record would otherwise be judged by a
        // record left there earlier.
        std::filesystem::remove(dir.File("record.txt"));
        EXPECT_EQ(RunHost(c.environment, "--launch"), 1) << c.environment;
        EXPECT_TRUE(Contains(log, c.logText)) << c.environment;
        EXPECT_EQ(record, c.record) << c.environment;
    }
}

// A launch that opens no window, only an alert (a broken install), leaves the host nothing
// to show: it ends, with status 1, once the alert has been answered. Without a display the
// alert is in the log alone, on one line.
TEST_F(HostProgramTest, ALaunchThatOpensNothingEndsTheHostWithStatusOne)
{
    // The empty values hide a display that the test itself may be running under.
    EXPECT_EQ(RunHost("DISPLAY= WAYLAND_DISPLAY= TESTPLUGIN_NOT_INSTALLED=1", "--launch"), 1);
    EXPECT_EQ(record, (std::vector<std::string>{"handshake", "init", "not installed", "unload"}));
    EXPECT_TRUE(Contains(log, "alert: The test plug-in is not installed. Its settings are missing."));
    EXPECT_TRUE(Contains(log, "error: the launch opened no window"));
}

TEST_F(HostProgramTest, BadCommandLineEndsWithStatusTwo)
{
    // RunHost has already passed --tick-ms 1, so this 0 is the second value for the option and
    // must still be refused.
    EXPECT_EQ(RunHost("", "--tick-ms 0"), 2);
    EXPECT_EQ(RunHost("", "--script missing.txt"), 2);
}

// Ctrl+C, a terminating session and a closed terminal: each unloads the plug-in as a quit
// does and ends the host with success; a closed terminal killed it unloaded.
TEST_F(HostProgramTest, SignalsThatEndASessionUnloadThePlugIn)
{
    using namespace std::chrono_literals;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // The wait below looks for "idle 1" in this file. A record left from the signal before
        // would end that wait at once, and the signal would be sent before the new host is up.
        std::filesystem::remove(dir.File("record.txt"));
        const pid_t host = ::fork();
        ASSERT_GE(host, 0);
        if (host == 0) {
            // The child must leave through exec or _exit. If it returned, it would go on running
            // the tests as a second copy of the test program. 126 and 127 reach the parent as a
            // wrong exit status.
            if (::chdir(dir.Path().c_str()) != 0)
                ::_exit(126);
            ::setenv("TESTPLUGIN_RECORD", "record.txt", 1);
            ::execl(PDFHOST_PROGRAM, PDFHOST_PROGRAM, "--plugin", TEST_PLUGIN, "--log", "log.txt", "--tick-ms", "1",
                    "--launch", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Sent once the plug-in's window runs; the limits only catch a hang.
        bool running = false;
        // 6000 tries with a sleep of 10 ms make a limit of about a minute.
        for (int i = 0; i < 6000 && !running; ++i) {
            running = Contains(ReadLines(dir.File("record.txt")), "idle 1");
            if (!running)
                std::this_thread::sleep_for(10ms);
        }
        // Not an ASSERT: the child must still be signalled and waited for below, or it would
        // outlive the test.
        EXPECT_TRUE(running);
        ::kill(host, signal);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 6000 && ended == 0; ++i) {
            // With WNOHANG the answer is 0 while the host still runs and its process id once it
            // has ended, which stops the loop.
            ended = ::waitpid(host, &status, WNOHANG);
            if (ended == 0)
                std::this_thread::sleep_for(10ms);
        }
        // The kill is followed by a blocking wait, so no process is left for the next signal's
        // turn.
        if (ended == 0) {
            ::kill(host, SIGKILL);
            ::waitpid(host, &status, 0);
            ADD_FAILURE() << "the host did not end";
            continue;
        }
        // A host that did not handle the signal would be ended by it and fail here, before its
        // exit status is looked at.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        record = ReadLines(dir.File("record.txt"));
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(record.back(), "unload");
        EXPECT_TRUE(Contains(ReadLines(dir.File("log.txt")), "terminating"));
    }
}

// Asking for help is not a mistake: the usage alone, on standard output, and success.
TEST_F(HostProgramTest, HelpPrintsTheUsageAndSucceeds)
{
    for (const std::string option : {"--help", "-h"}) {
        // Output and errors go to separate files, unlike in RunHost, so that the usage can be
        // shown to be on standard output alone.
        const std::string command = "'" PDFHOST_PROGRAM "' " + option + " > '" + dir.File("out.txt").string() +
                                    "' 2> '" + dir.File("err.txt").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << option;
        EXPECT_EQ(WEXITSTATUS(status), 0) << option;
        const std::vector<std::string> out = ReadLines(dir.File("out.txt"));
        ASSERT_EQ(out.size(), 1u) << option;
        // rfind with position 0 can match only at the start of the line, so this tests for a
        // prefix.
        EXPECT_EQ(out[0].rfind("usage: pdfhost ", 0), 0u) << out[0];
        EXPECT_TRUE(ReadLines(dir.File("err.txt")).empty()) << option;
    }
}
