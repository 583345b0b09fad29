/*
 * Checks that IniText reads damaged configuration text, reports whether it had to mend it, and
 * writes a form that wxFileConfig reads with the same values. Each damage case goes through
 * IniText, is formatted and read again, and is then read by the toolkit as an independent judge.
 * Further tests cover characters that cannot be written, NUL bytes, replacing a group and merging
 * very many repeated ones.
 */
#include "foundation/initext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "tests/support/toolkitcomplaints.h"

namespace {

// The value of group/name as the configuration class reads the text, with how many complaints.
std::pair<wxString, int> ReadByToolkit(const wxString& text, const wxString& key)
{
    // Must exist before the configuration is built, because parsing in its constructor can already
    // complain.
    ToolkitComplaints complaints;
    wxStringInputStream stream(text);
    wxFileConfig config(stream, wxConvUTF8);
    // Expansion is on by default and would alter a value holding something like $HOME.
    config.SetExpandEnvVars(false);
    // The default tells a missing key from an empty value. A braced list is evaluated from left to
    // right, so complaints made during Read are counted as well.
    return {config.Read(key, "<none>"), complaints.Count()};
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The entries are compared in order.
struct DamageCase {
    const char* name;
    const char* text;
    const char* group;
    // The group's entries as name=value joined by ";".
    const char* entries;
    bool repaired;
};

wxString Joined(const std::vector<IniText::Entry>& entries)
{
    wxString joined;
    for (const IniText::Entry& entry : entries)
        joined << (joined.empty() ? "" : ";") << entry.name << "=" << entry.value;
    return joined;
}

class IniTextDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(IniTextDamageTest, ReadsWhatCanBeReadAndWritesACleanText)
{
    const DamageCase& c = GetParam();
    const IniText ini(wxString::FromUTF8(c.text));
    EXPECT_EQ(Joined(ini.Entries(c.group)), wxString::FromUTF8(c.entries));
    EXPECT_EQ(ini.WasRepaired(), c.repaired);

    // The clean text reads alike, needs no more mending, and the toolkit reads it without a
    // complaint and with the same values.
    const wxString clean = ini.Format();
    const IniText again(clean);
    EXPECT_FALSE(again.WasRepaired()) << clean;
    EXPECT_EQ(Joined(again.Entries(c.group)), Joined(ini.Entries(c.group)));
    for (const IniText::Entry& entry : ini.Entries(c.group)) {
        const auto [value, complaints] = ReadByToolkit(clean, "/" + wxString(c.group) + "/" + entry.name);
        EXPECT_EQ(value, entry.value) << clean;
        EXPECT_EQ(complaints, 0) << clean;
    }
    // A text that needs no mending is one the toolkit reads without a complaint.
    if (!c.repaired) {
        // The key does not matter here, since only the complaints made while parsing are wanted.
        EXPECT_EQ(ReadByToolkit(wxString::FromUTF8(c.text), "/x").second, 0);
    }
}

// A repeated name takes the later value but keeps its first place and spelling: a=1, b=2, A=3
// gives a=3;b=2. Group names are resolved like paths and compared without regard to case, so
// [x/../main] continues main. After an unclosed header the entries stay in the group before it. An
// entry marked with ! is dropped.
const DamageCase kDamageCases[] = {
    {"Clean", "; note\n[main]\nunits = 2\n[Path]\nData\\ Path=/srv/data/\n", "main", "units=2", false},
    {"CleanSpacedName", "[Path]\nProgram Path = /opt/trovane/\n", "Path", "Program Path=/opt/trovane/", false},
    {"CleanEscapedName", "[Path]\nData\\ Path=/srv/data/\n", "Path", "Data Path=/srv/data/", false},
    {"CleanCrLf", "[main]\r\nunits=2\r\nstart=1\r\n", "main", "units=2;start=1", false},
    {"CleanQuotedValue", "[main]\nlast=\"  spaced\"\n", "main", "last=  spaced", false},
    {"CleanEscapes", "[main]\nlast=a\\tb\\\\c\n", "main", "last=a\tb\\c", false},
    {"RepeatedGroup", "[main]\na=1\n[other]\nb=2\n[main]\nc=3\n", "main", "a=1;c=3", true},
    {"RepeatedGroupOtherCase", "[Main]\na=1\n[main]\nb=2\n", "main", "a=1;b=2", true},
    {"RepeatedGroupAsPath", "[main]\na=1\n[main/]\nb=2\n[x/../main]\nc=3\n", "main", "a=1;b=2;c=3", true},
    {"NamelessEntry", "[main]\n=value\na=1\n", "main", "a=1", true},
    {"NamelessEntryAfterBlanks", "[main]\n   = value\na=1\n", "main", "a=1", true},
    {"LineWithoutEquals", "[main]\njunk here\na=1\n", "main", "a=1", true},
    {"RepeatedName", "[main]\na=1\nb=2\nA=3\n", "main", "a=3;b=2", true},
    {"UnclosedHeader", "[main]\na=1\n[broken\nb=2\n", "main", "a=1;b=2", true},
    {"TextAfterHeader", "[main] junk\na=1\n", "main", "a=1", true},
    {"HeaderOfTheTop", "[]\na=1\n[main]\nb=2\n", "", "a=1", true},
    {"TrailingBackslash", "[main]\na=x\\\nb=2\n", "main", "a=x;b=2", true},
    {"StrayQuote", "[main]\na=\"x\"y\"\n", "main", "a=xy", true},
    {"UnchangeableMark", "[main]\n!a=1\nb=2\n", "main", "b=2", true},
};

INSTANTIATE_TEST_SUITE_P(Forms, IniTextDamageTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniTextTest, ACharacterThatCannotBeWrittenBecomesAReplacement)
{
    // Built as a wide string because a lone surrogate such as 0xD800 has no valid UTF-8 form.
    wxString text = "[main]\na=x";
    text += wxUniChar(0xD800);
    text += "\n";
    const IniText ini(text);
    EXPECT_TRUE(ini.WasRepaired());
    ASSERT_EQ(ini.Entries("main").size(), 1u);
    EXPECT_EQ(ini.Entries("main")[0].value, wxString("x") + wxUniChar(0xFFFD));
}

TEST(IniTextTest, ANulEndsItsLineAsTheToolkitSeesIt)
{
    // The length is given because a plain literal would end at the NUL. It stops after b=2, so the
    // last line is also read without a newline.
    const std::string text("[main]\na=1\0junk\nb=2\n", 19);
    const IniText ini(wxString::FromUTF8(text.data(), text.size()));
    EXPECT_TRUE(ini.WasRepaired());
    EXPECT_EQ(Joined(ini.Entries("main")), "a=1;b=2");
}

TEST(IniTextTest, SetEntriesReplacesOneGroupAndKeepsTheOthers)
{
    IniText ini("[page sizes]\nA=1\n[other]\nkeep=1\n");
    // The old entry A disappears and the group keeps its place before the others. Spaces in group
    // and entry names are written with a backslash.
    ini.SetEntries("page sizes", {{"B 2", "2,2"}, {"C", "3"}});
    EXPECT_EQ(ini.Format(), "[page\\ sizes]\nB\\ 2=2,2\nC=3\n[other]\nkeep=1\n");
    // A group that does not exist yet is added. Its value starts with a space, which has to
    // survive both writing and reading.
    ini.SetEntries("new", {{"x", " y"}});
    EXPECT_EQ(Joined(IniText(ini.Format()).Entries("new")), "x= y");
}

TEST(IniTextTest, ThousandsOfRepeatedGroupsMergeIntoOne)
{
    wxString text;
    // The [h0] to [h6] headers in between force [g] to be reopened each time, so its 20000 entries
    // arrive in as many separate pieces.
    for (int i = 0; i < 20000; ++i)
        text << "[g]\nk" << i << "=" << i << "\n[h" << i % 7 << "]\n";
    const IniText ini(text);
    EXPECT_TRUE(ini.WasRepaired());
    EXPECT_EQ(ini.Entries("g").size(), 20000u);
}

} // namespace
