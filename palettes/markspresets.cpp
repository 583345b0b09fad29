#include "palettes/markspresets.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/settingsnotes.h"
#include "foundation/jobfile.h"
#include "foundation/namedmerge.h"
#include "foundation/ownedfiles.h"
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
    return dataFolder + OwnedFileName::kMarksPresets;
}

namespace {

std::vector<NamedMarksSettings> InUnits(std::vector<NamedMarksSettings> presets, LengthUnit lengthUnit,
                                        LengthUnit widthUnit)
{
    for (NamedMarksSettings& preset : presets) {
        preset.settings.ConvertUnits(lengthUnit);
        preset.settings.ConvertWidthUnits(widthUnit);
    }
    return presets;
}

// A file this run may not write keeps, in the owned files' place for it, the presets the run has.
bool FindHeld(const wxString& path, std::vector<NamedMarksSettings>& presets)
{
    std::string bytes;
    if (!FindHeldBytes(path, bytes))
        return false;
    bool damaged = false;
    presets = ParseMarksPresets(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kUnitMillimetre, kUnitPoint,
                                damaged);
    return true;
}

void Hold(const wxString& path, const std::vector<NamedMarksSettings>& presets)
{
    const std::vector<std::uint8_t> bytes =
        FormatMarksPresets(kUnitMillimetre, kUnitPoint, InUnits(presets, kUnitMillimetre, kUnitPoint));
    KeepHeldBytes(path, std::string(bytes.begin(), bytes.end()));
}

bool IsSamePreset(const NamedMarksSettings& one, const NamedMarksSettings& other)
{
    return one.settings == other.settings;
}

// What reading the file found: a damaged file is written again from the presets that read,
// its bytes kept aside first, as the settings files are.
MendedSettings ReadFromDisk(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                            std::vector<NamedMarksSettings>& presets)
{
    SettingsFileUse use;
    use.parse = [&](const std::string& bytes) {
        bool damaged = false;
        presets = ParseMarksPresets(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), lengthUnit, widthUnit,
                                    damaged);
        return damaged;
    };
    use.writeMended = [&] { return WriteMarksPresets(path, lengthUnit, widthUnit, presets); };
    return ReadSettingsFileForUse(path, use);
}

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

std::string MarksPresetsBytes(LengthUnit lengthUnit, LengthUnit widthUnit, const std::vector<NamedMarksSettings>& presets)
{
    const std::vector<std::uint8_t> bytes = FormatMarksPresets(lengthUnit, widthUnit, presets);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<NamedMarksSettings> ReadMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit)
{
    std::vector<NamedMarksSettings> presets;
    if (FindHeld(path, presets))
        return InUnits(std::move(presets), lengthUnit, widthUnit);
    const MendedSettings found = ReadFromDisk(path, lengthUnit, widthUnit, presets);
    NoteSettingsFile(path, found);
    // Told as a read-only user.ini is: its presets serve, changes to them are not kept.
    if (found.result == MendedSettingsRead::kRead)
        NoteIfReadOnly(path);
    // A file not read whole is held too: its presets are those the run saves, the file stays.
    if (found.result != MendedSettingsRead::kMissing && !found.MayBeWritten())
        Hold(path, presets);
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
    bool passedOver = false;
    while (reader.HasKeyAhead(MarksSettings::kBlockKey)) {
        NamedMarksSettings preset;
        if (!preset.settings.ReadBlock(reader, preset.name, fileLengthUnit, fileWidthUnit, true)) {
            // A block whose name cannot be read is passed over whole.
            reader.LeaveGroup();
            passedOver = true;
            continue;
        }
        preset.settings.ConvertUnits(lengthUnit);
        preset.settings.ConvertWidthUnits(widthUnit);
        presets.push_back(std::move(preset));
    }
    damaged = passedOver || !reader.IsAtEnd();
    reader.Close();
    return presets;
}

MarksPresetsStored StoreMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                                     const std::vector<NamedMarksSettings>& read,
                                     const std::vector<NamedMarksSettings>& presets)
{
    // Read, merged and written under one lock: another program saving at the same moment
    // either comes before, and its presets are in what is read here, or after, reading these.
    const OwnedFileLock lock(path);
    std::vector<NamedMarksSettings> now;
    if (FindHeld(path, now)) {
        Hold(path, MergeNamedEntries(read, presets, InUnits(std::move(now), lengthUnit, widthUnit), IsSamePreset));
        return MarksPresetsStored::kHeld;
    }
    if (NoteIfReadOnly(path)) {
        Hold(path, presets);
        return MarksPresetsStored::kHeld;
    }
    const MendedSettings found = ReadFromDisk(path, lengthUnit, widthUnit, now);
    NoteSettingsFile(path, found);
    const std::vector<NamedMarksSettings> merged = MergeNamedEntries(read, presets, now, IsSamePreset);
    const std::string bytes = MarksPresetsBytes(lengthUnit, widthUnit, merged);
    if (bytes.empty())
        return MarksPresetsStored::kFailed;
    switch (found.MayBeWritten() ? WriteOwnedFile(path, bytes) : SettingsFileWrite::kHeld) {
    case SettingsFileWrite::kWritten: return MarksPresetsStored::kWritten;
    case SettingsFileWrite::kHeld:
        Hold(path, merged);
        return MarksPresetsStored::kHeld;
    case SettingsFileWrite::kTooLarge: return MarksPresetsStored::kTooLarge;
    case SettingsFileWrite::kFailed: break;
    }
    return MarksPresetsStored::kFailed;
}

bool WriteMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                       const std::vector<NamedMarksSettings>& presets)
{
    const std::string bytes = MarksPresetsBytes(lengthUnit, widthUnit, presets);
    return !bytes.empty() && WriteOwnedFile(path, bytes) == SettingsFileWrite::kWritten;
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
