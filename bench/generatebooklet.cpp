// One generation of the benchmarks' booklet as a process of its own, to be timed from outside
// beside a copy of the same file by another program:
//     generatebooklet IN.pdf OUT_FOLDER [--marks] [--direct] [--keys] [--open]
// writes OUT_FOLDER/booklet.pdf (replacing it) and exits with 0 when the booklet was saved
// without a host error. The span is the user's: the language file is read as at the start of
// the program, so the info line is set in its texts (--keys leaves them keys), then the pages
// are read as the import asks for them, and the file is written and synced. --open opens the
// input in the viewer first, within the span, as the document open when the user imposes it.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "bench/bookletrun.h"
#include "bench/cputime.h"
#include "foundation/langtext.h"

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IN.pdf OUT_FOLDER [--marks] [--direct] [--keys] [--open]\n", argv[0]);
        return 2;
    }
    bool withMarks = false;
    bool throughIdleLoop = true;
    bool keys = false;
    bool open = false;
    for (int i = 3; i < argc; ++i) {
        withMarks = withMarks || std::strcmp(argv[i], "--marks") == 0;
        throughIdleLoop = throughIdleLoop && std::strcmp(argv[i], "--direct") != 0;
        keys = keys || std::strcmp(argv[i], "--keys") == 0;
        open = open || std::strcmp(argv[i], "--open") == 0;
    }
    if (!keys)
        LoadLanguage("EN", TROVANE_LANGUAGE_FOLDER);
    const fs::path output = fs::path(argv[2]) / "booklet.pdf";
    std::error_code error;
    // The viewer never overwrites a file: it would save under another name.
    fs::remove(output, error);
    // The span without the process's start and exit, which are timed on their own.
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const BookletRun run = GenerateBooklet(argv[1], argv[2], "booklet.pdf", withMarks, throughIdleLoop, open);
    // The span ends with the file synced; the host's tear-down after it is part of the exit.
    const double wall = std::chrono::duration<double>(run.end - start).count();
    const double cpu = run.endCpuSeconds - cpuBefore;
    const double tearDown = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.end).count();
    const bool saved = fs::exists(output, error);
    std::printf("span: cpu %.3f s, wall %.3f s (pages read in %.3f s, generation %.3f s), %s; tear-down %.3f s\n",
                cpu, wall, run.readSeconds, run.seconds, saved ? output.string().c_str() : "not saved", tearDown);
    return run.generated && saved && run.hostErrors == 0 ? 0 : 1;
}
