/*
 * Checks how the host reads its script: ParseScriptLine turns one line into a command, nothing, or
 * an error with a message, and ScriptReader supplies such lines from a file or a pipe. Each
 * TakeLines call hands over what has arrived since the last one and keeps an unfinished line back
 * until its newline comes. A regular file is finished once read to its end, while a pipe stays
 * open for more.
 */
#include "platform/pdfhost/hostscript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

TEST(HostScript, ParsesEachCommand)
{
    // The kind, file and count are compared only for a kCommand result; in the other rows they are
    // fillers.
    struct Case {
        const char* line;
        ScriptLine result;
        ScriptCommand::Kind kind;
        const char* file;
        int count;
    };
    // A file name is the rest of the line, spaces included, without leading blanks or the \r of a
    // Windows line end. Commands that take no argument refuse one, and those that need one refuse
    // to go without.
    const Case cases[] = {
        {"open /tmp/a b.pdf", ScriptLine::kCommand, ScriptCommand::kOpen, "/tmp/a b.pdf", 0},
        {"  activate a.pdf\r", ScriptLine::kCommand, ScriptCommand::kActivate, "a.pdf", 0},
        {"close a.pdf", ScriptLine::kCommand, ScriptCommand::kClose, "a.pdf", 0},
        {"wait-documents 3", ScriptLine::kCommand, ScriptCommand::kWaitDocuments, "", 3},
        {"launch", ScriptLine::kCommand, ScriptCommand::kLaunch, "", 0},
        {"quit", ScriptLine::kCommand, ScriptCommand::kQuit, "", 0},
        {"", ScriptLine::kEmpty, ScriptCommand::kQuit, "", 0},
        {"# open x.pdf", ScriptLine::kEmpty, ScriptCommand::kQuit, "", 0},
        {"open", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"wait-documents many", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"wait-documents -1", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"quit now", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"save Sheet 1.pdf", ScriptLine::kCommand, ScriptCommand::kSave, "Sheet 1.pdf", 0},
        {"save", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"print a.pdf", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0},
        {"open caf\xE9.pdf", ScriptLine::kInvalid, ScriptCommand::kQuit, "", 0}, // Latin-1, not UTF-8
    };
    for (const Case& c : cases) {
        ScriptCommand command;
        std::string error;
        ASSERT_EQ(ParseScriptLine(c.line, command, error), c.result) << c.line;
        if (c.result == ScriptLine::kCommand) {
            EXPECT_EQ(command.kind, c.kind) << c.line;
            EXPECT_EQ(command.file, wxString::FromUTF8(c.file)) << c.line;
            EXPECT_EQ(command.count, c.count) << c.line;
        } else if (c.result == ScriptLine::kInvalid) {
            // A refused line must also say why.
            EXPECT_FALSE(error.empty()) << c.line;
        }
    }
}

TEST(HostScript, ReadsAFileToItsEndIncludingALastLineWithoutNewline)
{
    TempDir dir;
    std::ofstream(dir.File("s.txt")) << "open a.pdf\nquit";
    ScriptReader reader;
    ASSERT_TRUE(reader.Open(dir.File("s.txt").string()));
    // "quit" has no newline, but the end of the file completes it.
    EXPECT_EQ(reader.TakeLines(), (std::deque<std::string>{"open a.pdf", "quit"}));
    EXPECT_TRUE(reader.Finished());
    EXPECT_FALSE(ScriptReader().Open(dir.File("missing").string()));
}

TEST(HostScript, ReadsAPipeAsItsWriterGoesOn)
{
    TempDir dir;
    const std::string fifo = dir.File("pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ScriptReader reader;
    ASSERT_TRUE(reader.Open(fifo)); // no writer yet: must not block
    EXPECT_TRUE(reader.TakeLines().empty());
    // Opening a pipe for writing blocks until it has a reader, so the reader has to be opened
    // first.
    const int writer = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // Seven bytes for "launch" with its newline and two for "qu", the start of the next line.
    ASSERT_EQ(write(writer, "launch\nqu", 9), 9);
    // "qu" is held back; the three bytes written next complete it to "quit".
    EXPECT_EQ(reader.TakeLines(), (std::deque<std::string>{"launch"}));
    ASSERT_EQ(write(writer, "it\n", 3), 3);
    close(writer);
    EXPECT_EQ(reader.TakeLines(), (std::deque<std::string>{"quit"}));
    // The writer has closed its end, but another may open the pipe later, so the reader must not
    // count it as finished.
    EXPECT_FALSE(reader.Finished());
}
