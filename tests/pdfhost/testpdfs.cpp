/*
 * Helpers that build a small PDF from page dictionaries given as text and that capture what a
 * command prints.
 */
#include "tests/pdfhost/testpdfs.h"

#include <cstdio>
#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

void WriteTestPdf(const std::filesystem::path& path, const std::vector<std::string>& pages,
                  const std::string& pagesEntries)
{
    QPDF pdf;
    pdf.emptyPDF();
    for (const std::string& page : pages) {
        QPDFObjectHandle object = pdf.makeIndirectObject(QPDFObjectHandle::parse(page));
        // Replaces any /Contents in the given text, so each page draws the same small square.
        object.replaceKey("/Contents", pdf.newStream("0 g 10 10 20 20 re f"));
        pdf.addPage(object, false);
    }
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle entries = QPDFObjectHandle::parse(pagesEntries);
    // Done after the pages are added; a key given here overwrites one of the same name in the
    // tree.
    for (const std::string& key : entries.getKeys()) {
        tree.replaceKey(key, entries.getKey(key));
    }
    const std::string file = path.string(); // the writer keeps the pointer
    QPDFWriter writer(pdf, file.c_str());
    writer.write();
}

std::string CommandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    // A pipe that could not be opened gives an empty string. A line longer than the buffer arrives
    // in pieces and is joined again.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
        output += buffer;
    }
    return output;
}
