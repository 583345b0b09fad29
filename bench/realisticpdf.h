#pragma once

#include <filesystem>

// A document as print work arrives: A5 pages, each with a column of text set in one TrueType
// font embedded once for the whole file, and an image of its own. Written to the path; false
// when the system's DejaVu Sans cannot be read or the file cannot be written.
bool WriteRealisticPdf(const std::filesystem::path& path, int pageCount);

// The file for that page count in the system's temporary folder, written on first use and
// kept for later runs, so that a 10,000-page input is made once.
std::filesystem::path RealisticPdf(int pageCount);
