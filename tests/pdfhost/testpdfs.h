#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes a PDF whose pages are the given page dictionaries in PDF syntax; pagesEntries
// ("<< /MediaBox [...] >>") go into the page tree's root, from where pages inherit them.
void WriteTestPdf(const std::filesystem::path& path, const std::vector<std::string>& pages,
                  const std::string& pagesEntries = "<< >>");

// The output of a command line, standard error included.
std::string CommandOutput(const std::string& command);
