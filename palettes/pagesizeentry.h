#pragma once

#include <vector>

#include <wx/string.h>

#include "foundation/lengthunit.h"
#include "foundation/margins.h"
#include "widgets/presetbar.h"

class IniText;

// One named sheet size of "PageSize.ini": its extent and non-printable margins in its unit.
// The name is the text of the list item that holds the entry.
class PageSizeEntry : public PresetClientData {
public:
    PageSizeEntry() = default;
    PageSizeEntry(double width, double height, LengthUnit unit, const Margins& margins, bool readOnly)
        : PresetClientData(readOnly), width(width), height(height), unit(unit), margins(margins)
    {
    }

    // Width, height and margins become lengths of the new unit.
    void ConvertTo(LengthUnit newUnit);

    double width = 0;
    double height = 0;
    LengthUnit unit = kUnitMillimetre;
    Margins margins;
};

struct NamedPageSize {
    wxString name;
    PageSizeEntry entry;
};

// "PageSize.ini" in the data folder (which ends with a separator).
wxString PageSizeFilePath(const wxString& dataFolder);

// The configuration file takes "/" in a key as a path, "!" at its start as a mark, and
// refuses an empty key: such a name would make the entry vanish from the file.
bool IsUsablePageSizeName(const wxString& name);

// The entries of the file's "page sizes" group in file order, converted to the unit. False,
// with nothing read, when there is no file or it cannot be opened. An entry whose width or
// height is not a number above 0 is skipped. A damaged file is written again without the
// damage; one over the size limit is not read. Either is noted for the user.
bool ReadPageSizes(const wxString& path, LengthUnit unit, std::vector<NamedPageSize>& sizes);

// Makes the change from read (the entries as the caller read them in the unit) to sizes to the
// file's "page sizes" group as it stands, under the file's lock: entries another program saved
// or removed meanwhile stay as it left them; each entry is written in its own unit, and the
// file's other groups stay. False when the file was not written.
bool WritePageSizes(const wxString& path, LengthUnit unit, const std::vector<NamedPageSize>& read,
                    const std::vector<NamedPageSize>& sizes);

// The two halves of reading and writing without the file: the entries of a settings text,
// and the entries put into its group (false, with the text unchanged, for a name that is not
// usable).
void ParsePageSizes(const IniText& ini, LengthUnit unit, std::vector<NamedPageSize>& sizes);
bool SetPageSizes(IniText& ini, const std::vector<NamedPageSize>& sizes);

// The value of one entry: width, height, unit code, read-only flag, left, right, top, bottom.
wxString FormatPageSizeValue(const PageSizeEntry& entry);
// Reads a value; the unit and the flag of the previous entry stand in for fields that are not
// integers, and update with each entry read. False when width or height is not usable.
bool ParsePageSizeValue(const wxString& value, PageSizeEntry& entry, LengthUnit& lastUnit, bool& lastReadOnly);
