/*
 * Checks how a language file becomes the texts the program shows. A test writes a file as raw
 * bytes into a temporary folder, loads it with LoadLanguage and compares what LangText returns.
 * With a language loaded, the answer comes from its file, failing that from the English texts the
 * program ships, and failing that is the key itself. The parameter tables cover encodings, file
 * names, the name line and damaged files. The loaded language and the observer belong to the whole
 * process, so a test must leave neither behind.
 */
#include "foundation/langtext.h"

#include "tests/support/damagedfiles.h"
#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

Bytes Utf8(const std::string& text, bool bom)
{
    Bytes bytes;
    if (bom)
        bytes = {0xEF, 0xBB, 0xBF};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Writes each code unit low byte first, so U+00E9 becomes E9 00. Units are not checked for
// pairing, which lets a lone surrogate through for the damage test.
Bytes Utf16LeWithBom(const std::u16string& text)
{
    Bytes bytes = {0xFF, 0xFE};
    for (const char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

class LangTextTest : public testing::Test {
protected:
    void TearDown() override { UnloadLanguage(); }

    wxString Folder() const { return wxString(m_dir.Path().string()) + "/"; }

    // Builds the name by hand and not through LanguageFilePath, so a file can also be placed under
    // a code the loader refuses, such as "..".
    void Write(const std::string& code, const Bytes& bytes) const
    {
        WriteFileBytes(m_dir.File("Trovane" + code + ".lng"), bytes);
    }

    void Load(const std::string& text)
    {
        Write("EN", Utf8(text, true));
        LoadLanguage("EN", Folder());
    }

    TempDir m_dir;
};

TEST_F(LangTextTest, ReadsDefiningLinesAndSkipsTheRest)
{
    // A key loses its surrounding blanks and a text keeps them; the first equals sign divides the
    // line. The doubled backslash puts a backslash and an n into the file, which become a line
    // break on loading. Keys that differ in case are one key, and the later line wins.
    Load("[lang=English]\r\n"
         "* comment=not a text\r\n"
         "\r\n"
         "MSG/ERROR=Error\r\n"
         " MSG/X = Text \r\n"
         "A=B=C\r\n"
         "NOEQUALS\r\n"
         "*C=D\r\n"
         "[E=F]\r\n"
         "MSG/LINES=One\\nTwo\\n\r\n"
         "K=one\r\n"
         "k=two\r\n");

    EXPECT_EQ(LangText("MSG/ERROR"), "Error");
    EXPECT_EQ(LangText("msg/error"), "Error");
    EXPECT_EQ(LangText("MSG/X"), " Text ");
    EXPECT_EQ(LangText("A"), "B=C");
    EXPECT_EQ(LangText("MSG/LINES"), "One\nTwo\n");
    EXPECT_EQ(LangText("K"), "two");
    EXPECT_EQ(LangText("k"), "two");

    // Lines that define nothing leave their keys showing as themselves.
    for (const char* key : {"NOEQUALS", "*C", "C", "* comment", "[lang", "[E", "MSG/MISSING"})
        EXPECT_EQ(LangText(key), key) << key;
    EXPECT_EQ(LangText(""), "");
}

TEST_F(LangTextTest, EmptyKeyCanBeDefined)
{
    Load("=x\n");
    EXPECT_EQ(LangText(""), "x");
    // Blanks are trimmed from a key when it is defined but not when it is looked up, so two blanks
    // do not find the empty key.
    EXPECT_EQ(LangText("  "), "  ");
}

TEST_F(LangTextTest, ReloadReplacesTheTable)
{
    Load("OLD=old\n");
    Load("NEW=new\n");
    EXPECT_EQ(LangText("OLD"), "OLD");
    EXPECT_EQ(LangText("NEW"), "new");
}

// Without a readable file the program still shows a word for every key: the English texts
// it ships, and the loader says that the file could not be read.
TEST_F(LangTextTest, MissingFileShowsTheShippedEnglishTexts)
{
    Load("MNU/FILE/OPEN=Open\n");
    EXPECT_EQ(LoadLanguage("DE", Folder()), LanguageFileRead::kNotRead);
    EXPECT_EQ(LangText("MSG/WARNING"), "Warning");
    EXPECT_EQ(LangText("NO/SUCH/KEY"), "NO/SUCH/KEY");
    EXPECT_EQ(LangText(""), "");
}

TEST_F(LangTextTest, AFileWithoutTextsShowsTheShippedEnglishTexts)
{
    Write("EN", Utf8("garbage without a text\n\x01\x02\n", false));
    EXPECT_EQ(LoadLanguage("EN", Folder()), LanguageFileRead::kNotRead);
    EXPECT_EQ(LangText("MSG/WARNING"), "Warning");
}

TEST_F(LangTextTest, AFileOverTheLimitIsNotRead)
{
    // The first line alone would make a good file. The stars add 1 MiB, so the size is what gets
    // it refused, and "Large" must not show although it comes first.
    Write("EN", Utf8("MSG/WARNING=Large\n" + std::string(1024 * 1024, '*') + "\n", false));
    EXPECT_EQ(LoadLanguage("EN", Folder()), LanguageFileRead::kNotRead);
    EXPECT_EQ(LangText("MSG/WARNING"), "Warning");
}

TEST_F(LangTextTest, AKeyTheFileLacksShowsItsEnglishText)
{
    Write("DE", Utf8("MSG/WARNING=Achtung\n", false));
    EXPECT_EQ(LoadLanguage("DE", Folder()), LanguageFileRead::kRead);
    EXPECT_EQ(LangText("MSG/WARNING"), "Achtung");
    EXPECT_EQ(LangText("MSG/ERROR"), "Error");
}

// Texts told before a language can be loaded (a broken installation, the host's About before
// the first launch) are the program's English texts until then, the loaded language's after.
TEST_F(LangTextTest, TextsBeforeTheLoadAreTheShippedEnglishOnes)
{
    EXPECT_EQ(LangTextBeforeLoad("INSTALL/NOTINSTALLED"), "Trovane is not properly installed. Reinstall It!");
    EXPECT_EQ(LangTextBeforeLoad("MSG/WARNING"), "Warning");
    EXPECT_EQ(LangTextBeforeLoad("NO/SUCH/KEY"), "NO/SUCH/KEY");
    // LangText has no English to fall back on while nothing is loaded, so it shows the key. The
    // test relies on the TearDown before it having unloaded the language.
    EXPECT_EQ(LangText("MSG/WARNING"), "MSG/WARNING");
    Write("DE", Utf8("MSG/WARNING=Achtung\n", false));
    ASSERT_EQ(LoadLanguage("DE", Folder()), LanguageFileRead::kRead);
    EXPECT_EQ(LangTextBeforeLoad("MSG/WARNING"), "Achtung");
    EXPECT_EQ(LangTextBeforeLoad("ABOUT/PLUGIN"), LangText("ABOUT/PLUGIN"));
    // Two missing keys would also compare equal in the line above; this shows that a text was
    // found.
    EXPECT_NE(LangTextBeforeLoad("ABOUT/PLUGIN"), "ABOUT/PLUGIN");
}

TEST_F(LangTextTest, AddLangTextTrimsKeysAndKeepsFirstSpelling)
{
    LoadLanguage("EN", Folder());
    AddLangText("  Msg/Mixed\t", "first");
    // Trimmed and compared without case, both calls name one key, and the later text replaces the
    // earlier. Backslash and n become a line break here as in a file.
    AddLangText("MSG/MIXED", "second\\nline");
    EXPECT_EQ(LangText("msg/mixed"), "second\nline");
}

struct LangEncodingCase {
    const char* name;
    Bytes bytes;
};

class LangTextEncodingTest : public LangTextTest, public testing::WithParamInterface<LangEncodingCase> {};

TEST_P(LangTextEncodingTest, DecodesTexts)
{
    Write("EN", GetParam().bytes);
    LoadLanguage("EN", Folder());
    EXPECT_EQ(LangText("MSG/CAFE"), wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(LangText("MSG/NEXT"), "2");
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // "a" of "ais" is one.
    EXPECT_EQ(ReadLanguageName("EN", Folder()), wxString::FromUTF8("Fran\xC3\xA7" "ais"));
}

// The rows hold the same text, so one set of expectations serves all. MSG/NEXT follows the
// accented line and shows whether that line ended at the right place, also where a carriage return
// is the sole line end.
INSTANTIATE_TEST_SUITE_P(Table, LangTextEncodingTest, testing::Values(
    LangEncodingCase{"Utf8Bom", Utf8("[lang=Fran\xC3\xA7" "ais]\r\nMSG/CAFE=Caf\xC3\xA9\r\nMSG/NEXT=2\r\n", true)},
    LangEncodingCase{"Utf8", Utf8("[lang=Fran\xC3\xA7" "ais]\nMSG/CAFE=Caf\xC3\xA9\nMSG/NEXT=2\n", false)},
    LangEncodingCase{"Utf16LeBom", Utf16LeWithBom(u"[lang=Fran\u00E7ais]\r\nMSG/CAFE=Caf\u00E9\r\nMSG/NEXT=2\r\n")},
    LangEncodingCase{"CarriageReturns", Utf8("[lang=Fran\xC3\xA7" "ais]\rMSG/CAFE=Caf\xC3\xA9\rMSG/NEXT=2\r", false)}),
    [](const testing::TestParamInfo<LangEncodingCase>& info) { return std::string(info.param.name); });

struct PathCase {
    const char* code;
    const char* folder;
    const char* expected;
};

class LanguageFilePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(LanguageFilePathTest, BuildsTheFileName)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(LanguageFilePath(wxString::FromUTF8(c.code), c.folder), c.expected);
}

// A code becomes part of a file name, so one with a dot, slash, backslash, blank or letter outside
// ASCII is replaced whole by EN: "DE." gives TrovaneEN.lng, not TrovaneDE.lng. A folder without a
// final slash gets one.
INSTANTIATE_TEST_SUITE_P(Table, LanguageFilePathTest, testing::Values(
    PathCase{"EN", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"DE", "/opt/app", "/opt/app/TrovaneDE.lng"},
    PathCase{"pt_BR-2", "/opt/app/", "/opt/app/Trovanept_BR-2.lng"},
    PathCase{"", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"../../etc/x", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"DE.", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"D E", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"DE\\x", "/opt/app/", "/opt/app/TrovaneEN.lng"},
    PathCase{"\xC4\x8C" "S", "/opt/app/", "/opt/app/TrovaneEN.lng"}));

TEST_F(LangTextTest, BadCodeFallsBackToEnglish)
{
    Write("EN", Utf8("[lang=English]\nMSG/OK=OK\n", false));
    // This file would be found if the code ".." went into the name as it stands, and its wrong
    // text would show.
    Write("..", Utf8("MSG/OK=wrong\n", false));
    for (const char* code : {"", "..", "/EN", "EN/", "E N"}) {
        LoadLanguage(code, Folder());
        EXPECT_EQ(LangText("MSG/OK"), "OK") << code;
        EXPECT_EQ(ReadLanguageName(code, Folder()), "English") << code;
    }
}

struct NameCase {
    const char* firstLines;
    const char* expected;
};

class ReadLanguageNameTest : public LangTextTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ReadLanguageNameTest, TakesTheHeaderUpToTheBracket)
{
    Write("CS", Utf8(std::string(GetParam().firstLines) + "MSG/OK=OK\n", true));
    EXPECT_EQ(ReadLanguageName("CS", Folder()), wxString::FromUTF8(GetParam().expected));
}

// Lines of another kind before the name are passed over, so the seventh row gives "Second". The
// prefix is matched with its case, so "[Lang=" gives no name.
INSTANTIATE_TEST_SUITE_P(Table, ReadLanguageNameTest, testing::Values(
    NameCase{"[lang=English]\n", "English"},
    NameCase{"[lang=English]  \n", "English"},              // blanks after the bracket go first
    NameCase{"[lang=\xC4\x8C" "e\xC5\xA1tina ]\n", "\xC4\x8C" "e\xC5\xA1tina "},  // only the bracket goes
    NameCase{"[lang=\n", ""},
    NameCase{"[lang=]\n", ""},
    NameCase{"[lang=  \n", ""},
    NameCase{"* [lang=Not]\n[other]\n[lang=Second]\n", "Second"},
    NameCase{"[Lang=Upper]\n", ""},
    NameCase{"", ""}));

TEST_F(LangTextTest, ReadLanguageNameWithoutFileIsEmpty)
{
    EXPECT_EQ(ReadLanguageName("XX", Folder()), "");
}

// A file without the name line differs from one with an empty name: the preferences offer
// the first by its code alone.
TEST_F(LangTextTest, ReadLanguageFileNameTellsAMissingNameFromAnEmptyOne)
{
    struct Case {
        const char* text;
        bool named;
        const char* name;
    };
    const Case cases[] = {
        {"[lang=Deutsch]\nOK=OK\n", true, "Deutsch"},
        {"[lang=]\nOK=OK\n", true, ""},
        {"OK=OK\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        Write("DE", Utf8(c.text, false));
        std::optional<wxString> name;
        // The return value says whether the file could be read, the optional whether it had a name
        // line; an empty file is read and has none.
        ASSERT_TRUE(ReadLanguageFileName(Folder() + "TrovaneDE.lng", name)) << c.text;
        ASSERT_EQ(name.has_value(), c.named) << c.text;
        EXPECT_EQ(name.value_or("none"), c.named ? wxString(c.name) : wxString("none")) << c.text;
    }
    // Starts with a value to show that a failed read clears it, so a caller that reuses the
    // variable cannot take one file's name for another's.
    std::optional<wxString> name = wxString("left over");
    EXPECT_FALSE(ReadLanguageFileName(Folder() + "TrovaneXX.lng", name));
    EXPECT_FALSE(name.has_value());
}

} // namespace

namespace {

// RecordMissing is a plain function with no object to keep results in, so they go here; the test
// clears the list before use.
std::vector<wxString> g_missing;

void RecordMissing(const wxString& key)
{
    g_missing.push_back(key);
}

} // namespace

TEST_F(LangTextTest, TheObserverHearsOfKeysWithoutTextOnly)
{
    Load("MSG/ERROR=Error\n");
    g_missing.clear();
    SetMissingLangTextObserver(&RecordMissing);
    EXPECT_EQ(LangText("msg/error"), "Error");
    EXPECT_EQ(LangText("MSG/ERRORTIP"), "MSG/ERRORTIP");
    // TearDown does not remove the observer, so the test must. The lookup after it shows that
    // nothing more is recorded.
    SetMissingLangTextObserver(nullptr);
    EXPECT_EQ(LangText("MSG/OTHER"), "MSG/OTHER");
    EXPECT_EQ(g_missing, std::vector<wxString>{"MSG/ERRORTIP"});
}

namespace {

// A translation of a few keys, its texts outside ASCII, so that bytes read in the wrong
// encoding would show.
const char* const kTranslatedKeys[] = {"MSG/WARNING", "MSG/ERROR", "MNU/FILE/OPEN", "MNU/FILE/SAVE",
                                       "MNU/EDIT/UNDO", "MNU/HELP/HELP", "MSG/INIT", "MSG/INITTITLE"};

std::string Translation(const std::string& key)
{
    return "\xC3\x9C" "bersetzung von " + key;
}

// The eight texts make a file of 361 bytes, and the cut case depends on that: its first 180 bytes
// end inside the fourth text, so three stay whole, which is 8 / 2 - 1. Other keys or wording can
// move the cut.
Bytes TranslatedFile()
{
    std::string text = "[lang=Deutsch]\n* Texte\n";
    for (const char* key : kTranslatedKeys)
        text += std::string(key) + "=" + Translation(key) + "\n";
    return Utf8(text, false);
}

Bytes Utf16LeWithALoneSurrogateInOneText()
{
    std::u16string text = u"[lang=Deutsch]\r\n";
    for (const char* key : kTranslatedKeys) {
        const std::string translation = Translation(key);
        const wxString decoded = wxString::FromUTF8(translation.c_str());
        text += std::u16string(key, key + std::char_traits<char>::length(key)) + u"=";
        // A high surrogate needs a low one after it. The next unit here is U+00DC, so this text
        // cannot be decoded while the lines around it can.
        if (std::string(key) == "MSG/ERROR")
            text += u'\xD800';
        for (const wxUniChar c : decoded)
            text += static_cast<char16_t>(c.GetValue());
        text += u"\r\n";
    }
    return Utf16LeWithBom(text);
}

struct DamagedLanguageCase {
    const char* name;
    Bytes bytes;
    // Damage that leaves some texts whole gives kReadWithDamage; the rows in which no translation
    // survives give kNotRead.
    LanguageFileRead expected;
    // How many keys keep their translation; the others show their English text.
    std::size_t translated;
};

class DamagedLanguageFileTest : public LangTextTest, public testing::WithParamInterface<DamagedLanguageCase> {};

// A damaged file is told apart from a good one, and no key shows bytes of the damage: each
// shows its translation or, where the damage lies, its English text.
TEST_P(DamagedLanguageFileTest, EachKeyShowsItsTranslationOrItsEnglishText)
{
    std::map<std::string, wxString> english;
    // The folder has no file for XX, so this load leaves the shipped English texts, noted here for
    // the comparison below.
    LoadLanguage("XX", Folder());
    for (const char* key : kTranslatedKeys)
        english[key] = LangText(key);

    Write("DE", GetParam().bytes);
    EXPECT_EQ(LoadLanguage("DE", Folder()), GetParam().expected);
    std::size_t translated = 0;
    for (const char* key : kTranslatedKeys) {
        const wxString text = LangText(key);
        if (text == wxString::FromUTF8(Translation(key).c_str()))
            ++translated;
        else
            EXPECT_EQ(text, english[key]) << key;
    }
    // The loop accepts English for any key, so a loader that dropped every text would pass it; the
    // count rules that out.
    EXPECT_EQ(translated, GetParam().translated);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedLanguageFileTest, testing::Values(
    DamagedLanguageCase{"Whole", TranslatedFile(), LanguageFileRead::kRead, std::size(kTranslatedKeys)},
    DamagedLanguageCase{"RandomBytes", Damaged(TranslatedFile(), Damage::kRandomBytes), LanguageFileRead::kNotRead, 0},
    // The last line of the half is cut inside its text: that key shows English.
    DamagedLanguageCase{"CutInHalf", Damaged(TranslatedFile(), Damage::kCutInHalf),
                        LanguageFileRead::kReadWithDamage, std::size(kTranslatedKeys) / 2 - 1},
    DamagedLanguageCase{"InvalidUtf8AfterEquals", Damaged(TranslatedFile(), Damage::kInvalidUtf8AfterEquals),
                        LanguageFileRead::kNotRead, 0},
    DamagedLanguageCase{"Utf16LoneSurrogate", Utf16LeWithALoneSurrogateInOneText(),
                        LanguageFileRead::kReadWithDamage, std::size(kTranslatedKeys) - 1}),
    [](const testing::TestParamInfo<DamagedLanguageCase>& info) { return std::string(info.param.name); });

} // namespace
