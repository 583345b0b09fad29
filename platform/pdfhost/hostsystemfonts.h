#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdfhost/fontprogram.h"
#include "platform/pdfhost/hostapi.h"

// The system's fonts through fontconfig: a face is found only under its exact family name and
// only with TrueType outlines, since fontconfig by itself always answers with some font.
class HostSystemFonts : public SystemFontServices {
public:
    HostSystemFonts();
    ~HostSystemFonts() override;
    HostSystemFonts(const HostSystemFonts&) = delete;
    HostSystemFonts& operator=(const HostSystemFonts&) = delete;

    std::vector<wxString> SystemFontFaceNames() override;
    SystemFont FindSystemFont(const SystemFontQuery& query, int matchFlags) override;
    SystemFontAttributes AttributesOf(SystemFont font) override;

    // The font's program, read at the first need and kept.
    std::shared_ptr<const FontProgram> ProgramOf(SystemFont font);

    // Test hook: the fonts of the folder join the system's.
    bool AddFontFolder(const std::string& folder);

private:
    struct Found {
        std::string file;
        int index = 0;
        wxString family;
        wxString style;
        std::shared_ptr<const FontProgram> program;
    };
    Found& FoundOf(SystemFont font);
    SystemFont MatchSystemFont(const wxString& faceName);
    // Starts fontconfig at the first need: listing the system's fonts takes a while.
    struct Config;
    Config& Fontconfig();

    std::unique_ptr<Config> m_config;
    std::vector<std::string> m_folders;
    std::map<SystemFont, Found> m_fonts;
    std::map<std::pair<std::string, int>, SystemFont> m_byFile;
    // The answer for each face asked for, a missing one included: matching costs far more
    // than the text it draws, and the set of fonts changes only through AddFontFolder.
    std::map<wxString, SystemFont> m_byFace;
    std::uint32_t m_last = 0;
};
