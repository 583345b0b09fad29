#include "platform/pdfhost/pageresources.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"

namespace {

// Name and object number of every entry found, in the order found.
std::vector<std::pair<std::string, int>> Entries(const std::vector<std::pair<std::string, QPDFObjectHandle>>& found)
{
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [name, object] : found)
        entries.emplace_back(name, object.isIndirect() ? object.getObjectID() : 0);
    return entries;
}

} // namespace

// A walk of several kinds finds of each what a walk of that kind alone finds: the same entries
// in the same order, an object met again under one kind not hiding it under another, and a
// form drawn twice walked once.
TEST(PageResourceWalkTest, SeveralKindsInOneWalkFindWhatSeparateWalksFind)
{
    TempDir dir;
    const std::string spot = "[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]";
    WriteRawPdf(dir.File("walk.pdf"), {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 8 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /ColorSpace << /CS 4 0 R /Direct /DeviceRGB >> "
        "/XObject << /A 5 0 R /B 5 0 R /I 6 0 R >> /Shading << /Sh 7 0 R >> >> >>",
        spot,
        // A form whose own resources use the page's colour space again and name the same
        // object under two kinds.
        "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /ColorSpace << /Again 4 0 R /Odd 7 0 R >> "
        "/XObject << /Inner 6 0 R >> /Shading << /Sh2 7 0 R >> >> /Length 0 >>\nstream\n\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace 4 0 R /BitsPerComponent 8 /Length 1 >>\n"
        "stream\nA\nendstream",
        "<< /ShadingType 2 /ColorSpace 4 0 R /Coords [0 0 1 1] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] "
        "/C1 [1] /N 1 >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Again 5 0 R >> "
        "/ColorSpace << /Own [/ICCBased 9 0 R] >> >> >>",
        "<< /N 1 /Length 0 >>\nstream\n\nendstream",
    });
    QPDF pdf;
    pdf.processFile(dir.File("walk.pdf").string().c_str());
    const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    const std::vector<std::string> kinds{"ColorSpace", "XObject", "Shading"};

    PageResourceWalk together(kinds);
    for (const QPDFObjectHandle& page : pages)
        together.AddPage(page);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        PageResourceWalk alone(kinds[k]);
        for (const QPDFObjectHandle& page : pages)
            alone.AddPage(page);
        EXPECT_EQ(Entries(together.Found(k)), Entries(alone.Found())) << kinds[k];
        EXPECT_EQ(together.ContentStreams().size(), alone.ContentStreams().size()) << kinds[k];
    }
    EXPECT_EQ(Entries(together.Found(0)), (std::vector<std::pair<std::string, int>>{
                                              {"CS", 4}, {"Direct", 0}, {"Odd", 7}, {"Own", 0}}));
    EXPECT_EQ(Entries(together.Found(2)), (std::vector<std::pair<std::string, int>>{{"Sh", 7}}));
}
