// Writes the sample document: makesamplepdf FILE [PAGES].

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/pdfhost/samplepdf/samplepdf.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: trovane_make_sample_pdf FILE [PAGES]\n";
        return 2;
    }
    // atoi gives 0 for text that is no number, so "abc" is turned away by the range check below.
    const int pages = argc == 3 ? std::atoi(argv[2]) : 8;
    if (pages < 1 || pages > 999) {
        std::cerr << "trovane_make_sample_pdf: PAGES is from 1 to 999\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << MakeSamplePdf(pages);
    // Closing flushes what is still buffered, so the check after it catches a failed open, write
    // or flush alike.
    file.close();
    if (!file) {
        std::cerr << "trovane_make_sample_pdf: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
