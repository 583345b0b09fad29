/*
 * Checks how ParseHostOptions turns command-line arguments into a HostOptions: it returns true
 * with the fields filled, or false with a message in error. Options, defaults, refused input and
 * file names that are not valid text are covered in turn.
 */
#include "platform/pdfhost/hostoptions.h"

#include <gtest/gtest.h>

TEST(HostOptions, ReadsEveryOption)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--plugin", "p.api", "--open", "a.pdf", "--launch", "--open", "b.pdf",
                                  "--tick-ms", "2", "--script", "s.txt", "--log", "l.txt", "--output-dir", "out",
                                  "--no-autosave"},
                                 options, error))
        << error;
    EXPECT_EQ(options.plugin, "p.api");
    // --open may be repeated, even with other options between; the files keep the order in which
    // they were given.
    EXPECT_EQ(options.openFiles, (std::vector<wxString>{"a.pdf", "b.pdf"}));
    EXPECT_TRUE(options.launch);
    EXPECT_EQ(options.tickMs, 2);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.log, "l.txt");
    EXPECT_EQ(options.outputDir, "out");
    EXPECT_FALSE(options.autosave);
}

TEST(HostOptions, HelpIsAnOptionOfItsOwn)
{
    for (const std::string option : {"--help", "-h"}) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(ParseHostOptions({"--launch", option}, options, error)) << error;
        EXPECT_TRUE(options.help) << option;
    }
}

TEST(HostOptions, SavesIntoTheCurrentFolderByDefault)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({}, options, error));
    // An empty outputDir stands for the current folder.
    EXPECT_TRUE(options.outputDir.empty());
    EXPECT_TRUE(options.autosave);
    EXPECT_FALSE(options.help);
}

TEST(HostOptions, RefusesWhatItCannotUse)
{
    // In turn: a missing value, a tick of 0, a number with trailing text, a tick above the
    // accepted range, an unknown option, a bare file name, and again a missing value.
    const std::vector<std::vector<std::string>> cases = {
        {"--open"}, {"--tick-ms", "0"}, {"--tick-ms", "5x"}, {"--tick-ms", "1001"}, {"--quiet"}, {"a.pdf"}, {"--output-dir"},
    };
    for (const auto& arguments : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, AFileNameThatIsNoTextIsRefusedByName)
{
    HostOptions options;
    std::string error;
    // A lone E9 byte is not valid UTF-8. The message shows it escaped as \xE9, so the error itself
    // stays readable text and still tells which file was meant.
    EXPECT_FALSE(ParseHostOptions({"--open", "caf\xE9.pdf"}, options, error));
    EXPECT_EQ(error, "--open: the file name \"caf\\xE9.pdf\" is not valid text");
    EXPECT_TRUE(options.openFiles.empty());
}
