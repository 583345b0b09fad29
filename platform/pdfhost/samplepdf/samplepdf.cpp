/*
 * Builds a small PDF in memory, with a large page number on every page. PageContent writes the
 * drawing operators of one page; MakeSamplePdf wraps them in numbered objects, joins these into
 * one string and notes the offset of each for the cross-reference table. Object numbers follow
 * from the position in the list, so the order of the push_back calls must match the references
 * written into the text.
 */
#include "platform/pdfhost/samplepdf/samplepdf.h"

#include <cstdio>
#include <vector>

namespace {

constexpr double kWidth = 595.0;  // A4 in points
constexpr double kHeight = 842.0;
constexpr double kDigitWidth = 0.556; // Helvetica-Bold digits, in ems

// Formats with fewer than four placeholders ignore the spare values. Output is cut at 127
// characters.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

std::string PageContent(int number, int pageCount)
{
    std::string content;
    // A light tint over the trim area, different on odd and even pages.
    content += number % 2 ? "0.85 0.92 1 rg\n" : "1 0.92 0.85 rg\n";
    content += Format("%.1f %.1f %.1f %.1f re f\n", 36, 36, kWidth - 72, kHeight - 72);
    content += "0.1 0.2 0.6 RG 4 w\n";
    content += Format("%.1f %.1f %.1f %.1f re S\n", 36, 36, kWidth - 72, kHeight - 72);
    content += "0.8 0.1 0.1 RG 2 w\n";
    content += Format("%.1f %.1f %.1f %.1f re S\n", 120, 560, kWidth - 240, 180);
    content += "0 0 0 RG 0.5 w\n";
    for (double y : {36.0, kHeight - 36}) {
        for (double x : {36.0, kWidth - 36}) {
            // Marks point away from the page's middle: at the left corner x is 36 and dx is -1, so
            // the line runs from 30 to 6.
            const double dx = x < kWidth / 2 ? -1 : 1;
            const double dy = y < kHeight / 2 ? -1 : 1;
            content += Format("%.1f %.1f m %.1f %.1f l S\n", x + dx * 6, y, x + dx * 30, y);
            content += Format("%.1f %.1f m %.1f %.1f l S\n", x, y + dy * 6, x, y + dy * 30);
        }
    }
    const std::string digits = std::to_string(number);
    const double size = 260;
    // Centres the number: "12" is 260 * 0.556 * 2 = 289.12 wide, so it starts at (595 - 289.12) /
    // 2, about 152.9.
    const double textWidth = size * kDigitWidth * static_cast<double>(digits.size());
    content += "0.1 0.1 0.1 rg\nBT /F1 " + Format("%.0f", size) + " Tf ";
    content += Format("%.1f %.1f Td", (kWidth - textWidth) / 2, 240) + " (" + digits + ") Tj ET\n";
    content += "BT /F1 28 Tf " + Format("%.1f %.1f Td", 140, 640);
    content += " (Page " + digits + " of " + std::to_string(pageCount) + ") Tj ET\n";
    return content;
}

} // namespace

std::string MakeSamplePdf(int pageCount)
{
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
    std::vector<std::string> objects;
    std::string kids;
    for (int i = 0; i < pageCount; ++i) {
        // Pages take the even numbers from 4 and their contents the odd ones after: the third
        // page, i = 2, is object 8 with content 9.
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (int i = 0; i < pageCount; ++i) {
        const std::string content = PageContent(i + 1, pageCount);
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]"
                          " /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        // The content ends in a newline, counted in the length, so endstream starts a line of its
        // own.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "endstream");
    }
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the offset of its "N 0 obj" line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // One more than the objects, for the free entry 0 that heads the table.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        // Each entry must be exactly 20 bytes, as readers find entries by multiplying; the space
        // before the newline makes up the count.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\n";
    pdf += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}
