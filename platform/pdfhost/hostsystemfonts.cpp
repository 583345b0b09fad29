/*
 * Answers font questions through one fontconfig configuration, loaded at first use. A lookup by
 * face name goes through the cache of names, then a fontconfig match, then the map of files that
 * already have a handle. Attributes and font programs are read later through that handle. Handles
 * count up from 1 and are never withdrawn, so one stays good as long as this object.
 */
#include "platform/pdfhost/hostsystemfonts.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>

struct HostSystemFonts::Config {
    FcConfig* config = nullptr;
    ~Config()
    {
        if (config)
            FcConfigDestroy(config);
    }
};

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

wxString StringOf(FcPattern* pattern, const char* object, int index = 0)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return wxString();
    return wxString::FromUTF8(reinterpret_cast<const char*>(value));
}

// A pattern can carry several family names, so they are tried by index until fontconfig has no
// more. The comparison is exact, case included.
bool HasFamily(FcPattern* pattern, const wxString& family)
{
    for (int i = 0;; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, i, &value) != FcResultMatch)
            return false;
        if (wxString::FromUTF8(reinterpret_cast<const char*>(value)) == family)
            return true;
    }
}

} // namespace

// Defined here, where Config is complete, because the unique_ptr's destructor needs that.
HostSystemFonts::HostSystemFonts() = default;
HostSystemFonts::~HostSystemFonts() = default;

HostSystemFonts::Config& HostSystemFonts::Fontconfig()
{
    if (m_config)
        return *m_config;
    auto config = std::make_unique<Config>();
    config->config = FcInitLoadConfigAndFonts();
    if (!config->config)
        throw HostError(kHostErrorState, "The system's fonts cannot be listed: fontconfig does not start.");
    for (const std::string& folder : m_folders)
        FcConfigAppFontAddDir(config->config, reinterpret_cast<const FcChar8*>(folder.c_str()));
    // Stored last: when the start fails, m_config stays empty and the next call tries again.
    m_config = std::move(config);
    return *m_config;
}

bool HostSystemFonts::AddFontFolder(const std::string& folder)
{
    m_folders.push_back(folder);
    // A name that had no match may have one now. Handles given out before stay as they are.
    m_byFace.clear();
    // Before fontconfig has started, true means only that the folder was noted; Fontconfig() adds
    // it later.
    if (!m_config)
        return true;
    return FcConfigAppFontAddDir(m_config->config, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue;
}

std::vector<wxString> HostSystemFonts::SystemFontFaceNames()
{
    FcConfig* config = Fontconfig().config;
    PatternPtr all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    // The empty pattern matches every font, and the object set limits the answer to family names.
    std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(config, all.get(), objects.get()));
    std::vector<wxString> names;
    for (int i = 0; set && i < set->nfont; ++i) {
        const wxString family = StringOf(set->fonts[i], FC_FAMILY);
        if (!family.empty())
            names.push_back(family);
    }
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

SystemFont HostSystemFonts::FindSystemFont(const SystemFontQuery& query, int)
{
    if (query.faceName.empty())
        return SystemFont();
    // The face name is the only part of the query that matters, so it is enough as the key.
    const auto known = m_byFace.find(query.faceName);
    if (known != m_byFace.end())
        return known->second;
    const SystemFont font = MatchSystemFont(query.faceName);
    m_byFace[query.faceName] = font;
    return font;
}

SystemFont HostSystemFonts::MatchSystemFont(const wxString& faceName)
{
    FcConfig* config = Fontconfig().config;
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.utf8_str().data()));
    // FcFontMatch needs both substitutions done first. They can bring in other families, so the
    // match may be a different font, which the family check below turns down.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || !HasFamily(match.get(), faceName) || StringOf(match.get(), FC_FONTFORMAT) != "TrueType")
        return SystemFont();
    // Empty when fontconfig names no file or the path is not valid UTF-8; no handle is made then.
    const std::string file = StringOf(match.get(), FC_FILE).utf8_string();
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    if (file.empty())
        return SystemFont();
    // One file and index keep one handle, also when found under another family name or again after
    // AddFontFolder has cleared the names.
    const auto known = m_byFile.find({file, index});
    if (known != m_byFile.end())
        return known->second;
    const SystemFont font(++m_last);
    m_fonts[font] = Found{file, index, faceName, StringOf(match.get(), FC_STYLE), nullptr};
    m_byFile[{file, index}] = font;
    return font;
}

HostSystemFonts::Found& HostSystemFonts::FoundOf(SystemFont font)
{
    const auto it = m_fonts.find(font);
    if (it == m_fonts.end())
        throw HostError(kHostErrorBadHandle, "The system font is not known.");
    return it->second;
}

std::shared_ptr<const FontProgram> HostSystemFonts::ProgramOf(SystemFont font)
{
    Found& found = FoundOf(font);
    // If loading throws, program stays empty and a later call tries again.
    if (!found.program)
        found.program = std::make_shared<const FontProgram>(found.file, found.index);
    return found.program;
}

SystemFontAttributes HostSystemFonts::AttributesOf(SystemFont font)
{
    const Found& found = FoundOf(font);
    // ProgramOf may fill in this same entry; map entries do not move, so found stays valid.
    const std::uint16_t flags = ProgramOf(font)->EmbeddingFlags();
    SystemFontAttributes attributes;
    attributes.faceName = found.family;
    attributes.styleName = found.style;
    attributes.fileName = wxString::FromUTF8(found.file);
    // Restricted licences and bitmap-only embedding leave nothing we may embed: the document
    // gets outlines or nothing.
    if (flags & (0x0002 | 0x0200))
        attributes.licence |= kFontLicenceNoEmbedding | kFontLicenceNoSubset;
    if (flags & 0x0100)
        attributes.licence |= kFontLicenceNoSubset;
    return attributes;
}
