#include "palettes/pagesizeentry.h"

#include <algorithm>
#include <memory>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include "foundation/numbertext.h"

namespace {

constexpr char kGroup[] = "page sizes";
constexpr char kGroupPath[] = "/page sizes";

// One length field; the text is consumed up to and past its comma.
bool TakeLengthField(wxString& rest, double& value)
{
    const wxString field = rest.BeforeFirst(',');
    rest = rest.AfterFirst(',');
    return ParseDoubleText(field.Strip(wxString::both), value);
}

// The configuration class keeps a group's entries sorted by name; the file's own order is read
// from its lines. Names are written with "\\" before each special character; the text up to
// the first plain stop character is taken without those.
wxString Unescaped(const wxString& text, wxUniChar stop)
{
    wxString plain;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == stop)
            break;
        if (c == '\\' && i + 1 < text.length())
            plain += text[++i];
        else
            plain += c;
    }
    return plain.Strip(wxString::both);
}

// A damaged file can decode to values that are no character (past U+10FFFF, or halves of a
// pair); the configuration class cannot encode them again and asserts. They become U+FFFD.
wxString WithValidCharacters(const wxString& line)
{
    wxString valid;
    valid.reserve(line.length());
    for (const wxUniChar c : line) {
        const wxUint32 value = c.GetValue();
        const bool character = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        valid += character ? c : wxUniChar(0xFFFD);
    }
    return valid;
}

// The file's lines with each group's lines under its first header: the configuration class
// asserts on a group that is opened twice, which a file edited by hand may well hold.
std::vector<wxString> MergedLines(const wxString& path, bool& read)
{
    std::vector<wxString> lines;
    wxTextFile file;
    read = file.Open(path);
    if (!read)
        return lines;
    std::vector<std::pair<wxString, std::vector<wxString>>> groups{{wxString(), {}}};
    size_t current = 0;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        file[i] = WithValidCharacters(file[i]);
        const wxString trimmed = file[i].Strip(wxString::leading);
        if (trimmed.StartsWith("[")) {
            const wxString name = Unescaped(trimmed.Mid(1), ']');
            auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == name; });
            if (found == groups.end()) {
                groups.push_back({name, {file[i]}});
                found = groups.end() - 1;
            }
            current = static_cast<size_t>(found - groups.begin());
            continue;
        }
        // An entry without a name is refused by the class with an assertion as well.
        if (!trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#' && Unescaped(trimmed, '=').empty())
            continue;
        groups[current].second.push_back(file[i]);
    }
    for (const auto& group : groups)
        lines.insert(lines.end(), group.second.begin(), group.second.end());
    return lines;
}

std::vector<wxString> KeysInGroupOrder(const std::vector<wxString>& lines)
{
    std::vector<wxString> keys;
    bool inGroup = false;
    for (const wxString& raw : lines) {
        const wxString line = raw.Strip(wxString::both);
        if (line.StartsWith("[")) {
            inGroup = Unescaped(line.Mid(1), ']') == kGroup;
            continue;
        }
        if (inGroup && !line.empty() && line[0] != ';' && line[0] != '#' && line.Find('=') != wxNOT_FOUND)
            keys.push_back(Unescaped(line, '='));
    }
    return keys;
}

std::unique_ptr<wxFileConfig> ConfigOf(const std::vector<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text << line << "\n";
    wxStringInputStream stream(text);
    // Group paths of a hand-edited file ("[a/]", "[a/../a]") can still name one group twice;
    // the class then asserts but reads on as in a release build, which is what the user needs.
    const wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
    auto config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
    wxSetAssertHandler(previous);
    config->SetExpandEnvVars(false);
    return config;
}

} // namespace

void PageSizeEntry::ConvertTo(LengthUnit newUnit)
{
    ConvertLength(width, unit, newUnit);
    ConvertLength(height, unit, newUnit);
    margins.ConvertUnits(unit, newUnit);
    unit = newUnit;
}

wxString PageSizeFilePath(const wxString& dataFolder)
{
    return dataFolder + "PageSize.ini";
}

bool IsUsablePageSizeName(const wxString& name)
{
    return !name.empty() && name.Find('/') == wxNOT_FOUND;
}

wxString FormatPageSizeValue(const PageSizeEntry& entry)
{
    return wxString::Format("%s,%s,%i,%i,%s,%s,%s,%s", FormatDoubleForFile(entry.width),
                            FormatDoubleForFile(entry.height), entry.unit, entry.readOnly ? 1 : 0,
                            FormatDoubleForFile(entry.margins.Left()), FormatDoubleForFile(entry.margins.Right()),
                            FormatDoubleForFile(entry.margins.Top()), FormatDoubleForFile(entry.margins.Bottom()));
}

bool ParsePageSizeValue(const wxString& value, PageSizeEntry& entry, LengthUnit& lastUnit, bool& lastReadOnly)
{
    wxString rest = value;
    double width = 0;
    double height = 0;
    const bool widthRead = TakeLengthField(rest, width);
    const bool heightRead = TakeLengthField(rest, height);
    int unit = lastUnit;
    if (TakeIntField(rest, unit))
        lastUnit = unit;
    int readOnly = lastReadOnly ? 1 : 0;
    if (TakeIntField(rest, readOnly))
        lastReadOnly = readOnly != 0;
    double sides[4] = {0, 0, 0, 0};
    for (double& side : sides) {
        if (!TakeLengthField(rest, side))
            side = 0;
    }
    // A sheet needs an extent; margins can be nothing.
    if (!widthRead || !heightRead || !(width > 0) || !(height > 0))
        return false;
    entry = PageSizeEntry(width, height, lastUnit, Margins(sides[0], sides[1], sides[2], sides[3]), lastReadOnly);
    return true;
}

bool ReadPageSizes(const wxString& path, LengthUnit unit, std::vector<NamedPageSize>& sizes)
{
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    bool read = false;
    const std::vector<wxString> lines = MergedLines(path, read);
    if (!read)
        return false;
    std::unique_ptr<wxFileConfig> config = ConfigOf(lines);
    config->SetPath(kGroupPath);
    std::vector<wxString> names;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
        names.push_back(name);
    // File order first; a name the lines did not give stays in the class's order after them.
    std::vector<wxString> ordered;
    for (const wxString& key : KeysInGroupOrder(lines)) {
        auto found = std::find(names.begin(), names.end(), key);
        if (found == names.end())
            continue;
        ordered.push_back(key);
        names.erase(found);
    }
    ordered.insert(ordered.end(), names.begin(), names.end());

    LengthUnit lastUnit = kUnitMillimetre;
    bool lastReadOnly = false;
    for (const wxString& key : ordered) {
        PageSizeEntry entry;
        if (!ParsePageSizeValue(config->Read(key, wxString()), entry, lastUnit, lastReadOnly))
            continue;
        entry.ConvertTo(unit);
        sizes.push_back({key, entry});
    }
    return true;
}

bool WritePageSizes(const wxString& path, const std::vector<NamedPageSize>& sizes)
{
    wxLogNull quiet;
    // The file's other groups are kept: an existing file is read in first.
    bool read = false;
    std::unique_ptr<wxFileConfig> config =
        ConfigOf(wxFileName::FileExists(path) ? MergedLines(path, read) : std::vector<wxString>());
    config->SetPath("/");
    config->DeleteGroup(kGroup);
    config->SetPath(kGroupPath);
    for (const NamedPageSize& size : sizes) {
        if (!IsUsablePageSizeName(size.name) || !config->Write(size.name, FormatPageSizeValue(size.entry)))
            return false;
    }
    // Through a temporary file: a failed write leaves the old file whole.
    wxTempFileOutputStream out(path);
    return out.IsOk() && config->Save(out, wxConvUTF8) && out.Commit();
}
