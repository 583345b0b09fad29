#pragma once

#include <string>

// A small PDF written by hand: A4 pages, each with a large page number, a frame, a box
// for a trim area and crop marks, so that imposed sheets show where each page went.
std::string MakeSamplePdf(int pageCount);
