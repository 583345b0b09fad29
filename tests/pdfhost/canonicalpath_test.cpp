// The host keeps its documents under CanonicalPath, the plug-in its files under PathKey: the
// host is a program of its own and keeps its own, but the two must name every path alike, or a
// document the plug-in asks for is not the one the host has open.
#include "platform/pdfhost/canonicalpath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/pathkey.h"
#include "tests/support/tempdir.h"

namespace {

TEST(CanonicalPath, AgreesWithThePluginsKeyOnEveryPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    std::ofstream(dir.File("real/x.pdf")) << "%PDF-1.4\n";
    std::ofstream(dir.File("plain.txt")) << "not a folder";
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    std::filesystem::create_symlink(dir.File("real/x.pdf"), dir.File("alias.pdf"));
    const std::string tooLong(300, 'n');
    const std::string root = dir.Path().string();
    const std::string cases[] = {
        "",
        root + "/real/x.pdf",
        root + "/real/./x.pdf",
        root + "/real/../real/x.pdf",
        root + "//real///x.pdf",
        root + "/link/x.pdf",
        root + "/alias.pdf",
        root + "/real/",
        root + "/real/missing.pdf",
        root + "/missing/./deeper/../x.pdf",
        // The system refuses these: a file taken for a folder, a name longer than any allowed.
        root + "/plain.txt/./x.pdf",
        root + "/real/" + tooLong + "/../x.pdf",
        "relative/./x.pdf",
        "/",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const wxString text = wxString::FromUTF8(path);
        EXPECT_EQ(CanonicalPath(text), PathKey(text));
    }
}

} // namespace
