#include "tests/fuzz/fuzzinput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/debug.h>

#include "foundation/userquery.h"

namespace {

[[noreturn]] void AbortOnAssertion(const wxString& file, int line, const wxString& function,
                                   const wxString& condition, const wxString& message)
{
    std::fprintf(stderr, "toolkit assertion at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
    std::abort();
}

// Every question to the user is answered at once, and a toolkit assertion is a crash of the
// input that caused it, not a line in the log.
void PrepareOnce()
{
    static const bool prepared = [] {
        SetUserQueryHandler([](const UserQuery&) { return kAnswerOk; });
        wxSetAssertHandler(AbortOnAssertion);
        return true;
    }();
    (void)prepared;
}

std::filesystem::path ChooseScratchFolder()
{
    const std::filesystem::path memory("/dev/shm");
    std::error_code error;
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

} // namespace

const std::filesystem::path& FuzzScratchFolder()
{
    static const std::filesystem::path folder = ChooseScratchFolder();
    return folder;
}

void PrepareFuzzProcess()
{
    PrepareOnce();
}

wxString WriteFuzzInputFile(const char* targetName, const std::uint8_t* data, std::size_t size,
                            const char* extension)
{
    PrepareOnce();
    const std::string path = (FuzzScratchFolder() /
                              (std::string(targetName) + "-" + std::to_string(getpid()) + extension))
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
