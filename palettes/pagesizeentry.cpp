#include "palettes/pagesizeentry.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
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
    LengthUnit lastUnit = kUnitMillimetre;
    bool lastReadOnly = false;
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        PageSizeEntry entry;
        if (!ParsePageSizeValue(config.Read(name, wxString()), entry, lastUnit, lastReadOnly))
            continue;
        entry.ConvertTo(unit);
        sizes.push_back({name, entry});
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
