#include "tests/fuzz/fuzzinput.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/userquery.h"

namespace {

void AnswerEveryQuery()
{
    static const bool installed = [] {
        SetUserQueryHandler([](const UserQuery&) { return kAnswerOk; });
        return true;
    }();
    (void)installed;
}

} // namespace

wxString WriteFuzzInputFile(const char* targetName, const std::uint8_t* data, std::size_t size)
{
    AnswerEveryQuery();
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::string(targetName) + "-" + std::to_string(getpid()) + ".trv"))
                                 .string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return wxString::FromUTF8(path);
}

void RemoveFuzzInputFile(const wxString& path)
{
    std::error_code ignored;
    std::filesystem::remove(path.utf8_string(), ignored);
}
