#include "platform/pdfhost/canonicalpath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

wxString CanonicalPath(const wxString& path)
{
    if (path.empty())
        return path;
    const fs::path given = fs::u8path(path.utf8_string());
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(given, error);
    if (error)
        canonical = given.lexically_normal();
    // A link may lead to a name that is not valid text; the path is then tidied as given rather
    // than becoming empty, which would name no file at all.
    const wxString text = wxString::FromUTF8(canonical.u8string());
    return text.empty() ? wxString::FromUTF8(given.lexically_normal().u8string()) : text;
}
