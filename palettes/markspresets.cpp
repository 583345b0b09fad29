#include "palettes/markspresets.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/settingsnotes.h"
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
    std::string bytes;
    switch (ReadSettingsFileBytes(path, bytes)) {
    case SettingsFileRead::kMissing: return {};
    case SettingsFileRead::kTooLarge: NoteSettingsFile(path, SettingsNote::kTooLarge); return {};
    case SettingsFileRead::kUnreadable: NoteSettingsFile(path, SettingsNote::kUnreadable); return {};
    case SettingsFileRead::kReadWithDamage:
    case SettingsFileRead::kRead: break;
    }
    bool damaged = false;
    std::vector<NamedMarksSettings> presets =
        ParseMarksPresets(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), lengthUnit, widthUnit, damaged);
    if (damaged)
        NoteSettingsFile(path, SettingsNote::kUnreadable);
    return presets;
}

std::vector<NamedMarksSettings> ParseMarksPresets(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                                  LengthUnit widthUnit, bool& damaged)
{
    std::vector<NamedMarksSettings> presets;
    JobFile reader(std::move(bytes));
    damaged = reader.HasFailed();
    if (damaged)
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
    // The list ends at the first block that cannot be read; what lies after it is lost.
    damaged = !reader.IsAtEnd();
    reader.Close();
    return presets;
}

namespace {

void WritePresets(JobFile& writer, LengthUnit lengthUnit, LengthUnit widthUnit,
                  const std::vector<NamedMarksSettings>& presets)
{
    writer.WriteInt(0, kHeaderGroup)
        .WriteInt(kMarksPresetsKind, kFileKindKey)
        .WriteInt(lengthUnit, kLengthUnitKey)
        .WriteInt(widthUnit, kWidthUnitKey)
        .EndGroup();
    for (const NamedMarksSettings& preset : presets)
        preset.settings.WriteBlock(writer, preset.name);
}

} // namespace

bool WriteMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                       const std::vector<NamedMarksSettings>& presets)
{
    JobFile writer(path, true);
    if (writer.HasFailed())
        return false;
    WritePresets(writer, lengthUnit, widthUnit, presets);
    return writer.Close();
}

std::vector<std::uint8_t> FormatMarksPresets(LengthUnit lengthUnit, LengthUnit widthUnit,
                                             const std::vector<NamedMarksSettings>& presets)
{
    JobFile writer{JobFile::InMemory()};
    WritePresets(writer, lengthUnit, widthUnit, presets);
    if (!writer.Close())
        return {};
    return writer.GetBytes();
}
