#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "foundation/lengthunit.h"
#include "model/markssettings.h"

// One named marks setting of "Marks.trv".
struct NamedMarksSettings {
    wxString name;
    MarksSettings settings;
};

// "Marks.trv" in the data folder (which ends with a separator).
wxString MarksPresetsFilePath(const wxString& dataFolder);

// The presets of the file in its order, converted to the two units. A missing, unreadable or
// damaged file gives none; a block that cannot be read ends the list there. A file that is
// there but could not be read whole is noted for the user, once.
std::vector<NamedMarksSettings> ReadMarksPresets(const wxString& path, LengthUnit lengthUnit,
                                                 LengthUnit widthUnit);

// The same from the file's bytes; damaged tells whether anything of them was left unread.
std::vector<NamedMarksSettings> ParseMarksPresets(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                                  LengthUnit widthUnit, bool& damaged);

// Writes the presets in their order under a header naming the units they are held in; false,
// with the old file left whole, when the file could not be written.
bool WriteMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                       const std::vector<NamedMarksSettings>& presets);

// The bytes of that file.
std::vector<std::uint8_t> FormatMarksPresets(LengthUnit lengthUnit, LengthUnit widthUnit,
                                             const std::vector<NamedMarksSettings>& presets);
