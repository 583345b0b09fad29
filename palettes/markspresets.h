#pragma once

#include <cstddef>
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

// The presets of the file in its order, converted to the two units. A missing or unreadable file
// gives none. A damaged one gives the presets that read, block by block, and is written again
// with them once its bytes are kept beside it ("Marks.damaged.trv"). A file this run may not
// write (not read whole, read-only, or damaged with its bytes not kept) is read once and then
// held in memory with the run's changes. The user is told once of each such file.
std::vector<NamedMarksSettings> ReadMarksPresets(const wxString& path, LengthUnit lengthUnit,
                                                 LengthUnit widthUnit);

// A preset of the file that did not read whole: its place among the file's presets, from 1,
// and its name, empty when that cannot be read.
struct LeftOutMarksPreset {
    std::size_t place = 0;
    wxString name;
    bool operator==(const LeftOutMarksPreset& other) const { return place == other.place && name == other.name; }
};

// What the file's bytes hold: the presets that read whole, in the file's order, and those that
// did not, left out.
struct ParsedMarksPresets {
    std::vector<NamedMarksSettings> presets;
    std::vector<LeftOutMarksPreset> leftOut;
    // Something of the bytes did not read: a preset, the header, or the file as a whole.
    bool damaged = false;
};

// The same from the file's bytes. Each preset is read on its own: damage in one costs that one
// only, and the presets after it are read.
ParsedMarksPresets ParseMarksPresetsFile(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                         LengthUnit widthUnit);

// The presets of ParseMarksPresetsFile; damaged tells whether anything of them was left unread.
std::vector<NamedMarksSettings> ParseMarksPresets(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                                  LengthUnit widthUnit, bool& damaged);

enum class MarksPresetsStored {
    kWritten,
    // Kept in memory for the run: the file may not be written.
    kHeld,
    // Not written, the file left as it was: it would be over the settings files' limit, and
    // the next start would not read it.
    kTooLarge,
    kFailed,
};

// The change from read (the presets as the caller read them) to presets made to the file as it
// stands, under the file's lock: written, or held for the run when the file may not be written.
// Presets another program saved or removed meanwhile stay as it left them.
MarksPresetsStored StoreMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                                     const std::vector<NamedMarksSettings>& read,
                                     const std::vector<NamedMarksSettings>& presets);

// Writes the presets in their order under a header naming the units they are held in; false,
// with the old file left whole, when the file was not written. A file the run holds, a
// read-only one, or bytes over the settings files' limit never replace it.
bool WriteMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                       const std::vector<NamedMarksSettings>& presets);

// The bytes of that file.
std::vector<std::uint8_t> FormatMarksPresets(LengthUnit lengthUnit, LengthUnit widthUnit,
                                             const std::vector<NamedMarksSettings>& presets);
