#include "palettes/markspresets.h"

#include <cstdint>

#include <wx/filename.h>

#include "foundation/jobfile.h"
#include "foundation/settingsfile.h"

namespace {

constexpr std::int32_t kHeaderGroup = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kFileKindKey = 1;
constexpr std::int32_t kLengthUnitKey = 4;
constexpr std::int32_t kWidthUnitKey = 5;
// The file kind of marks presets; readers ignore it.
constexpr std::int32_t kMarksPresetsKind = 4;

} // namespace

wxString MarksPresetsFilePath(const wxString& dataFolder)
{
    return dataFolder + "Marks.trv";
}

std::vector<NamedMarksSettings> ReadMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit)
{
    std::vector<NamedMarksSettings> presets;
    if (!wxFileName::FileExists(path) || !IsSettingsFileSizeAcceptable(path))
        return presets;
    JobFile reader(path, false);
    if (reader.HasFailed())
        return presets;
    LengthUnit fileLengthUnit = kUnitMillimetre;
    LengthUnit fileWidthUnit = kUnitPoint;
    if (reader.FindKey(kHeaderGroup, false, false)) {
        fileLengthUnit = reader.GetInt(kUnitMillimetre, kLengthUnitKey, true);
        fileWidthUnit = reader.GetInt(kUnitPoint, kWidthUnitKey, true);
        reader.LeaveGroup();
    }
    for (;;) {
        NamedMarksSettings preset;
        if (!preset.settings.ReadBlock(reader, preset.name, fileLengthUnit, fileWidthUnit, true))
            break;
        preset.settings.ConvertUnits(lengthUnit);
        preset.settings.ConvertWidthUnits(widthUnit);
        presets.push_back(std::move(preset));
    }
    reader.Close();
    return presets;
}

bool WriteMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                       const std::vector<NamedMarksSettings>& presets)
{
    JobFile writer(path, true);
    if (writer.HasFailed())
        return false;
    writer.WriteInt(0, kHeaderGroup)
        .WriteInt(kMarksPresetsKind, kFileKindKey)
        .WriteInt(lengthUnit, kLengthUnitKey)
        .WriteInt(widthUnit, kWidthUnitKey)
        .EndGroup();
    for (const NamedMarksSettings& preset : presets)
        preset.settings.WriteBlock(writer, preset.name);
    return writer.Close();
}
