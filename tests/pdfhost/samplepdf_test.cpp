#include "platform/pdfhost/samplepdf/samplepdf.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// A reader finds every object through the cross-reference table: each offset must point at
// the object's header, and startxref at the table.
TEST(SamplePdf, CrossReferenceOffsetsPointAtTheirObjects)
{
    const std::string pdf = MakeSamplePdf(3);
    const auto startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t xref = std::strtoul(pdf.c_str() + startxref + 10, nullptr, 10);
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const std::size_t objects = 3 + 2 * 3;
    std::size_t entry = pdf.find('\n', pdf.find('\n', xref) + 1) + 1 + 20; // past object 0
    for (std::size_t n = 1; n <= objects; ++n, entry += 20) {
        const std::size_t offset = std::strtoul(pdf.c_str() + entry, nullptr, 10);
        const std::string header = std::to_string(n) + " 0 obj";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << "object " << n;
    }
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
    EXPECT_NE(pdf.find("(Page 3 of 3) Tj"), std::string::npos);
}
