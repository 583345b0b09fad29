#include "palettes/markspresets.h"

#include <cstdint>
#include <map>
#include <mutex>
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

namespace {

// The presets of each file this run may not write, as the run has them.
struct HeldPresets {
    std::mutex lock;
    std::map<wxString, std::vector<NamedMarksSettings>> byPath;
};

HeldPresets& TheHeldPresets()
{
    static HeldPresets held;
    return held;
}

std::vector<NamedMarksSettings> InUnits(std::vector<NamedMarksSettings> presets, LengthUnit lengthUnit,
                                        LengthUnit widthUnit)
{
    for (NamedMarksSettings& preset : presets) {
        preset.settings.ConvertUnits(lengthUnit);
        preset.settings.ConvertWidthUnits(widthUnit);
    }
    return presets;
}

bool FindHeld(const wxString& path, std::vector<NamedMarksSettings>& presets)
{
    HeldPresets& held = TheHeldPresets();
    std::lock_guard<std::mutex> hold(held.lock);
    const auto found = held.byPath.find(path);
    if (found == held.byPath.end())
        return false;
    presets = found->second;
    return true;
}

void Hold(const wxString& path, const std::vector<NamedMarksSettings>& presets)
{
    HeldPresets& held = TheHeldPresets();
    std::lock_guard<std::mutex> hold(held.lock);
    held.byPath[path] = presets;
}

// What reading the file found: a damaged file is written again from the presets that read,
// its bytes kept aside first, as the settings files are.
MendedSettings ReadFromDisk(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                            std::vector<NamedMarksSettings>& presets)
{
    MendedSettings found;
    std::string bytes;
    found.read = ReadSettingsFileBytes(path, bytes);
    switch (found.read) {
    case SettingsFileRead::kMissing: return found;
    case SettingsFileRead::kTooLarge:
    case SettingsFileRead::kUnreadable: found.result = MendedSettingsRead::kNotRead; return found;
    case SettingsFileRead::kReadWithDamage:
    case SettingsFileRead::kRead: break;
    }
    found.result = MendedSettingsRead::kRead;
    found.readOnly = IsReadOnlyFile(path);
    presets = ParseMarksPresets(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), lengthUnit, widthUnit,
                                found.damaged);
    if (found.damaged)
        WriteBackMended(path, bytes, [&] { return WriteMarksPresets(path, lengthUnit, widthUnit, presets); }, found);
    return found;
}

} // namespace

std::vector<NamedMarksSettings> ReadMarksPresets(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit)
{
    std::vector<NamedMarksSettings> presets;
    if (FindHeld(path, presets))
        return InUnits(std::move(presets), lengthUnit, widthUnit);
    const MendedSettings found = ReadFromDisk(path, lengthUnit, widthUnit, presets);
    NoteSettingsFile(path, found);
    if (found.result != MendedSettingsRead::kRead)
        return presets;
    // Told as a read-only user.ini is: its presets serve, changes to them are not kept.
    NoteIfReadOnly(path);
    if (!found.MayBeWritten())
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
                                     const std::vector<NamedMarksSettings>& presets)
{
    std::vector<NamedMarksSettings> held;
    if (FindHeld(path, held) || NoteIfReadOnly(path)) {
        Hold(path, presets);
        return MarksPresetsStored::kHeld;
    }
    return WriteMarksPresets(path, lengthUnit, widthUnit, presets) ? MarksPresetsStored::kWritten
                                                                   : MarksPresetsStored::kFailed;
}

void ForgetHeldMarksPresets()
{
    HeldPresets& held = TheHeldPresets();
    std::lock_guard<std::mutex> hold(held.lock);
    held.byPath.clear();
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
    if (IsReadOnlyFile(path))
        return false;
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
