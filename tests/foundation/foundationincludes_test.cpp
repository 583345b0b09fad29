// The foundation library stands under every other: its files include nothing of the folders
// above it, and no two of its units include each other, directly or round a circle. A reader
// of a file returns what it found wrong; the caller above decides what to tell the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFoundation = fs::path(TROVANE_SOURCE_DIR) / "foundation";

// Each unit (a file pair, by its name) and the project files it includes.
std::map<std::string, std::set<std::string>> IncludesByUnit()
{
    std::map<std::string, std::set<std::string>> includes;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& file : fs::directory_iterator(kFoundation)) {
        const std::string ext = file.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".in")
            continue;
        const std::string unit = file.path().filename().string().substr(0, file.path().filename().string().find('.'));
        includes[unit];
        std::ifstream in(file.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include))
                includes[unit].insert(match[1].str());
        }
    }
    return includes;
}

TEST(FoundationIncludes, NothingFromAbove)
{
    const auto includes = IncludesByUnit();
    ASSERT_GT(includes.size(), 10u) << kFoundation;
    for (const auto& [unit, files] : includes) {
        for (const std::string& file : files)
            EXPECT_EQ(file.rfind("foundation/", 0), 0u) << unit << " includes " << file;
    }
}

TEST(FoundationIncludes, NoCircle)
{
    const auto includes = IncludesByUnit();
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& [unit, files] : includes) {
        for (const std::string& file : files) {
            const std::string name = fs::path(file).stem().string();
            if (name != unit && includes.count(name))
                uses[unit].insert(name);
        }
    }
    // A walk that meets a unit still on its path has gone round a circle.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& unit) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i] != unit)
                continue;
            std::string circle;
            for (std::size_t j = i; j < path.size(); ++j)
                circle += path[j] + " -> ";
            ADD_FAILURE() << "include circle: " << circle << unit;
            return;
        }
        if (done.count(unit))
            return;
        path.push_back(unit);
        for (const std::string& used : uses[unit])
            walk(used);
        path.pop_back();
        done.insert(unit);
    };
    for (const auto& entry : includes)
        walk(entry.first);
}

} // namespace
