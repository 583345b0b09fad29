#include "palettes/pagesizeentry.h"

#include <algorithm>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>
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

std::vector<wxString> KeysInFileOrder(const wxString& path)
{
    std::vector<wxString> keys;
    wxTextFile file;
    if (!file.Open(path))
        return keys;
    bool inGroup = false;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString line = file[i].Strip(wxString::both);
        if (line.StartsWith("[")) {
            inGroup = Unescaped(line.Mid(1), ']') == kGroup;
            continue;
        }
        if (inGroup && !line.empty() && line[0] != ';' && line[0] != '#' && line.Find('=') != wxNOT_FOUND)
            keys.push_back(Unescaped(line, '='));
    }
    return keys;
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
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return false;
    wxFileConfig config(stream);
    config.SetExpandEnvVars(false);
    config.SetPath(kGroupPath);
    std::vector<wxString> names;
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        names.push_back(name);
    // File order first; a name the lines did not give stays in the class's order after them.
    std::vector<wxString> ordered;
    for (const wxString& key : KeysInFileOrder(path)) {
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
        if (!ParsePageSizeValue(config.Read(key, wxString()), entry, lastUnit, lastReadOnly))
            continue;
        entry.ConvertTo(unit);
        sizes.push_back({key, entry});
    }
    return true;
}

bool WritePageSizes(const wxString& path, const std::vector<NamedPageSize>& sizes)
{
    wxLogNull quiet;
    wxFileConfig config(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE, wxConvAuto());
    // Nothing half-written is saved when the object goes.
    config.DisableAutoSave();
    config.SetExpandEnvVars(false);
    config.SetPath("/");
    config.DeleteGroup(kGroup);
    config.SetPath(kGroupPath);
    for (const NamedPageSize& size : sizes) {
        if (!IsUsablePageSizeName(size.name) || !config.Write(size.name, FormatPageSizeValue(size.entry)))
            return false;
    }
    return config.Flush();
}
