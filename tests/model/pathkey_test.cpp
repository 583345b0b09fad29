/*
 * Two spellings of a path must count as one file exactly when they lead to the same place on disk,
 * with letter case still telling names apart.
 */
#include "model/pathkey.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/tempdir.h"

namespace {

TEST(PathKey, SpellingsOfOneFileShareTheKey)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    // link resolves to the directory real, so link/x.pdf matches only if directory links are
    // followed; x.pdf itself is never created.
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"real/x.pdf", "real/./x.pdf", true},
        {"real/x.pdf", "real/../real/x.pdf", true},
        {"real/x.pdf", "link/x.pdf", true},
        {"real/x.pdf", "real/X.pdf", false},
        {"real/x.pdf", "real/x.PDF", false},
        {"real/x.pdf", "real/y.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(IsSamePath(dir.FileWx(c.a), dir.FileWx(c.b)), c.same);
    }
}

TEST(PathKey, EmptyPathStaysEmpty)
{
    EXPECT_TRUE(PathKey(wxString()).empty());
}

} // namespace
