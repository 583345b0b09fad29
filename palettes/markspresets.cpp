/*
 * Reads, merges and writes the named marks settings kept in one file. Parsing goes block by block,
 * so that a damaged preset does not cost the others. When the file may not be written, its presets
 * are held in memory as the same kind of bytes, and both reading and storing look there before
 * turning to the disk. Held bytes are in millimetres and points, and are converted to the caller's
 * units on the way out. Storing merges the caller's changes into the current contents under a
 * lock.
 */
#include "palettes/markspresets.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "app/settingsnotes.h"
#include "foundation/jobfile.h"
#include "foundation/langtext.h"
#include "foundation/namedmerge.h"
#include "foundation/ownedfiles.h"
#include "foundation/settingsfile.h"

namespace {

// The value does not fit a signed 32-bit integer as written, so the cast makes it the negative key
// with the same bits.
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

// Takes the list by value, so a caller can move its list in or keep its own unchanged. Lengths and
// widths have separate units and are converted separately.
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
    // The result is in millimetres and points whatever the caller works in, so callers pass it
    // through InUnits.
    std::string bytes;
    if (!FindHeldBytes(path, bytes))
        return false;
    bool damaged = false;
    presets = ParseMarksPresets(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kUnitMillimetre, kUnitPoint,
                                damaged);
    return true;
}

// Replaces what is held for this path. The presets are converted first because the formatting
// writes numbers as they stand.
void Hold(const wxString& path, const std::vector<NamedMarksSettings>& presets)
{
    const std::vector<std::uint8_t> bytes =
        FormatMarksPresets(kUnitMillimetre, kUnitPoint, InUnits(presets, kUnitMillimetre, kUnitPoint));
    KeepHeldBytes(path, std::string(bytes.begin(), bytes.end()));
}

// Names play no part: two presets with equal settings but different names count as the same here.
bool IsSamePreset(const NamedMarksSettings& one, const NamedMarksSettings& other)
{
    return one.settings == other.settings;
}

// What reading the file found: a damaged file is written again from the presets that read,
// its bytes kept aside first, as the settings files are.
MendedSettings ReadFromDisk(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                            std::vector<NamedMarksSettings>& presets, std::vector<LeftOutMarksPreset>& leftOut)
{
    SettingsFileUse use;
    // Both callbacks work on the caller's list: parse fills it and reports damage, and writeMended
    // writes what parse left there, so it is of use only after parse has run.
    use.parse = [&](const std::string& bytes) {
        ParsedMarksPresets parsed =
            ParseMarksPresetsFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), lengthUnit, widthUnit);
        presets = std::move(parsed.presets);
        leftOut = std::move(parsed.leftOut);
        return parsed.damaged;
    };
    use.writeMended = [&] { return WriteMarksPresets(path, lengthUnit, widthUnit, presets); };
    return ReadSettingsFileForUse(path, use);
}

// The units only go into the header; no value is converted. The presets must already be in these
// units, or the file would be read back with wrong measures.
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

// The presets left out, one a line, each by its name or, without one, by its place.
wxString LeftOutList(const std::vector<LeftOutMarksPreset>& leftOut)
{
    wxString list;
    for (const LeftOutMarksPreset& preset : leftOut) {
        // A third preset whose name could not be read is listed by the text for place 3.
        const wxString line = preset.name.empty()
            ? LangTextWith("MSG/PRESETNONAME", {{"%place", static_cast<long long>(preset.place)}})
            : preset.name;
        list << (list.empty() ? "" : "\n") << line;
    }
    return list;
}

// Returns false when the header group is not found and leaves the units as the caller set them.
bool ReadHeader(JobFile& reader, LengthUnit& lengthUnit, LengthUnit& widthUnit)
{
    if (!reader.FindKey(kHeaderGroup, false, false))
        return false;
    lengthUnit = reader.GetInt(kUnitMillimetre, kLengthUnitKey, true);
    widthUnit = reader.GetInt(kUnitPoint, kWidthUnitKey, true);
    reader.LeaveGroup();
    return true;
}

// Read from disk, with what the reading found noted for the user: a repair, and the presets
// it had to leave out.
MendedSettings ReadFromDiskAndNote(const wxString& path, LengthUnit lengthUnit, LengthUnit widthUnit,
                                   std::vector<NamedMarksSettings>& presets)
{
    std::vector<LeftOutMarksPreset> leftOut;
    const MendedSettings found = ReadFromDisk(path, lengthUnit, widthUnit, presets, leftOut);
    NoteSettingsFile(path, found);
    // When the file could not be read at all, there is no list of left-out presets to report.
    if (found.result != MendedSettingsRead::kNotRead && !leftOut.empty())
        NoteSettingsFile(path, SettingsNote::kPresetsLeftOut, LeftOutList(leftOut));
    return found;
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
    // Held presets win over the file, since they carry this run's changes. The disk is then not
    // read and no note is made again.
    if (FindHeld(path, presets))
        return InUnits(std::move(presets), lengthUnit, widthUnit);
    const MendedSettings found = ReadFromDiskAndNote(path, lengthUnit, widthUnit, presets);
    // Told as a read-only user.ini is: its presets serve, changes to them are not kept.
    if (found.result == MendedSettingsRead::kRead)
        NoteIfReadOnly(path);
    // A file not read whole is held too: its presets are those the run saves, the file stays.
    if (found.result != MendedSettingsRead::kMissing && !found.MayBeWritten())
        Hold(path, presets);
    return presets;
}

ParsedMarksPresets ParseMarksPresetsFile(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                         LengthUnit widthUnit)
{
    ParsedMarksPresets parsed;
    JobFile reader(std::move(bytes));
    // If the bytes cannot be opened as a job file, the result is damaged, with both lists empty.
    parsed.damaged = reader.HasFailed();
    if (parsed.damaged)
        return parsed;
    constexpr std::size_t kToTheEnd = std::numeric_limits<std::size_t>::max();
    const std::vector<std::size_t> starts = reader.FindEntries(MarksSettings::kBlockKey);
    std::size_t place = 0;
    // Entries after a part that read whole and before the next preset: a preset whose start
    // did not read.
    const auto readUpTo = [&](const JobFile::PartRead& part, std::size_t next) {
        // The part must end exactly where the next preset starts, or at the end of the file for
        // the last one. With starts at 100 and 300, a first preset that reads whole but ends at
        // 200 leaves a gap: it is noted as place 2 without a name, and the preset at 300 becomes
        // place 3.
        const bool allRead = next == kToTheEnd ? reader.IsAtEnd() : part.end == next;
        if (!part.whole || !allRead)
            parsed.damaged = true;
        // After a part that did not read whole, the remaining bytes may belong to that part, so no
        // further preset is counted.
        if (part.whole && !allRead)
            parsed.leftOut.push_back({++place, wxString()});
    };

    LengthUnit fileLengthUnit = kUnitMillimetre;
    LengthUnit fileWidthUnit = kUnitPoint;
    // Without any presets the header must reach to the end of the file.
    const std::size_t firstPreset = starts.empty() ? kToTheEnd : starts.front();
    // The header comes first because each preset block is read in the units it names. If it does
    // not read, millimetres and points stand unless it had already set others, and the presets are
    // still tried.
    readUpTo(reader.ReadPart(0, firstPreset, [&] { return ReadHeader(reader, fileLengthUnit, fileWidthUnit); }),
             firstPreset);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t next = i + 1 < starts.size() ? starts[i + 1] : kToTheEnd;
        NamedMarksSettings preset;
        const JobFile::PartRead part = reader.ReadPart(starts[i], next, [&] {
            return preset.settings.ReadBlock(reader, preset.name, fileLengthUnit, fileWidthUnit, false);
        });
        // Counted for presets that fail as well, and before readUpTo, which gives the next number
        // to a nameless preset found after this one.
        ++place;
        if (part.whole) {
            preset.settings.ConvertUnits(lengthUnit);
            preset.settings.ConvertWidthUnits(widthUnit);
            parsed.presets.push_back(std::move(preset));
        } else {
            // The name is whatever ReadBlock had filled in before it failed, possibly nothing.
            parsed.leftOut.push_back({place, preset.name});
        }
        readUpTo(part, next);
    }
    reader.Close();
    return parsed;
}

std::vector<NamedMarksSettings> ParseMarksPresets(std::vector<std::uint8_t> bytes, LengthUnit lengthUnit,
                                                  LengthUnit widthUnit, bool& damaged)
{
    ParsedMarksPresets parsed = ParseMarksPresetsFile(std::move(bytes), lengthUnit, widthUnit);
    damaged = parsed.damaged;
    // The move is needed: a member of a local object would otherwise be copied on return.
    return std::move(parsed.presets);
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
        // All three lists must be in the same units, or unchanged presets would compare as
        // changed; hence the conversion of the held ones.
        Hold(path, MergeNamedEntries(read, presets, InUnits(std::move(now), lengthUnit, widthUnit), IsSamePreset));
        return MarksPresetsStored::kHeld;
    }
    // A read-only file is not read for merging: the caller's presets are held as they are, and
    // later saves merge into those.
    if (NoteIfReadOnly(path)) {
        Hold(path, presets);
        return MarksPresetsStored::kHeld;
    }
    const MendedSettings found = ReadFromDiskAndNote(path, lengthUnit, widthUnit, now);
    // If the caller read A and now has A and B, while another program has added C to the file, the
    // result holds A, B and C.
    const std::vector<NamedMarksSettings> merged = MergeNamedEntries(read, presets, now, IsSamePreset);
    const std::string bytes = MarksPresetsBytes(lengthUnit, widthUnit, merged);
    // Even an empty list of presets gives a header, so no bytes at all means that formatting
    // failed.
    if (bytes.empty())
        return MarksPresetsStored::kFailed;
    // A file that may not be written is treated like a refused write: the merged presets are held,
    // so the run goes on with them.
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
    // Empty bytes stand for failed formatting and must not replace the file.
    return !bytes.empty() && WriteOwnedFile(path, bytes) == SettingsFileWrite::kWritten;
}

std::vector<std::uint8_t> FormatMarksPresets(LengthUnit lengthUnit, LengthUnit widthUnit,
                                             const std::vector<NamedMarksSettings>& presets)
{
    JobFile writer{JobFile::InMemory()};
    WritePresets(writer, lengthUnit, widthUnit, presets);
    // The writer is closed before its bytes are taken, and a failed close gives an empty result,
    // which the writing functions take as failure.
    if (!writer.Close())
        return {};
    return writer.GetBytes();
}
