// The numbers, choices and texts of an imposition by control id.
#include "engine/impo.h"

#include <cmath>
#include <functional>

#include "engine/controlids.h"
#include "foundation/lengthunit.h"
#include "foundation/numbertext.h"
#include "foundation/saturatingint.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/placementlimits.h"

using namespace ControlId;

namespace {

// GetValue and SetValue ask this before their own ranges, so an id accepted here goes to the marks
// settings and none of the later cases sees it.
bool IsMarksValue(int id)
{
    return (id >= kMarksValuesFirst && id <= kMarksValuesLast)
        || (id >= kMarksWidthsFirst && id <= kMarksWidthsLast) || id == kMarksFirstNumber;
}

bool IsMarksChoice(int id)
{
    return id == kMarksFontSize || id == kMarksFontStyle || id == kMarksFontWeight;
}

// The margin, bleed and offset ids run left, right, top, bottom; Margins counts its sides
// clockwise from the top.
double GetSide(const Margins& sides, int side)
{
    // The index is the id's place in its run, the entry the place in the clockwise order: left 0
    // gives 3, right 1 gives 1, top 2 gives 0, bottom 3 gives 2. There is no bounds check, so side
    // must be 0 to 3; callers subtract the first id of a range they have already tested.
    constexpr int kClockwise[] = {3, 1, 0, 2};
    return sides.GetSide(kClockwise[side]);
}

// The counterpart of GetSide: the same side number must reach the same edge in both, or a value
// typed for one edge would be read back from another.
void SetSide(Margins& sides, int side, double value)
{
    switch (side) {
    case 0: sides.SetLeft(value); break;
    case 1: sides.SetRight(value); break;
    case 2: sides.SetTop(value); break;
    default: sides.SetBottom(value); break;
    }
}

// One value shared by a run of items: the first gives it, a later one that differs makes it
// not valid and ends the run. Gaps show the last value of the equal run, positions the first.
class CommonValue {
public:
    explicit CommonValue(bool lastOfRun = false) : m_lastOfRun(lastOfRun) {}

    // Values must arrive in the order of the items, since the first one decides what the rest are
    // compared with. After a difference further calls do nothing, so 5, 5, 8, 5 leaves the value 5
    // and not valid.
    void Add(double next)
    {
        if (m_ended)
            return;
        if (m_count++ == 0) {
            m_value = next;
        } else if (!FuzzyEqual(next, m_value)) {
            m_valid = false;
            m_ended = true;
        } else if (m_lastOfRun) {
            // Moving the value along means that each gap is compared with its neighbour before it,
            // not with the first, so small differences within the tolerance of FuzzyEqual can add
            // up along the run.
            m_value = next;
        }
    }
    bool Any() const { return m_count > 0; }
    double Value() const { return m_value; }
    // With no items the value is 0 and not valid, which lets a caller tell an empty run from items
    // that share a real 0.
    bool IsValid() const { return m_valid && m_count > 0; }

private:
    bool m_lastOfRun;
    double m_value = 0;
    int m_count = 0;
    bool m_valid = true;
    bool m_ended = false;
};

// Reads one number from each selected position and merges them. With nothing selected the result
// is 0 and not valid.
CommonValue OfSelected(const Impo& impo, const std::function<double(const SheetPosition&)>& read)
{
    CommonValue common;
    for (const SheetPosition& position : impo.positions) {
        if (position.HasSelection())
            common.Add(read(position));
    }
    return common;
}

double OffsetOf(const SheetPosition& position, int side)
{
    Margins offsets;
    position.GetOffsets(offsets);
    return GetSide(offsets, side);
}

void SetOffset(SheetPosition& position, int side, double value)
{
    switch (side) {
    case 0: position.SetOffsetLeft(value); break;
    case 1: position.SetOffsetRight(value); break;
    case 2: position.SetOffsetTop(value); break;
    default: position.SetOffsetBottom(value); break;
    }
}

// Row gaps come before column gaps. SetSpacing relies on this order when it makes one direction
// follow the other.
double FirstGapValue(const Impo& impo)
{
    if (!impo.rowGaps.empty())
        return impo.rowGaps.front().value;
    if (!impo.columnGaps.empty())
        return impo.columnGaps.front().value;
    return 0;
}

// The spacing of one direction: its gaps' common value; with no gap there, the first gap of
// the other direction while the spacing is locked, else no value.
void GetSpacing(const Impo& impo, const std::vector<GridGap>& gaps, const std::vector<GridGap>& others,
                double& value, bool& valid)
{
    // Locked spacing counts as valid even when neither direction has a gap; the value is then 0.
    // With no row gaps and column gaps of 5 and 8, the row spacing reads 5 while locked, and 0 and
    // not valid otherwise.
    if (gaps.empty()) {
        valid = impo.spacingLinked;
        value = valid && !others.empty() ? others.front().value : 0;
        return;
    }
    CommonValue common(true);
    for (const GridGap& gap : gaps)
        common.Add(gap.value);
    value = common.Value();
    valid = common.IsValid();
}

// The value goes both ways: with useFirstGap the caller's number is replaced by the one applied.
// With row gaps 4 and 6 and a column gap 9, setting the column spacing this way makes the column
// gap 4 and hands 4 back.
void SetSpacing(Impo& impo, std::vector<GridGap>& gaps, double& value, bool useFirstGap)
{
    if (useFirstGap)
        value = FirstGapValue(impo);
    for (GridGap& gap : gaps) {
        // A gap that already has the value is kept as it is instead of being rebuilt with the
        // second argument set to true.
        if (!FuzzyEqual(gap.value, value))
            gap = GridGap(value, true);
    }
    // Zero spacing fits no-margin mode, and without a gap nothing has changed, so neither ends
    // that mode.
    if (value > 0 && !gaps.empty())
        impo.noMargins = false;
}

// Writes valid only when grouping is off; otherwise the caller's true from the start of GetValue
// stands.
void GetGroupCount(const Impo& impo, double& value, bool& valid)
{
    if (!impo.groupingOn) {
        value = 1;
        valid = false;
        return;
    }
    // A count of 0 sheets per group would divide by zero; it counts as 1.
    const int perGroup = impo.sheetsPerGroup > 0 ? impo.sheetsPerGroup : 1;
    const int sheets = impo.GetSheetCount();
    // Rounds up so that a last, partly filled group counts too: 10 sheets at 4 per group give (10
    // + 3) / 4 = 3.
    value = sheets < 1 ? impo.sheetsPerGroup : (sheets + perGroup - 1) / perGroup;
}

// Scales are stored as factors and shown as percentages, so 0.5 reads as 50. A computed scale is
// valid only while the position size is automatic and the sheet size is not; typing a position
// size clears autoSize and so makes it not valid. Otherwise the user's own scale is read.
void GetScale(const Impo& impo, double& value, bool& valid)
{
    if (impo.scaleToFit || impo.scaleToFill) {
        value = impo.computedScale * 100;
        valid = !impo.autoSheetSize && impo.autoSize;
        return;
    }
    value = impo.userScale * 100;
}

// The job's switch decides whether the limit is valid; with it off, or with the limit off or
// negative, the sheet count is shown instead. A job must be set, as it is used unchecked.
void ReadAutoFillLimit(const Impo& impo, double& value, bool& valid)
{
    const bool check = impo.GetJob()->GetAutoFillCheck();
    const bool useLimit = check && impo.autoFillLimitOn && impo.autoFillLimit >= 0;
    value = useLimit ? impo.autoFillLimit : impo.GetSheetCount();
    valid = check;
}

bool GetPositionValue(const Impo& impo, int id, double& value, bool& valid)
{
    CommonValue common;
    switch (id) {
    case kAllHeight:
        // Each row is represented by its first cell, and the columns below by the first row, so
        // sizes that differ inside one row or column do not show here. GetPositionAt counts from
        // 1.
        for (int r = 1; r <= impo.GetRows(); ++r)
            common.Add(impo.GetPositionAt(r, 1)->GetSize().GetHeight());
        break;
    case kAllWidth:
        for (int c = 1; c <= impo.GetColumns(); ++c)
            common.Add(impo.GetPositionAt(1, c)->GetSize().GetWidth());
        break;
    case kSelectedHeight:
        common = OfSelected(impo, [](const SheetPosition& p) { return p.GetSize().GetHeight(); });
        break;
    case kSelectedWidth:
        common = OfSelected(impo, [](const SheetPosition& p) { return p.GetSize().GetWidth(); });
        break;
    default:
        // The last stop for an unknown id: returning here leaves value untouched, and GetValue
        // passes the false on.
        if (id < kOffsetLeft || id > kOffsetBottom)
            return false;
        common = OfSelected(impo, [id](const SheetPosition& p) { return OffsetOf(p, id - kOffsetLeft); });
        break;
    }
    value = common.Value();
    valid = common.IsValid();
    return true;
}

// Sizes go to whole rows or columns, offsets to the selected positions alone. The automatic flag
// is cleared even when nothing is selected.
bool SetPositionValue(Impo& impo, int id, double value)
{
    const auto rowsAndColumns = [&](bool byRow) {
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            if (!impo.positions[static_cast<std::size_t>(i)].HasSelection())
                continue;
            // Positions are stored row by row, and the indices here count from 0: with 3 columns,
            // position 7 is in row 7 / 3 = 2 and column 7 % 3 = 1. Several selected cells in one
            // row just set the same height again.
            if (byRow)
                impo.SetRowHeight(i / impo.GetColumns(), value);
            else
                impo.SetColumnWidth(i % impo.GetColumns(), value);
        }
    };
    switch (id) {
    case kAllHeight:
    case kAllWidth:
        impo.autoSize = false;
        for (SheetPosition& position : impo.positions)
            id == kAllHeight ? position.SetHeight(value) : position.SetWidth(value);
        return true;
    case kSelectedHeight:
    case kSelectedWidth:
        impo.autoSize = false;
        rowsAndColumns(id == kSelectedHeight);
        return true;
    default:
        if (id < kOffsetLeft || id > kOffsetBottom)
            return false;
        impo.autoBleeds = false;
        for (SheetPosition& position : impo.positions) {
            if (position.HasSelection())
                SetOffset(position, id - kOffsetLeft, value);
        }
        return true;
    }
}

// A margin or a bleed: typing one ends automatic values, a non-zero one no-margin mode.
void SetEdgeValue(Impo& impo, Margins& sides, bool& automatic, int side, double value)
{
    // The sides and the flag must belong together and to this imposition: margins with
    // autoMargins, bleeds with autoBleeds.
    SetSide(sides, side, value);
    if (value != 0)
        impo.noMargins = false;
    automatic = false;
}

// Numbers the nine alignments row by row from 1, so vertical 1 and horizontal 2 give 1 * 3 + 2 + 1
// = 6. SetChoice undoes this, so the two must change together.
int AlignmentChoice(const SheetPosition& position)
{
    return position.GetVAlign() * 3 + position.GetHAlign() + 1;
}

} // namespace

// Returns false for an id it does not know; valid tells something else, namely whether the number
// is a real common or active setting. A helper that leaves valid alone relies on the true set
// first.
bool Impo::GetValue(int id, double& value, bool& valid) const
{
    valid = true;
    if (IsMarksValue(id)) {
        value = marks.GetValue(id);
        return true;
    }
    if (id >= kMarginLeft && id <= kMarginBottom) {
        value = GetSide(margins, id - kMarginLeft);
        return true;
    }
    if (id >= kBleedLeft && id <= kBleedBottom) {
        value = GetSide(bleeds, id - kBleedLeft);
        return true;
    }
    switch (id) {
    case kRowSpacing: GetSpacing(*this, rowGaps, columnGaps, value, valid); break;
    case kColumnSpacing: GetSpacing(*this, columnGaps, rowGaps, value, valid); break;
    // Several settings read as 0 while their switch is off, though the stored number is kept and
    // shows again once the switch is on.
    case kPaperThickness: value = creepOn ? paperThickness : 0; break;
    case kOutwardShift:
    case kOutwardShiftShown: value = creepOutward ? creepFirst : 0; break;
    case kInwardShift:
    case kInwardShiftShown: value = creepInward && creepOn ? creepLast : 0; break;
    case kMaxBleed: value = job->GetImpositions().GetMaxBleed(); break;
    // Without grouping the whole run counts as one group, so the sheet count is shown but marked
    // not valid.
    case kSheetsPerGroup:
        value = groupingOn ? sheetsPerGroup : sheetCount;
        valid = groupingOn;
        break;
    case kGroupCount: GetGroupCount(*this, value, valid); break;
    // When repeats fill the sheet, the count follows from the grid; a cut stack is excepted and
    // keeps its stored count.
    case kRepeatCount: value = repeatFill && kind != kKindCutStack ? GetPositionCount() : repeatCount; break;
    case kScale: GetScale(*this, value, valid); break;
    case kRows: value = rows; break;
    case kColumns: value = columns; break;
    case ControlId::kAutoFillLimit: ReadAutoFillLimit(*this, value, valid); break;
    default: return GetPositionValue(*this, id, value, valid);
    }
    return true;
}

// False means an unknown id or a refused value. Paths that change something fall through to the
// end, where the layout is marked not valid; marks and creep values return earlier and that last
// step does not run for them. The value comes back changed when spacing is taken from the first
// gap.
bool Impo::SetValue(int id, double& value, bool useFirstGap, bool& valid)
{
    valid = true;
    if (IsMarksValue(id)) {
        if (marks.SetValue(id, value))
            SetLayoutValid(false);
        return true;
    }
    if (id >= kMarginLeft && id <= kMarginBottom) {
        SetEdgeValue(*this, margins, autoMargins, id - kMarginLeft, value);
    } else if (id >= kBleedLeft && id <= kBleedBottom) {
        SetEdgeValue(*this, bleeds, autoBleeds, id - kBleedLeft, value);
    } else if (id == ControlId::kAutoFillLimit) {
        // Without the job's automatic filling the limit has no meaning: nothing to change.
        if (!job->GetAutoFillCheck())
            return true;
        // Converting a double beyond the range of int with a plain cast is undefined in C++, so
        // typed counts go through SaturateToInt.
        autoFillLimit = SaturateToInt(value);
    } else if (id == kPaperThickness || id == kOutwardShift || id == kInwardShift) {
        return SetCreepValue(id, value);
    } else {
        switch (id) {
        case kRowSpacing: SetSpacing(*this, rowGaps, value, useFirstGap); break;
        case kColumnSpacing: SetSpacing(*this, columnGaps, value, useFirstGap); break;
        case kMaxBleed: job->GetImpositions().SetMaxBleed(value); break;
        case kSheetsPerGroup: sheetsPerGroup = SaturateToInt(value); break;
        case kRepeatCount:
            // A job file takes no more: such a count would be saved and never read again.
            if (value > kMaxRepeatCount)
                return false;
            repeatCount = SaturateToInt(value);
            break;
        // The reverse of GetScale: 80 typed is stored as 0.8. While the scale is fitted, GetScale
        // goes on showing the computed one.
        case kScale: userScale = value * 0.01; break;
        // A refused count changes nothing, not even the automatic layout.
        case kRows:
            if (!SetGridSize(SaturateToInt(value), columns, true))
                return false;
            autoLayout = false;
            break;
        case kColumns:
            if (!SetGridSize(rows, SaturateToInt(value), true))
                return false;
            autoLayout = false;
            break;
        default:
            if (!SetPositionValue(*this, id, value))
                return false;
            break;
        }
    }
    SetLayoutValid(false);
    return true;
}

// For callers with no use for the valid flag; the value may still be replaced, as in SetValue.
bool Impo::ApplyValue(int id, double& value, bool useFirstGap)
{
    bool valid = false;
    return SetValue(id, value, useFirstGap, valid);
}

// Sets refresh to true on every path, even for an id it refuses. The choice must be 1 to 9: the 10
// that GetChoice gives for a mixed selection would work out as row 3, outside the grid.
bool Impo::SetChoice(int id, int choice, bool& refresh)
{
    refresh = true;
    if (IsMarksChoice(id)) {
        if (marks.SetChoice(id, choice))
            SetLayoutValid(false);
        return true;
    }
    // Takes apart the number made by AlignmentChoice: 6 gives column 5 % 3 = 2 and row 5 / 3 = 1.
    const int column = (choice - 1) % 3;
    const int row = (choice - 1) / 3;
    switch (id) {
    case kSheetAlign:
        // A chosen sheet alignment ends the automatic sheet size, which also bears on whether
        // GetScale calls a fitted scale valid.
        autoSheetSize = false;
        sheetAlignH = column;
        sheetAlignV = row;
        break;
    case kPositionAlign:
        for (SheetPosition& position : positions) {
            if (!position.HasSelection())
                continue;
            position.SetHAlign(column);
            position.SetVAlign(row);
        }
        break;
    default:
        return false;
    }
    SetLayoutValid(false);
    return true;
}

bool Impo::GetChoice(int id, int& choice) const
{
    if (IsMarksChoice(id))
        return marks.GetChoice(id, choice);
    if (id == kSheetAlign) {
        choice = sheetAlignV * 3 + sheetAlignH + 1;
        return true;
    }
    if (id != kPositionAlign)
        return false;
    // 10 stands for no single alignment: nothing selected, or the selection differs.
    choice = 10;
    bool first = true;
    for (const SheetPosition& position : positions) {
        if (!position.HasSelection())
            continue;
        // The first selected position sets the choice and later ones must match it: 5, 5, 2 ends
        // as 10. Alignments of 0 to 2 each way give at most 9, so 10 cannot be mistaken for one.
        if (first) {
            choice = AlignmentChoice(position);
            first = false;
        } else if (AlignmentChoice(position) != choice) {
            choice = 10;
            break;
        }
    }
    return true;
}

// The kind is tested first, so an unknown one neither reads a file nor disturbs the layout.
bool Impo::SetMarksText(int textKind, const wxString& text)
{
    if (textKind != kMarksText && textKind != kMarksFontFace && textKind != kMarksStripFile)
        return false;
    // The strip PDF is read through the host first; a file it cannot read changes nothing.
    if (textKind == kMarksStripFile && !job->ReadStripPage(text))
        return false;
    SetLayoutValid(false);
    return marks.SetText(textKind, text);
}

wxString Impo::GetMarksText(wxString& text, int textKind) const
{
    // Cleared first, so that an unknown kind gives an empty text instead of what the caller had in
    // it.
    text.clear();
    if (textKind == kMarksText || textKind == kMarksFontFace || textKind == kMarksStripFile)
        marks.GetText(textKind, text);
    return text;
}

void Impo::GetInfoText(wxString& text, bool& colourNames, bool& processOnly) const
{
    wxString title = job ? job->MakeDefaultName(true, false) : wxString();
    // The imposition's own name is added only when the job holds several, to tell them apart: a
    // title "Job" and a name "Cover" give "Job:Cover". Without a job the title stays empty.
    if (job && job->GetImpositions().GetCount() > 1 && !name.empty())
        title << ":" << name;
    marks.GetInfoPreview(text, colourNames, processOnly, title, currentSheet, oneSided);
}
