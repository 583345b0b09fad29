/*
 * Asks Fontconfig which family it would use for a face name, by matching a pattern built from that
 * name and reading the family of the best font.
 */
#include "host/fontfamily.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

} // namespace

wxString ResolvedFontFamily(const wxString& faceName)
{
    if (faceName.empty() || !FcInit())
        return wxString();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.utf8_str().data()));
    // Both substitutions must precede FcFontMatch, which expects a pattern with aliases and
    // defaults already filled in.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family)
        return wxString();
    // The family string belongs to the match, so it is copied before the match is destroyed.
    return wxString::FromUTF8(reinterpret_cast<const char*>(family));
}
