#include "platform/pdfhost/pageresources.h"

#include <algorithm>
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

namespace {

std::string Form(const std::string& resources)
{
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources " + resources +
           " /Length 0 >>\nstream\n\nendstream";
}

std::string Spot(const std::string& name)
{
    return "[/Separation /" + name + " /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]";
}

std::string PageWith(const std::string& resources)
{
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources + " >>";
}

// A catalog and a page tree of the pages, which are objects 3 on; then the other objects.
std::vector<std::string> DocumentObjects(const std::vector<std::string>& pages, const std::vector<std::string>& others)
{
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
                                         " >>"};
    objects.insert(objects.end(), pages.begin(), pages.end());
    objects.insert(objects.end(), others.begin(), others.end());
    return objects;
}

// Forms from object first on, each drawing the next; the last has a spot colour of its own.
std::vector<std::string> FormChain(int first, int count)
{
    std::vector<std::string> forms;
    for (int i = 0; i < count - 1; ++i)
        forms.push_back(Form("<< /XObject << /F " + std::to_string(first + i + 1) + " 0 R >> >>"));
    forms.push_back(Form("<< /ColorSpace << /Deep " + Spot("Deep") + " >> >>"));
    return forms;
}

// The entries with a repeat of the same name and object left out: a memo may report a direct
// object again that a walk without it had found once.
std::vector<std::pair<std::string, int>> Once(const std::vector<std::pair<std::string, int>>& entries)
{
    std::vector<std::pair<std::string, int>> once;
    for (const auto& entry : entries) {
        if (std::find(once.begin(), once.end(), entry) == once.end())
            once.push_back(entry);
    }
    return once;
}

struct MemoCase {
    const char* what;
    std::vector<std::string> objects;
};

// Eight Type 3 fonts written inline, each with the resources given and a glyph, object 6.
std::string InlineType3Fonts(const std::string& resources)
{
    std::string fonts = "<< ";
    for (int i = 1; i <= 8; ++i)
        fonts += "/T" + std::to_string(i) + " << /Type /Font /Subtype /Type3 /Resources " + resources +
                 " /CharProcs << /g 6 0 R >> >> ";
    return fonts + ">>";
}

const char* const kGlyph = "<< /Length 0 >>\nstream\n\nendstream";

} // namespace

// Walked page by page with one memo, each page finds what a walk of its own finds, whatever
// the pages share and however deep their forms go.
TEST(PageResourceWalkTest, AMemoFindsOnEveryPageWhatAWalkWithoutItFinds)
{
    const std::vector<std::string> kinds{"ColorSpace", "XObject", "Shading"};
    const std::vector<MemoCase> cases{
        {"a form on two pages, once inside another form",
         DocumentObjects({PageWith("<< /XObject << /A 6 0 R >> /ColorSpace << /P " + Spot("Page") + " >> >>"),
                   PageWith("<< /XObject << /B 7 0 R >> >>"), PageWith("<< /XObject << /A 6 0 R >> >>")},
                  {Form("<< /ColorSpace << /Gold " + Spot("Gold") + " /Shared 8 0 R >> >>"),
                   Form("<< /XObject << /Inner 6 0 R >> /ColorSpace << /Shared 8 0 R >> >>"), Spot("Shared")})},
        {"one resource dictionary for every page",
         DocumentObjects({PageWith("6 0 R"), PageWith("6 0 R"), PageWith("<< /XObject << /A 7 0 R >> >>")},
                  {"<< /XObject << /A 7 0 R >> /ColorSpace << /Own " + Spot("Own") + " >> >>",
                   Form("<< /ColorSpace << /Silver " + Spot("Silver") + " >> /Shading << /Sh 8 0 R >> >>"),
                   "<< /ShadingType 2 /ColorSpace " + Spot("Shaded") +
                       " /Coords [0 0 1 1] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>"})},
        {"forms that draw each other",
         DocumentObjects({PageWith("<< /XObject << /A 5 0 R >> >>"), PageWith("<< /XObject << /B 6 0 R >> >>")},
                  {Form("<< /XObject << /B 6 0 R >> /ColorSpace << /A " + Spot("InA") + " >> >>"),
                   Form("<< /XObject << /A 5 0 R >> /ColorSpace << /B " + Spot("InB") + " >> >>")})},
        {"forms nested deeper than a walk goes, entered at the top and half-way down",
         DocumentObjects({PageWith("<< /XObject << /F 6 0 R >> >>"), PageWith("<< /XObject << /F 26 0 R >> >>"),
                   PageWith("<< /XObject << /F 6 0 R >> >>")},
                  FormChain(6, 40))},
        // Fonts written inline are not owners walked once: each path back to what they share
        // was walked, eight to the power of the depth bound.
        {"inline fonts whose resources are the dictionary that holds them",
         DocumentObjects({PageWith("5 0 R"), PageWith("5 0 R")},
                  {"<< /Font " + InlineType3Fonts("5 0 R") + " /ColorSpace << /Gold " + Spot("Gold") + " >> >>",
                   kGlyph})},
        {"inline fonts whose resources name again the font dictionary that holds them",
         DocumentObjects({PageWith("7 0 R"), PageWith("7 0 R")},
                  {InlineType3Fonts("<< /Font 5 0 R /ColorSpace << /Inner " + Spot("Inner") + " >> >>"), kGlyph,
                   "<< /Font 5 0 R >>"})},
    };
    for (const MemoCase& memoCase : cases) {
        TempDir dir;
        WriteRawPdf(dir.File("memo.pdf"), memoCase.objects);
        QPDF pdf;
        pdf.processFile(dir.File("memo.pdf").string().c_str());
        PageResourceMemo memo(kinds);
        for (const QPDFObjectHandle& page : pdf.getAllPages()) {
            PageResourceWalk alone(kinds);
            alone.AddPage(page);
            PageResourceWalk remembered(memo);
            remembered.AddPage(page);
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                EXPECT_EQ(Once(Entries(remembered.Found(k))), Once(Entries(alone.Found(k))))
                    << memoCase.what << ", page " << page.getObjectID() << ", " << kinds[k];
            }
        }
        EXPECT_GT(memo.Size(), 0u) << memoCase.what;
    }
}
