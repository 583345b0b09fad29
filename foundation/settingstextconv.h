#pragma once

#include <string>
#include <utility>

#include <wx/strconv.h>

#include "foundation/settingsfile.h"

// The text of a settings file as the toolkit's configuration class is to see it: each file
// decoded by its own byte-order mark (UTF-16 and UTF-32 too), else as UTF-8, and mended as the
// program mends it. The class otherwise decodes every file by what the first one it read was,
// and a damaged file that could not be written again would reach it as it is on disk.
// Text goes out as UTF-8.
class SettingsTextConv : public wxMBConv {
public:
    // A damaged file keeps only what the rules read, as it does when it is written again.
    explicit SettingsTextConv(SettingsFileRules rules = {}) : m_rules(std::move(rules)) {}

    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    size_t GetMBNulLen() const override { return 1; }
    wxMBConv* Clone() const override { return new SettingsTextConv(m_rules); }

private:
    // The toolkit asks for the size of a text, then for the text: the bytes are read once.
    const std::wstring& TextOf(const char* src, size_t srcLen) const;

    SettingsFileRules m_rules;
    mutable std::string m_bytes;
    mutable std::wstring m_text;
};
