#include "model/pathkey.h"

#include <filesystem>
#include <system_error>

wxString PathKey(const wxString& path)
{
    if (path.empty())
        return path;
    const wxScopedCharBuffer utf8 = path.utf8_str();
    const std::filesystem::path given = std::filesystem::u8path(std::string(utf8.data(), utf8.length()));
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(given, error);
    if (error)
        canonical = given.lexically_normal();
    // A link may lead to a name that is not valid text: keep the key in the given text rather
    // than letting every such file share the empty key.
    const wxString key = wxString::FromUTF8(canonical.u8string());
    return key.empty() ? wxString::FromUTF8(given.lexically_normal().u8string()) : key;
}

bool IsSamePath(const wxString& a, const wxString& b)
{
    return a == b || PathKey(a) == PathKey(b);
}
