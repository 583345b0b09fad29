#pragma once

// PDFs that tests make themselves, written with the qpdf library.

#include <filesystem>
#include <string>
#include <vector>

// One page of a PDF that a test writes. Boxes are PDF arrays without brackets ("0 0 595 842");
// an empty box is left out.
struct TestPage {
    std::string mediaBox = "0 0 595 842";
    std::string cropBox;
    std::string trimBox;
    std::string bleedBox;
    int rotate = 0;
    // A Separation space "Spot Gold" and a DeviceN space of "Varnish" and "Orange".
    bool spotInks = false;
};

// Writes the pages with qpdf. A root media box goes on the page tree, and the pages whose
// own media box is empty inherit it.
void WriteTestPdf(const std::filesystem::path& path, const std::vector<TestPage>& pages,
                  const std::string& rootMediaBox = std::string());

// One page whose content stream draws what the content says (PDF operators, no resources).
void WriteTestPdfDrawing(const std::filesystem::path& path, const TestPage& page, const std::string& content);

// count pages of the default size.
void WritePlainPdf(const std::filesystem::path& path, int count);

// Writes a PDF whose pages are the given page dictionaries in PDF syntax; pagesEntries
// ("<< /MediaBox [...] >>") go into the page tree's root, from where pages inherit them.
void WriteTestPdfPages(const std::filesystem::path& path, const std::vector<std::string>& pages,
                  const std::string& pagesEntries = "<< >>");

// The output of a command line, standard error included.
std::string CommandOutput(const std::string& command);

// Writes a PDF straight from object bodies in PDF syntax, numbered from 1, with object 1 the
// catalog: for page trees that the PDF library would not write or would take long to write
// (nested very deep, looping, holding entries that are no pages).
void WriteRawPdf(const std::filesystem::path& path, const std::vector<std::string>& objects);

// One page below a chain of depth page-tree nodes.
void WriteDeepPageTreePdf(const std::filesystem::path& path, int depth);

// A page tree whose inner node lists the root among its kids, after one page.
void WriteLoopingPageTreePdf(const std::filesystem::path& path);

// The forms in which a PDF reaches a user that no reader may take: cut short (a broken
// download), a cross-reference table with broken entries, a "startxref" that points
// elsewhere, a password needed to open it, no pages, a page tree that loops.
enum class UnreadablePdf { kTruncated, kBrokenXrefTable, kWrongStartxref, kUserPassword, kNoPages, kLoopingPageTree };
void WriteUnreadablePdf(const std::filesystem::path& path, UnreadablePdf form);

// Five pages of 200 x 200 in a file of a few hundred bytes: the first four draw one image
// that declares side x side grey pixels (and holds 64 bytes), directly, inside a form, as an
// annotation's appearance and inline; the fifth draws a black square at (10, 10) of 20 x 20.
void WriteHugeImagePdf(const std::filesystem::path& path, int side);
