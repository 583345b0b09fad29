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
    return wxString::FromUTF8(canonical.u8string());
}

bool IsSamePath(const wxString& a, const wxString& b)
{
    return a == b || PathKey(a) == PathKey(b);
}
