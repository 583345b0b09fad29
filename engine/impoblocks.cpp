/*
 * Writes an imposition to a job file and reads it back. Save puts out the key, the name, a layout
 * block (grid, kind, fill flags, pages by position), a settings block (sheet, margins, creep,
 * scale, gaps, geometry by position) and the marks; Load goes through the last three in the same
 * order. Because the reader searches forward, a read function has to ask for its tags in the
 * sequence its write counterpart used. Apart from the grid sides of the layout block, the present
 * field values are handed to the reader as fallbacks.
 */
#include "engine/impo.h"

#include "foundation/jobfile.h"
#include "model/placementlimits.h"

namespace {

// These numbers are part of the file format: the write functions store them and the load functions
// search for the same ones, so changing one makes existing job files lose that value. The rows and
// columns tags serve both blocks.
constexpr std::int32_t kRowsTag = 19;
constexpr std::int32_t kColumnsTag = 20;
constexpr std::int32_t kKindTag = 21;
constexpr std::int32_t kAutoFillLimitTag = 22;
constexpr std::int32_t kAutoFillLimitOnTag = 23;
constexpr std::int32_t kAutoLayoutTag = 24;
constexpr std::int32_t kAutoFillTag = 25;
constexpr std::int32_t kAutoSizeTag = 26;
constexpr std::int32_t kMultipleSheetsTag = 27;
constexpr std::int32_t kOneSidedTag = 28;
constexpr std::int32_t kBindTag = 29;

constexpr std::int32_t kSheetWidthTag = 48;
constexpr std::int32_t kSheetHeightTag = 49;
constexpr std::int32_t kMarginsTag = 50;  // 50..53: left, right, top, bottom
constexpr std::int32_t kBleedsTag = 54;   // 54..57
constexpr std::int32_t kSheetAlignHTag = 58;
constexpr std::int32_t kSheetAlignVTag = 59;
constexpr std::int32_t kRepeatOnTag = 60;
constexpr std::int32_t kRepeatFillTag = 61;
constexpr std::int32_t kRepeatCountTag = 62;
constexpr std::int32_t kCreepOnTag = 63;
constexpr std::int32_t kCreepInwardTag = 64;
constexpr std::int32_t kCreepOutwardTag = 65;
constexpr std::int32_t kPaperThicknessTag = 66;
constexpr std::int32_t kCreepFirstTag = 67;
constexpr std::int32_t kCreepLastTag = 68;
constexpr std::int32_t kGroupingOnTag = 69;
constexpr std::int32_t kSheetsPerGroupTag = 70;
constexpr std::int32_t kFollowPreviousTag = 71;
constexpr std::int32_t kUserScaleTag = 72;
constexpr std::int32_t kScaleToFitTag = 73;
constexpr std::int32_t kScaleToFillTag = 74;
constexpr std::int32_t kAutoSheetSizeTag = 75;
constexpr std::int32_t kScaleOnTag = 76;
constexpr std::int32_t kAutoMarginsTag = 77;
constexpr std::int32_t kNoMarginsTag = 78;
constexpr std::int32_t kAutoBleedsTag = 79;
// A tag's number says nothing about its place in the file: WriteSettings puts 236 between 79 and
// 80. The sequence of the write calls is what the reading side has to follow.
constexpr std::int32_t kAutoCreepDirectionTag = 236;
constexpr std::int32_t kColumnGapTag = 80;
constexpr std::int32_t kColumnGapFixedTag = 235;
constexpr std::int32_t kRowGapTag = 81;
constexpr std::int32_t kRowGapFixedTag = 234;
constexpr std::int32_t kMarginsLinkedTag = 83;
constexpr std::int32_t kBleedsLinkedTag = 84;
constexpr std::int32_t kSpacingLinkedTag = 85;
constexpr std::int32_t kOffsetsLinkedTag = 86;
constexpr std::int32_t kNonPrintableTag = 211; // 211..214

// Flags are stored as the integers 0 and 1, and the load functions take them back through
// ReadBool.
void WriteFlag(JobFile& writer, bool flag, std::int32_t tag)
{
    writer.WriteInt(flag ? 1 : 0, tag);
}

// Uses four tags in a row counted from firstTag, so the three numbers after it must stay free for
// this set. With firstTag 50 the bottom margin goes to 53.
void WriteMargins(JobFile& writer, const Margins& m, std::int32_t firstTag)
{
    writer.WriteDouble(m.GetLeft(), firstTag)
        .WriteDouble(m.GetRight(), firstTag + 1)
        .WriteDouble(m.GetTop(), firstTag + 2)
        .WriteDouble(m.GetBottom(), firstTag + 3);
}

// Negative values are ignored by the margins' own setters.
void ReadMargins(JobFile& reader, Margins& m, std::int32_t firstTag)
{
    // The present side goes in as the fallback, so a side the file lacks is set to the value it
    // already has.
    m.SetLeft(reader.GetDouble(m.GetLeft(), firstTag, true));
    m.SetRight(reader.GetDouble(m.GetRight(), firstTag + 1, true));
    m.SetTop(reader.GetDouble(m.GetTop(), firstTag + 2, true));
    m.SetBottom(reader.GetDouble(m.GetBottom(), firstTag + 3, true));
}

// All gaps of one direction share the same two tags, and only their order tells them apart. The
// value and its flag are written as a pair, which ReadGapList relies on.
void WriteGaps(JobFile& writer, const std::vector<GridGap>& gaps, std::int32_t valueTag,
               std::int32_t fixedTag)
{
    for (const GridGap& gap : gaps) {
        writer.WriteDouble(gap.value, valueTag);
        WriteFlag(writer, gap.fixed, fixedTag);
    }
}

// A repeated tag gives its values one after the other, as the search only moves forward.
void ReadGapList(JobFile& reader, std::vector<GridGap>& gaps, std::int32_t valueTag,
                 std::int32_t fixedTag)
{
    // The length of the vector, not the file, sets how many pairs are read. It must therefore have
    // its size for the current grid before this runs.
    for (GridGap& gap : gaps) {
        gap.value = reader.GetDouble(gap.value, valueTag, true);
        reader.ReadBool(gap.fixed, fixedTag, true);
    }
}

// Damaged values outside a field's range read as its default.
int ReadAlignment(JobFile& reader, int current, std::int32_t tag)
{
    const int value = reader.GetInt(current, tag, true);
    // A stored 3 or -1 gives 1, not the current value; the current value matters only as the
    // reader's fallback.
    return value >= 0 && value <= 2 ? value : 1;
}

// Counts below 1 are ignored: the field keeps its (valid) value.
int ReadCount(JobFile& reader, int current, std::int32_t tag)
{
    const int value = reader.GetInt(current, tag, true);
    return value >= 1 ? value : current;
}

// Zero and negative sides are refused here, which also keeps ReadPositionBlocks from dividing by a
// column count of zero.
bool IsGridSide(int value)
{
    return value >= 1 && value <= Impo::kMaxGridSide;
}

} // namespace

void Impo::Save(JobFile& writer) const
{
    // Key and name come before the layout block and are not picked up by Load, which starts its
    // search at that block.
    writer.WriteInt(key, kKeyKey).WriteString(name, kNameKey);
    WriteLayout(writer);
    WriteSettings(writer);
    marks.Save(writer);
}

void Impo::WriteLayout(JobFile& writer) const
{
    // Opens the group that the last EndGroup of this method closes. The zero is only the value
    // stored with the key.
    writer.WriteInt(0, kLayoutBlockKey)
        .WriteInt(rows, kRowsTag)
        .WriteInt(columns, kColumnsTag)
        .WriteInt(kind, kKindTag)
        .WriteInt(autoFillLimit, kAutoFillLimitTag);
    WriteFlag(writer, autoFillLimitOn, kAutoFillLimitOnTag);
    WriteFlag(writer, autoLayout, kAutoLayoutTag);
    WriteFlag(writer, autoFill, kAutoFillTag);
    WriteFlag(writer, autoSize, kAutoSizeTag);
    WriteFlag(writer, multipleSheets, kMultipleSheetsTag);
    WriteFlag(writer, oneSided, kOneSidedTag);
    WriteFlag(writer, bind, kBindTag);
    // Each position gets a group of its own, labelled with its index. Indexes run row by row, so
    // ReadPositionBlocks can turn them back into row and column from the stored column count.
    for (int i = 0; i < GetPositionCount(); ++i) {
        writer.WriteInt(i, kPagesKey);
        positions[static_cast<std::size_t>(i)].WritePages(writer);
        writer.EndGroup();
    }
    writer.EndGroup();
}

void Impo::WriteSettings(JobFile& writer) const
{
    writer.WriteInt(0, kSettingsBlockKey)
        .WriteDouble(sheetRect.GetWidth(), kSheetWidthTag)
        .WriteDouble(sheetRect.GetHeight(), kSheetHeightTag);
    WriteMargins(writer, margins, kMarginsTag);
    WriteMargins(writer, bleeds, kBleedsTag);
    writer.WriteInt(sheetAlignH, kSheetAlignHTag).WriteInt(sheetAlignV, kSheetAlignVTag);
    WriteFlag(writer, repeatOn, kRepeatOnTag);
    WriteFlag(writer, repeatFill, kRepeatFillTag);
    writer.WriteInt(repeatCount, kRepeatCountTag);
    WriteFlag(writer, creepOn, kCreepOnTag);
    WriteFlag(writer, creepInward, kCreepInwardTag);
    WriteFlag(writer, creepOutward, kCreepOutwardTag);
    writer.WriteDouble(paperThickness, kPaperThicknessTag)
        .WriteDouble(creepFirst, kCreepFirstTag)
        .WriteDouble(creepLast, kCreepLastTag);
    WriteFlag(writer, groupingOn, kGroupingOnTag);
    writer.WriteInt(sheetsPerGroup, kSheetsPerGroupTag);
    WriteFlag(writer, followPrevious, kFollowPreviousTag);
    writer.WriteDouble(userScale, kUserScaleTag);
    WriteFlag(writer, scaleToFit, kScaleToFitTag);
    WriteFlag(writer, scaleToFill, kScaleToFillTag);
    WriteFlag(writer, autoSheetSize, kAutoSheetSizeTag);
    WriteFlag(writer, scaleOn, kScaleOnTag);
    WriteFlag(writer, autoMargins, kAutoMarginsTag);
    WriteFlag(writer, noMargins, kNoMarginsTag);
    WriteFlag(writer, autoBleeds, kAutoBleedsTag);
    WriteFlag(writer, autoCreepDirection, kAutoCreepDirectionTag);
    // The grid size is stored a second time because the geometry groups below are numbered by it,
    // and LoadSettings decodes them from this copy without going back to the layout block.
    writer.WriteInt(rows, kRowsTag).WriteInt(columns, kColumnsTag);
    // A single column has no neighbour to keep a distance from, so no column gaps are written; the
    // same goes for a single row.
    if (columns != 1)
        WriteGaps(writer, columnGaps, kColumnGapTag, kColumnGapFixedTag);
    if (rows != 1)
        WriteGaps(writer, rowGaps, kRowGapTag, kRowGapFixedTag);
    for (int i = 0; i < GetPositionCount(); ++i) {
        writer.WriteInt(i, kGeometryKey);
        positions[static_cast<std::size_t>(i)].WriteGeometry(writer);
        writer.EndGroup();
    }
    WriteFlag(writer, marginsLinked, kMarginsLinkedTag);
    WriteFlag(writer, bleedsLinked, kBleedsLinkedTag);
    WriteFlag(writer, spacingLinked, kSpacingLinkedTag);
    WriteFlag(writer, offsetsLinked, kOffsetsLinkedTag);
    WriteMargins(writer, nonPrintableMargins, kNonPrintableTag);
    writer.EndGroup();
}

bool Impo::Load(JobFile& reader, LengthUnit fileUnit, LengthUnit fileWidthUnit)
{
    // The || stops at the first part that fails. Parts read before that have already replaced the
    // old values, so after a false result the object holds a mixture and should not be used as if
    // unchanged.
    if (!LoadLayout(reader) || !LoadSettings(reader) || !marks.Load(reader, fileUnit, fileWidthUnit))
        return false;
    // The zoom mode is not among the values of the two blocks, so a loaded imposition starts
    // fitted to the window.
    zoomToFit = true;
    return true;
}

// Replaces the marks alone and leaves grid and settings as they are. The layout has to be
// invalidated here, while on the way through Load that call is made by LoadSettings.
bool Impo::LoadMarks(JobFile& reader, LengthUnit fileUnit, LengthUnit fileWidthUnit)
{
    if (!marks.Load(reader, fileUnit, fileWidthUnit))
        return false;
    SetLayoutValid(false);
    return true;
}

bool Impo::LoadLayout(JobFile& reader)
{
    if (!reader.FindKey(kLayoutBlockKey, true, false))
        return false;
    // The fallback is 0, which IsGridSide refuses, so a layout block without a grid size fails
    // instead of silently taking the current grid.
    const int storedRows = reader.GetInt(0, kRowsTag, true);
    const int storedColumns = reader.GetInt(0, kColumnsTag, true);
    if (!IsGridSide(storedRows) || !IsGridSide(storedColumns))
        return false;
    // Beyond the position limit the grid stays as it is, and only the shared cells are read.
    SetGridSize(storedRows, storedColumns, false);
    ReadLayoutFlags(reader);
    // The stored sides are passed, not rows and columns, since the group indexes were counted on
    // the grid of the file.
    if (!ReadPositionBlocks(reader, kPagesKey, storedRows, storedColumns, true, true))
        return false;
    reader.LeaveGroup();
    return true;
}

// Keeps the tag order of WriteLayout. A call moved out of sequence would make the forward search
// run past the tags in between.
void Impo::ReadLayoutFlags(JobFile& reader)
{
    kind = reader.GetInt(kind, kKindTag, true);
    autoFillLimit = reader.GetInt(autoFillLimit, kAutoFillLimitTag, true);
    reader.ReadBool(autoFillLimitOn, kAutoFillLimitOnTag, true)
        .ReadBool(autoLayout, kAutoLayoutTag, true)
        .ReadBool(autoFill, kAutoFillTag, true)
        .ReadBool(autoSize, kAutoSizeTag, true)
        .ReadBool(multipleSheets, kMultipleSheetsTag, true)
        .ReadBool(oneSided, kOneSidedTag, true)
        .ReadBool(bind, kBindTag, true);
}

// Reads one group per stored position, pages or geometry, into the cell with the same row and
// column. The file's grid may differ from the current one: with 2 x 3 stored and 2 x 2 in use,
// index 2 is column 2 and is skipped, while index 3 is row 1, column 0 and lands in positions[2].
// With required set, a missing group fails the load; otherwise that cell keeps its values.
bool Impo::ReadPositionBlocks(JobFile& reader, std::int32_t groupKey, int storedRows,
                              int storedColumns, bool required, bool pages)
{
    const int storedCount = storedRows * storedColumns;
    for (int i = 0; i < storedCount; ++i) {
        const int row = i / storedColumns;
        const int column = i % storedColumns;
        if (row >= rows || column >= columns)
            continue;
        if (!reader.FindIntValue(i, groupKey, true)) {
            if (required)
                return false;
            continue;
        }
        // The target index uses the current column count, whereas row and column came from the
        // stored one. Mixing the two up would shift pages into wrong cells whenever the grids
        // differ.
        SheetPosition& position = positions[static_cast<std::size_t>(row * columns + column)];
        if (!(pages ? position.ReadPages(reader) : position.ReadGeometry(reader)))
            return false;
        // Leaves the group that was found, so that the search for the next index continues behind
        // it.
        reader.LeaveGroup();
    }
    return true;
}

bool Impo::LoadSettings(JobFile& reader)
{
    if (!reader.FindKey(kSettingsBlockKey, true, false))
        return false;
    ReadSettingsValues(reader);
    // More repetitions than any imposition could place are damage, not a setting.
    if (repeatCount > kMaxRepeatCount)
        return false;
    // So is a scale that puts even the smallest page beyond the longest sheet.
    if (!(userScale <= kMaxScaleFactor))
        return false;
    // Here the current grid is the fallback, so a block without its own grid size is read as if
    // stored for the present one.
    const int storedRows = reader.GetInt(rows, kRowsTag, true);
    const int storedColumns = reader.GetInt(columns, kColumnsTag, true);
    // The gaps must be read at this point, after the grid size and before the geometry, because
    // that is where WriteSettings puts them.
    ReadGaps(reader);
    // A damaged grid size matches no position; the rest of the block is still good.
    if (IsGridSide(storedRows) && IsGridSide(storedColumns) &&
        !ReadPositionBlocks(reader, kGeometryKey, storedRows, storedColumns, false, false))
        return false;
    reader.ReadBool(marginsLinked, kMarginsLinkedTag, true)
        .ReadBool(bleedsLinked, kBleedsLinkedTag, true)
        .ReadBool(spacingLinked, kSpacingLinkedTag, true)
        .ReadBool(offsetsLinked, kOffsetsLinkedTag, true);
    ReadMargins(reader, nonPrintableMargins, kNonPrintableTag);
    reader.LeaveGroup();
    SetLayoutValid(false);
    return true;
}

void Impo::ReadSettingsValues(JobFile& reader)
{
    sheetRect.SetWidth(reader.GetDouble(sheetRect.GetWidth(), kSheetWidthTag, true));
    sheetRect.SetHeight(reader.GetDouble(sheetRect.GetHeight(), kSheetHeightTag, true));
    ReadMargins(reader, margins, kMarginsTag);
    ReadMargins(reader, bleeds, kBleedsTag);
    sheetAlignH = ReadAlignment(reader, sheetAlignH, kSheetAlignHTag);
    sheetAlignV = ReadAlignment(reader, sheetAlignV, kSheetAlignVTag);
    reader.ReadBool(repeatOn, kRepeatOnTag, true).ReadBool(repeatFill, kRepeatFillTag, true);
    repeatCount = ReadCount(reader, repeatCount, kRepeatCountTag);
    reader.ReadBool(creepOn, kCreepOnTag, true)
        .ReadBool(creepInward, kCreepInwardTag, true)
        .ReadBool(creepOutward, kCreepOutwardTag, true)
        .ReadDouble(paperThickness, kPaperThicknessTag, true)
        .ReadDouble(creepFirst, kCreepFirstTag, true)
        .ReadDouble(creepLast, kCreepLastTag, true)
        .ReadBool(groupingOn, kGroupingOnTag, true);
    // As with the repeat count, a stored 0 or negative number leaves the earlier count in place.
    sheetsPerGroup = ReadCount(reader, sheetsPerGroup, kSheetsPerGroupTag);
    reader.ReadBool(followPrevious, kFollowPreviousTag, true);
    // The scale divides sizes later on: only a positive factor is taken.
    const double scale = reader.GetDouble(userScale, kUserScaleTag, true);
    // Zero, negative and not-a-number values fail this test and the earlier scale stays;
    // LoadSettings checks the upper end.
    if (scale > 0)
        userScale = scale;
    reader.ReadBool(scaleToFit, kScaleToFitTag, true)
        .ReadBool(scaleToFill, kScaleToFillTag, true)
        .ReadBool(autoSheetSize, kAutoSheetSizeTag, true)
        .ReadBool(scaleOn, kScaleOnTag, true)
        .ReadBool(autoMargins, kAutoMarginsTag, true)
        .ReadBool(noMargins, kNoMarginsTag, true)
        .ReadBool(autoBleeds, kAutoBleedsTag, true)
        .ReadBool(autoCreepDirection, kAutoCreepDirectionTag, true);
}

// Column gaps come first because they are written first; swapped, the search for row gaps would
// pass over the column gaps.
void Impo::ReadGaps(JobFile& reader)
{
    ReadGapList(reader, columnGaps, kColumnGapTag, kColumnGapFixedTag);
    ReadGapList(reader, rowGaps, kRowGapTag, kRowGapFixedTag);
}
