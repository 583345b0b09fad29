// One generation of the benchmarks' booklet as a process of its own, to be timed from outside
// beside a copy of the same file by another program:
//     generatebooklet IN.pdf OUT_FOLDER [--marks] [--direct]
// writes OUT_FOLDER/booklet.pdf (replacing it) and exits with 0 when the booklet was saved
// without a host error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/bookletrun.h"

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IN.pdf OUT_FOLDER [--marks] [--direct]\n", argv[0]);
        return 2;
    }
    bool withMarks = false;
    bool throughIdleLoop = true;
    for (int i = 3; i < argc; ++i) {
        withMarks = withMarks || std::strcmp(argv[i], "--marks") == 0;
        throughIdleLoop = throughIdleLoop && std::strcmp(argv[i], "--direct") != 0;
    }
    const fs::path output = fs::path(argv[2]) / "booklet.pdf";
    std::error_code error;
    // The viewer never overwrites a file: it would save under another name.
    fs::remove(output, error);
    const BookletRun run = GenerateBooklet(argv[1], argv[2], "booklet.pdf", withMarks, throughIdleLoop);
    const bool saved = fs::exists(output, error);
    std::printf("pages read in %.3f s, generation %.3f s, %s\n", run.readSeconds, run.seconds,
                saved ? output.string().c_str() : "not saved");
    return run.generated && saved && run.hostErrors == 0 ? 0 : 1;
}
