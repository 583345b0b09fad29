/*
 * Builds a synthetic PDF with qpdf and keeps it in the temporary folder under a name that holds
 * its page count. A missing file is produced in a forked child, which reads the font, makes one
 * shared font object, then gives each page its own noisy image and text stream. The same page
 * count gives the same text and pixels, as the page index is the only input to both. The finished
 * document is written beside its target and renamed into place, and the parent waits for the child
 * before returning the path.
 */
#include "bench/realisticpdf.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace fs = std::filesystem;

namespace {

constexpr double kA5Width = 419.53;
constexpr double kA5Height = 595.28;
constexpr int kImageWidth = 120;
constexpr int kImageHeight = 80;
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kLinesPerPage = 38;

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened yields an empty string, which WriteRealisticPdf takes as failure.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The advances of the printable ASCII characters in thousandths of the em.
QPDFObjectHandle Widths(const std::string& program)
{
    QPDFObjectHandle widths = QPDFObjectHandle::newArray();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType reads the face from the caller's bytes without copying them, so program must
    // outlive the face.
    const bool opened = FT_Init_FreeType(&library) == 0 &&
                        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                                           static_cast<FT_Long>(program.size()), 0, &face) == 0;
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        // Stands when the face did not open or the character fails to load, so the array keeps one
        // entry for each code from 32 to 126, as /FirstChar and /LastChar demand.
        long width = 600;
        // Unscaled metrics are in font units, hence the division by units per em: an advance of
        // 1303 at 2048 units gives 636, the fraction cut off.
        if (opened && FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_SCALE) == 0)
            width = face->glyph->metrics.horiAdvance * 1000 / face->units_per_EM;
        widths.appendItem(QPDFObjectHandle::newInteger(width));
    }
    // The face goes before the library, because FT_Done_FreeType also destroys the faces still
    // open in it.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
    return widths;
}

QPDFObjectHandle EmbeddedFont(QPDF& pdf, const std::string& program)
{
    QPDFObjectHandle file = QPDFObjectHandle::newStream(&pdf, program);
    // /Length1 is the size of the uncompressed font program; /Length changes when the writer
    // compresses the stream.
    file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(program.size())));
    QPDFObjectHandle descriptor = QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232]"
        " /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 >>");
    descriptor.replaceKey("/FontFile2", file);
    QPDFObjectHandle font = QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding >>");
    font.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(kFirstChar));
    font.replaceKey("/LastChar", QPDFObjectHandle::newInteger(kLastChar));
    font.replaceKey("/Widths", Widths(program));
    font.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    return pdf.makeIndirectObject(font);
}

// A photograph stands in: smooth colour with grain, so that it compresses as little as one.
std::string ImagePixels(int page)
{
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(kImageWidth) * kImageHeight * 3);
    // Seeded by page, so images differ between pages yet repeat between runs. The state must not
    // be zero, as the shifts below would keep it there.
    std::uint32_t grain = 2463534242u + static_cast<std::uint32_t>(page) * 7919u;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            // The low five bits give -16 to 15, added alike to all three channels. The sum is
            // clamped, so 250 + 15 becomes 255 instead of wrapping.
            const int noise = static_cast<int>(grain & 31) - 16;
            const int base[3] = {(x + page * 11) % 256, (y * 2 + page * 5) % 256, (x + y + page) % 256};
            for (int channel : base)
                pixels += static_cast<char>(std::clamp(channel + noise, 0, 255));
        }
    }
    return pixels;
}

QPDFObjectHandle Image(QPDF& pdf, int page)
{
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, ImagePixels(page));
    QPDFObjectHandle dictionary = image.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(kImageWidth));
    dictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(kImageHeight));
    dictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    dictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    return image;
}

std::string PageContent(int page)
{
    // The image spans 300 x 200 points, the same 3:2 shape as its pixels, from y 340 to 540: above
    // the text and below the heading at 560.
    std::string content = "q 300 0 0 200 60 340 cm /Im0 Do Q\nBT /F1 9 Tf 11 TL 40 310 Td\n";
    // The ' operator moves down 11 points before it shows a line, so the 19 lines run from y 299
    // to 101.
    for (int line = 0; line < kLinesPerPage / 2; ++line) {
        content += "(Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
                   ": The quick brown fox jumps over the lazy dog, 0123456789.) '\n";
    }
    // BT resets the text position, so 40 560 counts from the page's origin. Pages 0 to 15 are
    // chapter 1, page 16 opens chapter 2.
    content += "ET\nBT /F1 24 Tf 40 560 Td (Chapter " + std::to_string(page / 16 + 1) + ") Tj ET\n";
    return content;
}

} // namespace

bool WriteRealisticPdf(const fs::path& path, int pageCount)
{
    const std::string program = ReadFile(kFontPath);
    if (program.empty())
        return false;
    QPDF pdf;
    pdf.emptyPDF();
    const QPDFObjectHandle font = EmbeddedFont(pdf, program);
    for (int i = 0; i < pageCount; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 " + std::to_string(kA5Width) + " " +
                                                             std::to_string(kA5Height) + "]"));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        QPDFObjectHandle images = QPDFObjectHandle::newDictionary();
        images.replaceKey("/Im0", Image(pdf, i));
        resources.replaceKey("/Font", fonts);
        resources.replaceKey("/XObject", images);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, PageContent(i)));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    // Written under another name first: RealisticPdf accepts any existing file at the final path,
    // so a half-written one must not appear there.
    const fs::path partial = path.string() + ".part";
    try {
        const std::string file = partial.string(); // the writer keeps the pointer
        QPDFWriter writer(pdf, file.c_str());
        writer.setStreamDataMode(qpdf_s_compress);
        writer.write();
    } catch (const std::exception&) {
        return false;
    }
    std::error_code error;
    fs::rename(partial, path, error);
    return !error;
}

fs::path RealisticPdf(int pageCount)
{
    const fs::path path = fs::temp_directory_path() / ("trovane-bench-realistic-" + std::to_string(pageCount) + ".pdf");
    std::error_code error;
    // Reuse goes by name alone, so after a change to the generated content the kept files must be
    // deleted by hand.
    if (fs::exists(path, error))
        return path;
    // Written by a child process, so that the objects of a large document never swell the
    // caller, whose memory every child it starts begins from.
    const pid_t child = fork();
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent,
    // which would otherwise run or print twice.
    if (child == 0)
        _exit(WriteRealisticPdf(path, pageCount) ? 0 : 1);
    int status = 0;
    // A failed fork returns -1, which waitpid would take to mean any child.
    if (child > 0)
        waitpid(child, &status, 0);
    return path;
}
