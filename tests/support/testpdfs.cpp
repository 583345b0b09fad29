/*
 * Produces test PDFs in two ways. Well-formed documents are built as qpdf objects and laid out by
 * its writer. Odd structures go through WriteRawPdf, which joins object bodies as text and works
 * out the cross-reference table itself; most damaged forms are such a file, cut or edited after it
 * is written. The password-protected form uses both: a raw file is read back and encrypted by
 * qpdf. CommandOutput stands apart and runs a shell command.
 */
#include "tests/support/testpdfs.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

QPDFObjectHandle Box(const std::string& numbers)
{
    return QPDFObjectHandle::parse("[" + numbers + "]");
}

QPDFObjectHandle SpotColourSpaces(QPDF& pdf)
{
    // In a PDF name #20 is a space. The type 2 function runs in a straight line from C0 to C1, so
    // a full tint gives CMYK 0, 0.2, 0.8, 0.1 and half a tint gives half of each.
    QPDFObjectHandle spaces = QPDFObjectHandle::parse(
        "<< /CS0 [/Separation /Spot#20Gold /DeviceCMYK"
        " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.8 0.1] /N 1 >>] >>");
    // Takes two tints and has to leave four CMYK values. Tints a and b with two zeros pushed are a
    // b 0 0; rolling the four by two gives 0 0 a b, so Varnish becomes yellow and Orange black.
    QPDFObjectHandle function = QPDFObjectHandle::newStream(&pdf, "{ 0 0 4 2 roll }");
    function.getDict().replaceKey("/FunctionType", QPDFObjectHandle::newInteger(4));
    function.getDict().replaceKey("/Domain", QPDFObjectHandle::parse("[0 1 0 1]"));
    function.getDict().replaceKey("/Range", QPDFObjectHandle::parse("[0 1 0 1 0 1 0 1]"));
    QPDFObjectHandle deviceN = QPDFObjectHandle::parse("[/DeviceN [/Varnish /Orange] /DeviceCMYK null]");
    // The function is a stream, which cannot be written inside the parsed array, so null holds its
    // place at index 3 until here.
    deviceN.setArrayItem(3, function);
    spaces.replaceKey("/CS1", deviceN);
    return spaces;
}

QPDFObjectHandle MakePage(QPDF& pdf, const TestPage& wanted, std::string content = std::string())
{
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page >>");
    // The default content paints with both colour spaces, so that the inks are used and not merely
    // declared. It names CS0 and CS1, which exist only when spotInks adds the resources below.
    if (content.empty())
        content = wanted.spotInks ? "/CS0 cs 1 scn 0 0 10 10 re f /CS1 cs 1 1 scn 0 0 5 5 re f\n" : "q Q\n";
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (wanted.spotInks)
        resources.replaceKey("/ColorSpace", SpotColourSpaces(pdf));
    page.replaceKey("/Resources", resources);
    // An empty media box gets a placeholder of 1 x 1 for now; WriteTestPdf takes it away once the
    // page is in the tree.
    page.replaceKey("/MediaBox", Box(wanted.mediaBox.empty() ? "0 0 1 1" : wanted.mediaBox));
    if (!wanted.cropBox.empty())
        page.replaceKey("/CropBox", Box(wanted.cropBox));
    if (!wanted.trimBox.empty())
        page.replaceKey("/TrimBox", Box(wanted.trimBox));
    if (!wanted.bleedBox.empty())
        page.replaceKey("/BleedBox", Box(wanted.bleedBox));
    if (wanted.rotate != 0)
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(wanted.rotate));
    return pdf.makeIndirectObject(page);
}

} // namespace

void WriteTestPdf(const std::filesystem::path& path, const std::vector<TestPage>& pages,
                  const std::string& rootMediaBox)
{
    QPDF pdf;
    pdf.emptyPDF();
    std::vector<QPDFObjectHandle> made;
    for (const TestPage& wanted : pages) {
        made.push_back(MakePage(pdf, wanted));
        pdf.addPage(made.back(), false);
    }
    // Set after adding, so that qpdf does not push the inherited box down to the pages.
    if (!rootMediaBox.empty())
        pdf.getRoot().getKey("/Pages").replaceKey("/MediaBox", Box(rootMediaBox));
    // The handles in made refer to the same indirect objects as the page tree, so removing the
    // placeholder here changes the added pages. Without a root media box, such a page ends up with
    // none at all.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].mediaBox.empty())
            made[i].removeKey("/MediaBox");
    }
    QPDFWriter writer(pdf, path.string().c_str());
    // A fixed file ID keeps the output from differing between runs through the ID.
    writer.setStaticID(true);
    writer.write();
}

void WriteTestPdfDrawing(const std::filesystem::path& path, const TestPage& page, const std::string& content)
{
    QPDF pdf;
    pdf.emptyPDF();
    pdf.addPage(MakePage(pdf, page, content), false);
    QPDFWriter writer(pdf, path.string().c_str());
    writer.setStaticID(true);
    writer.write();
}

void WritePlainPdf(const std::filesystem::path& path, int count)
{
    // The count must not be negative: the cast would turn it into a huge size.
    WriteTestPdf(path, std::vector<TestPage>(static_cast<size_t>(count)));
}

void WriteTestPdfPages(const std::filesystem::path& path, const std::vector<std::string>& pages,
                  const std::string& pagesEntries)
{
    QPDF pdf;
    pdf.emptyPDF();
    for (const std::string& page : pages) {
        QPDFObjectHandle object = pdf.makeIndirectObject(QPDFObjectHandle::parse(page));
        // Replaces any contents the given dictionary names, so each page draws the same black
        // square of 20 x 20.
        object.replaceKey("/Contents", pdf.newStream("0 g 10 10 20 20 re f"));
        pdf.addPage(object, false);
    }
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle entries = QPDFObjectHandle::parse(pagesEntries);
    // These entries overwrite keys the tree already has; a /Kids or /Count among them would
    // replace what addPage has built up.
    for (const std::string& key : entries.getKeys()) {
        tree.replaceKey(key, entries.getKey(key));
    }
    const std::string file = path.string(); // the writer keeps the pointer
    QPDFWriter writer(pdf, file.c_str());
    writer.write();
}

std::string CommandOutput(const std::string& command)
{
    // The pointer's deleter calls pclose on return, which waits for the command to end; its exit
    // status is dropped. If popen fails, the pointer is null and the result is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
        output += buffer;
    }
    return output;
}

void WriteRawPdf(const std::filesystem::path& path, const std::vector<std::string>& objects)
{
    std::string text = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, since the table needs the byte where "N 0 obj"
        // begins. The first offset is 9, the length of the header line.
        offsets.push_back(text.size());
        text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = text.size();
    // Entry 0 heads the list of free objects, so the table, like /Size in the trailer, counts one
    // more than the objects given.
    text += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (const size_t offset : offsets) {
        // An entry must be exactly 20 bytes, the space before the newline included, because
        // readers reach entry N by multiplying.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        text += entry;
    }
    text += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
            + std::to_string(xref) + "\n%%EOF\n";
    // The temporary stream closes the file at the end of this statement, so callers can read, cut
    // or edit it right away.
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

const std::vector<std::string> kOnePageObjects{"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
                                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>"};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The one-page PDF with the first occurrence of what replaced by with.
void WriteEditedPdf(const std::filesystem::path& path, const std::string& what, const std::string& with)
{
    WriteRawPdf(path, kOnePageObjects);
    std::string text = ReadAll(path);
    // The text to replace must occur in the file: otherwise find gives npos and replace throws.
    text.replace(text.find(what), what.size(), with);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

void WriteUnreadablePdf(const std::filesystem::path& path, UnreadablePdf form)
{
    switch (form) {
    case UnreadablePdf::kTruncated: {
        WriteRawPdf(path, kOnePageObjects);
        // The table of this file starts at byte 186 of 329, so the cut at 164 falls inside the
        // page object and takes the table and the trailer with it.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        return;
    }
    case UnreadablePdf::kBrokenXrefTable:
        // This is the entry of object 1, which starts at byte 9. The replacement is also 18
        // characters long, so the other entries stay where they are.
        WriteEditedPdf(path, "0000000009 00000 n", "00000x0009 0z000 q");
        return;
    case UnreadablePdf::kWrongStartxref: {
        WriteRawPdf(path, kOnePageObjects);
        const std::string text = ReadAll(path);
        // The 10 skips "startxref" and its newline. The number is read from a first copy because
        // WriteEditedPdf writes the file anew and needs the exact text to find. Here 186 becomes
        // 17, which is where the dictionary of object 1 begins.
        const size_t number = text.find("startxref\n") + 10;
        WriteEditedPdf(path, "startxref\n" + text.substr(number, text.find('\n', number) - number), "startxref\n17");
        return;
    }
    case UnreadablePdf::kUserPassword: {
        // qpdf still reads from its source while it writes, so the plain file needs a name of its
        // own and is removed only after the write.
        const std::filesystem::path plain = path.string() + ".plain";
        WriteRawPdf(plain, kOnePageObjects);
        QPDF pdf;
        pdf.processFile(plain.string().c_str());
        // The writer keeps the name until it writes.
        const std::string name = path.string();
        QPDFWriter writer(pdf, name.c_str());
        writer.setR6EncryptionParameters("secret", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
        writer.write();
        std::filesystem::remove(plain);
        return;
    }
    case UnreadablePdf::kNoPages:
        WriteRawPdf(path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 0 /Kids [] >>"});
        return;
    case UnreadablePdf::kLoopingPageTree:
        WriteLoopingPageTreePdf(path);
        return;
    }
}

void WriteDeepPageTreePdf(const std::filesystem::path& path, int depth)
{
    // 1 catalog, 2 .. depth + 1 the chain of nodes, depth + 2 the page.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    // The node for a level is object level + 2 and points to the next number. With depth 3 the
    // nodes are objects 2, 3 and 4, and the last points to the page, object 5; with depth 0 the
    // catalog points straight at the page.
    for (int level = 0; level < depth; ++level)
        objects.push_back("<< /Type /Pages /Count 1 /Kids [" + std::to_string(level + 3) + " 0 R] >>");
    objects.push_back("<< /Type /Page /MediaBox [0 0 200 300] >>");
    WriteRawPdf(path, objects);
}

void WriteLoopingPageTreePdf(const std::filesystem::path& path)
{
    // Following the kids leads from 2 to 3, then to page 4 and back to 2, so a reader that neither
    // remembers visited nodes nor limits its depth would go round for ever.
    WriteRawPdf(path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 2 /Kids [3 0 R] >>",
                       "<< /Type /Pages /Count 2 /Parent 2 0 R /Kids [4 0 R 2 0 R] >>",
                       "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 300] >>"});
}

namespace {

std::string RawStream(const std::string& data, const std::string& entries)
{
    // The length counts the data alone, not the newline put before endstream.
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

} // namespace

void WriteHugeImagePdf(const std::filesystem::path& path, int side)
{
    // The data falls far short of a large declared size: a side of 1000 promises 1,000,000 bytes
    // of grey and 64 are there.
    const std::string huge = RawStream(std::string(64, '\x55'), "/Type /XObject /Subtype /Image /Width " +
                                                                    std::to_string(side) + " /Height " +
                                                                    std::to_string(side) +
                                                                    " /ColorSpace /DeviceGray /BitsPerComponent 8");
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] ";
    // Object numbers follow from the position in this list, so an insertion in the middle shifts
    // every later reference. 7 is the image and 9 the form, which the second page and the
    // annotation share. The inline image's page is object 12, and /Kids names it before 6 so that
    // the black square stays on the last page.
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 12 0 R 6 0 R] /Count 5 >>",
        page + "/Resources << /XObject << /Im 7 0 R >> >> /Contents 8 0 R >>",
        page + "/Resources << /XObject << /Fm 9 0 R >> >> /Contents 10 0 R >>",
        page + "/Annots [<< /Type /Annot /Subtype /Stamp /F 4 /Rect [0 0 100 100] /AP << /N 9 0 R >> >>] >>",
        page + "/Contents 11 0 R >>",
        huge,
        RawStream("q 100 0 0 100 50 50 cm /Im Do Q", ""),
        RawStream("q 100 0 0 100 0 0 cm /Im Do Q",
                  "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im 7 0 R >> >>"),
        RawStream("/Fm Do", ""),
        RawStream("0 g 10 10 20 20 re f", ""),
        page + "/Contents 13 0 R >>",
        RawStream("q 100 0 0 100 50 50 cm BI /W " + std::to_string(side) + " /H " + std::to_string(side) +
                      " /CS /G /BPC 8 ID " + std::string(64, '\x55') + " EI Q",
                  ""),
    });
}
