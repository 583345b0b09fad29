/*
 * Translates named page sizes to and from one group of a settings file, each size being a
 * comma-separated value. Reading runs from ReadPageSizes through ParsePageSizes to
 * ParsePageSizeValue, which passes unit and read-only state on from entry to entry. Writing parses
 * the file's present bytes again, merges the caller's list into them and replaces just this group.
 * The lists given to WritePageSizes must be in the unit passed with them, since the file's sizes
 * are converted to it before the merge.
 */
#include "palettes/pagesizeentry.h"

#include <utility>

#include "app/settingsnotes.h"
#include "foundation/initext.h"
#include "foundation/namedmerge.h"
#include "foundation/numbertext.h"
#include "foundation/ownedfiles.h"
#include "foundation/settingsfile.h"

namespace {

constexpr char kGroup[] = "page sizes";

// One length field; the text is consumed up to and past its comma.
bool TakeLengthField(wxString& rest, double& value)
{
    // Without a comma BeforeFirst gives the whole text and AfterFirst an empty one, so the last
    // field needs no comma. A field that fails to parse is still consumed, which keeps the later
    // ones in place.
    const wxString field = rest.BeforeFirst(',');
    rest = rest.AfterFirst(',');
    return ParseDoubleText(field.Strip(wxString::both), value);
}

// A damaged file, mended, keeps the sizes that parse; the writer keeps the file's other groups
// too, and nothing reads entries outside a group.
bool IsReadPageSize(const wxString& group, const IniText::Entry& named)
{
    if (group.empty())
        return false;
    // These are throwaway targets: only whether the value parses matters here.
    PageSizeEntry entry;
    LengthUnit unit = kUnitMillimetre;
    bool readOnly = false;
    return group.CmpNoCase(kGroup) != 0 || ParsePageSizeValue(named.value, entry, unit, readOnly);
}

} // namespace

void PageSizeEntry::ConvertTo(LengthUnit newUnit)
{
    ConvertLength(width, unit, newUnit);
    ConvertLength(height, unit, newUnit);
    margins.ConvertUnits(unit, newUnit);
    // The unit changes last, because the three conversions above start from the old one.
    unit = newUnit;
}

wxString PageSizeFilePath(const wxString& dataFolder)
{
    return dataFolder + OwnedFileName::kPageSizes;
}

bool IsUsablePageSizeName(const wxString& name)
{
    // The empty test comes first, since the first and last characters are read after it.
    return !name.empty() && name.Find('/') == wxNOT_FOUND && name[0] != '!' && !wxIsspace(name.Last().GetValue());
}

wxString FormatPageSizeValue(const PageSizeEntry& entry)
{
    // The field order must match ParsePageSizeValue: width, height, unit, read-only flag, then
    // left, right, top and bottom margins.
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
    // A field that cannot be read leaves the previous entry's unit in force. The value is handed
    // on even if this entry is rejected below, so a skipped entry still affects those after it.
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
    IniText ini(wxString{});
    const MendedSettings found = ReadMendedSettingsFile(path, {IsReadPageSize, nullptr}, ini);
    // The outcome is noted before the test, so failed reads are reported too.
    NoteSettingsFile(path, found);
    if (found.result != MendedSettingsRead::kRead)
        return false;
    ParsePageSizes(ini, unit, sizes);
    return true;
}

void ParsePageSizes(const IniText& ini, LengthUnit unit, std::vector<NamedPageSize>& sizes)
{
    // The carried values start afresh on each call, so the result depends only on this text and
    // the order of its entries.
    LengthUnit lastUnit = kUnitMillimetre;
    bool lastReadOnly = false;
    for (const IniText::Entry& named : ini.Entries(kGroup)) {
        PageSizeEntry entry;
        if (!ParsePageSizeValue(named.value, entry, lastUnit, lastReadOnly))
            continue;
        entry.ConvertTo(unit);
        sizes.push_back({named.name, entry});
    }
}

bool WritePageSizes(const wxString& path, LengthUnit unit, const std::vector<NamedPageSize>& read,
                    const std::vector<NamedPageSize>& sizes)
{
    const auto same = [](const NamedPageSize& one, const NamedPageSize& other) {
        // Sizes are compared as the text the file would hold, so a difference that formatting
        // drops does not count as a change.
        return FormatPageSizeValue(one.entry) == FormatPageSizeValue(other.entry);
    };
    const auto change = [&](std::string& bytes) {
        // The file's other groups are kept. One with bytes not in its encoding is left as it is:
        // the write would lose them.
        wxString text;
        if (DecodeSettingsText(bytes, text) != SettingsFileRead::kRead)
            return false;
        IniText ini(text);
        std::vector<NamedPageSize> now;
        // The merge needs three lists: what the caller once read, what it wants now and what the
        // file holds at this moment. The last must come from the bytes being updated.
        ParsePageSizes(ini, unit, now);
        // An unusable name stops the update before the bytes are touched.
        if (!SetPageSizes(ini, MergeNamedEntries(read, sizes, now, same)))
            return false;
        const wxString written = ini.Format();
        const wxScopedCharBuffer utf8 = written.utf8_str();
        bytes.assign(utf8.data(), utf8.length());
        return true;
    };
    return UpdateSettingsFile(path, change) == SettingsFileWrite::kWritten;
}

bool SetPageSizes(IniText& ini, const std::vector<NamedPageSize>& sizes)
{
    std::vector<IniText::Entry> entries;
    for (const NamedPageSize& size : sizes) {
        // Names are checked before the group is replaced, so one bad name leaves the whole text as
        // it was.
        if (!IsUsablePageSizeName(size.name))
            return false;
        entries.push_back({size.name, FormatPageSizeValue(size.entry)});
    }
    ini.SetEntries(kGroup, std::move(entries));
    return true;
}
