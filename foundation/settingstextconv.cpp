/*
 * Turns the bytes of a settings file into wide text by decoding and mending the whole buffer at
 * once. ToWChar gets both the size and the text from TextOf, which keeps the last bytes and their
 * result in mutable members.
 */
#include "foundation/settingstextconv.h"

#include <algorithm>
#include <cstring>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"

const std::wstring& SettingsTextConv::TextOf(const char* src, size_t srcLen) const
{
    // An empty result is not told apart from nothing kept yet, so it is worked out again each
    // time.
    if (!m_text.empty() && m_bytes.size() == srcLen && std::equal(m_bytes.begin(), m_bytes.end(), src))
        return m_text;
    wxString text;
    const SettingsFileRead read = DecodeSettingsText(src, srcLen, text);
    const bool linesLeftOut = read != SettingsFileRead::kRead;
    const IniText ini = MendedSettingsText(text, linesLeftOut, m_rules);
    // Undamaged text passes through as decoded; otherwise the text is formatted anew from the
    // mended entries.
    m_text = (!linesLeftOut && !ini.WasRepaired() ? text : ini.Format()).ToStdWstring();
    m_bytes.assign(src, srcLen);
    return m_text;
}

size_t SettingsTextConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    const bool terminated = srcLen == wxNO_LEN;
    if (terminated)
        srcLen = std::strlen(src);
    const std::wstring& text = TextOf(src, srcLen);
    // A terminated source counts its terminator: text of 2 characters gives 3, but 2 when the
    // length was passed in.
    const size_t length = text.size() + (terminated ? 1 : 0);
    if (!dst)
        return length;
    if (dstLen < length)
        return wxCONV_FAILED;
    std::copy(text.begin(), text.end(), dst);
    if (terminated)
        dst[text.size()] = L'\0';
    return length;
}

size_t SettingsTextConv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    return wxConvUTF8.FromWChar(dst, dstLen, src, srcLen);
}
