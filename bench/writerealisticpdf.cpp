// Writes the benchmarks' realistic input of a page count, for timing the programs from outside:
//     writerealisticpdf PAGES
// prints the file's path (in the temporary folder, written once and kept).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/realisticpdf.h"

int main(int argc, char** argv)
{
    const int pages = argc == 2 ? std::atoi(argv[1]) : 0;
    if (pages <= 0) {
        std::fprintf(stderr, "usage: %s PAGES\n", argv[0]);
        return 2;
    }
    const std::filesystem::path path = RealisticPdf(pages);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return 1;
    std::printf("%s\n", path.string().c_str());
    return 0;
}
