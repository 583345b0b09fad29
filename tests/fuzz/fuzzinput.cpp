#include "tests/fuzz/fuzzinput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
// input that caused it, not a line in the log. The program's temporary files go to the scratch
// folder too: the host keeps a copy of each document that lent pages to an output, one for
// nearly every input.
void PrepareOnce()
{
    static const bool prepared = [] {
        SetUserQueryHandler([](const UserQuery&) { return kAnswerOk; });
        wxSetAssertHandler(AbortOnAssertion);
        ::setenv("TMPDIR", FuzzScratchFolder().c_str(), 1);
        return true;
    }();
    (void)prepared;
}

[[noreturn]] void FailToWrite(const std::string& path)
{
    std::fprintf(stderr, "the fuzz input cannot be written to %s: %s\n", path.c_str(), std::strerror(errno));
    std::abort();
}

std::filesystem::path ChooseScratchFolder()
{
    const std::filesystem::path memory("/dev/shm");
    std::error_code error;
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    // Straight to the descriptor: a stream's buffer and locale cost more than writing a small
    // input, and a harness that cannot write its input must not go on reading an old one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        FailToWrite(path);
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            FailToWrite(path);
        done += static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0)
        FailToWrite(path);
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
    static const std::string path =
        (FuzzScratchFolder() / (std::string(targetName) + "-" + std::to_string(getpid()) + extension)).string();
    static const wxString name = wxString::FromUTF8(path);
    PrepareOnce();
    WriteInput(path, data, size);
    return name;
}

void RemoveFuzzInputFile(const wxString& path)
{
    ::unlink(path.utf8_str());
}
