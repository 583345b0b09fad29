/*
 * mkdtemp creates the folder and writes its unique name over the X's in the pattern, so the path
 * is taken only afterwards; removal errors are dropped because a destructor must not throw.
 */
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "trovane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

wxString TempDir::FileWx(const std::string& name) const
{
    return wxString::FromUTF8(File(name).string());
}
