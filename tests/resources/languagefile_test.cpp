/*
 * Holds the English language file against the sources from two sides. One test scans the code
 * folders for string literals shaped like language keys and looks each one up through LangText
 * once the language is loaded. The other reads the language file as plain text, without the
 * loader, and fails on a key that is defined again. Both find their input under
 * TROVANE_SOURCE_DIR, so the source tree must be there at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "foundation/langtext.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TROVANE_SOURCE_DIR;

// The folders whose code shows texts to the user.
const char* const kCodeFolders[] = {"foundation", "model", "engine", "host", "app", "widgets",
                                    "mainwindow", "palettes", "dialogs", "plugin"};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every literal shaped like a language key, with the file that writes it.
std::multimap<std::string, std::string> KeyLiteralsInSources()
{
    // The group leaves the quotes out. At least one slash is needed and no small letters may
    // occur: "FILE/OPEN_2" is taken, "FILE" and "File/Open" are not.
    static const std::regex kKey(R"re("([A-Z][A-Z0-9_]*(?:/[A-Z0-9_]+)+)")re");
    std::multimap<std::string, std::string> keys;
    for (const char* folder : kCodeFolders) {
        const fs::path root = kSourceDir / folder;
        // The directory iterator would throw on a folder that does not exist.
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            // The regex iterators point into this string, so it must outlive the loop below.
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), kKey), end; it != end; ++it)
                keys.emplace((*it)[1].str(), fs::relative(entry.path(), kSourceDir).string());
        }
    }
    return keys;
}

} // namespace

TEST(LanguageFileTest, EveryKeyTheCodeWritesHasAnEnglishText)
{
    LoadLanguage("EN", wxString::FromUTF8((kSourceDir / "resources").string()));
    ASSERT_EQ(ReadLanguageName("EN", wxString::FromUTF8((kSourceDir / "resources").string())), "English");
    // A key comes up once for each place that writes it; the set lets only its first miss fail the
    // test.
    std::set<std::string> reported;
    for (const auto& [key, file] : KeyLiteralsInSources()) {
        const wxString text = LangText(wxString::FromUTF8(key));
        // A key that is missing comes back as itself.
        if (text == wxString::FromUTF8(key) && reported.insert(key).second)
            ADD_FAILURE() << key << " (written in " << file << ") has no text in TrovaneEN.lng";
    }
}

TEST(LanguageFileTest, KeysAreDefinedOnce)
{
    std::istringstream lines(ReadFile(kSourceDir / "resources" / "TrovaneEN.lng"));
    std::set<std::string> seen;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '*' || line[0] == '[')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        // Keys that differ only in case count as the same one.
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(key).second) << key << " is defined twice";
    }
}
