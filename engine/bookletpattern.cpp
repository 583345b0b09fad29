// The page pattern that automatic filling starts from, and the booklet pairs' turns and
// bind edges.
#include "engine/impo.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "model/impojob.h"
#include "model/pagesources.h"

namespace {

// Gives each sheet position its page reference before filling: running numbers for plain layouts,
// and for booklets pairs of neighbouring cells with the same index, one counted from the start and
// one from the end. BuildPagePattern picks the group and the line direction, calls the one-sided
// or two-sided builder, then turns the pairs and marks their bind edges. Those last steps find the
// pairs again by comparing page references, so they must follow the builders.
constexpr int kMaxGroupSlots = 30;

// The values index both tables below and the cell list in FindBookletPartner, so all three must
// keep this order.
enum PartnerSide { kPartnerLeft = 0, kPartnerRight = 1, kPartnerAbove = 2, kPartnerBelow = 3 };

// Quarter turns of a booklet pair by where the partner lies, for even and odd pages.
constexpr int kPairRotation[4][2] = {{0, 2}, {2, 0}, {1, 3}, {3, 1}};
// Bind edges of the position and of its partner: 1 left, 2 right, 3 top, 4 bottom.
constexpr int kPairEdges[4][2] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};

// The fixed order in which two-sided booklet lines are filled, for the line counts that
// do not follow the general rule.
const std::vector<int>* KnownLineOrder(int lines)
{
    static const std::vector<int> k2 = {2};
    static const std::vector<int> k4 = {4, 1};
    static const std::vector<int> k8 = {8, 1, 4, 5};
    static const std::vector<int> k12 = {12, 1, 4, 9, 8, 5};
    static const std::vector<int> k16 = {16, 1, 8, 9, 12, 5, 4, 13};
    static const std::vector<int> k32 = {32, 1, 16, 17, 24, 9, 8, 25, 28, 5, 12, 21, 20, 13, 4, 29};
    switch (lines) {
    case 2: return &k2;
    case 4: return &k4;
    case 8: return &k8;
    case 12: return &k12;
    case 16: return &k16;
    case 32: return &k32;
    default: return nullptr;
    }
}

// Each line listed also fills one neighbour, below it in number on a forward walk and above it on
// a backward one. Six lines give 6, 3, 2, which pair up as 6 with 5, 3 with 4 and 2 with 1.
std::vector<int> TwoSidedLineOrder(int lines)
{
    if (const std::vector<int>* known = KnownLineOrder(lines))
        return *known;
    // d, then alternately 3 and 1 less: d - 3, d - 4, d - 7, d - 8, ...
    std::vector<int> order;
    bool stepThree = true;
    for (int line = lines; line > 0; stepThree = !stepThree) {
        order.push_back(line);
        line -= stepThree ? 3 : 1;
    }
    return order;
}

} // namespace

// Passed from line to line, so that page numbers and sides run on and the walking direction
// alternates.
struct Impo::PairLineState {
    int page = 0;
    bool side = false;
    bool forward = true;
};

// Refuses a grid only if it is one-sided or has an odd number of positions, neither dimension
// divides by 4 and at least one is odd. Three rows of two columns pass when two-sided and fail
// when one-sided.
bool Impo::IsBookletGrid() const
{
    const bool oddOrOneSided = GetPositionCount() % 2 != 0 || oneSided;
    const bool anyOdd = rows % 2 != 0 || columns % 2 != 0;
    return !(oddOrOneSided && rows % 4 != 0 && columns % 4 != 0 && anyOdd);
}

// The first group found on a front side wins, then one on a back side, then the first existing
// group of the job, and 0 if there is none.
int Impo::PatternGroup() const
{
    for (const SheetPosition& position : positions) {
        if (position.GetPageSource(false) >= 0)
            return position.GetPageSource(false);
    }
    if (!oneSided) {
        for (const SheetPosition& position : positions) {
            if (position.GetPageSource(true) >= 0)
                return position.GetPageSource(true);
        }
    }
    const PageSources& sources = job->GetSources();
    for (int slot = 0; slot < kMaxGroupSlots; ++slot) {
        const int id = sources.GetGroupIdAt(slot);
        if (id >= 0)
            return id;
    }
    return 0;
}

void Impo::BuildPagePattern()
{
    const bool booklet = kind == kKindBooklet;
    // Without automatic filling, or on a grid that cannot be paired, the page references stay as
    // they are and only the bind edges are brought up to date.
    if (!autoFill || (booklet && !IsBookletGrid())) {
        MarkBookletBindEdges();
        return;
    }
    const int group = PatternGroup();
    if (!booklet) {
        for (int i = 0; i < GetPositionCount(); ++i) {
            SheetPosition& position = positions[static_cast<std::size_t>(i)];
            if (oneSided) {
                position.SetPageRef(group, i, false, false);
                continue;
            }
            position.SetPageRef(group, 2 * i, false, false);
            position.SetPageRef(group, 2 * i + 1, false, true);
        }
        MarkBookletBindEdges();
        return;
    }
    // Rows are the lines where columns cannot pair up in fours.
    const bool rowLines = columns % 2 != 0 || (columns % 4 == 2 && rows % 4 == 0)
        || (columns == 6 && rows == 2);
    if (oneSided)
        BuildOneSidedBooklet(group, rowLines);
    else
        BuildTwoSidedBooklet(group, rowLines);
    RotateBookletPairs();
    MarkBookletBindEdges();
}

namespace {

// The cell numbers of a line in walking order: column lines walk up from the bottom while
// forward, row lines from the left.
std::vector<int> LineCells(int first, int last, bool rowLines, bool forward)
{
    std::vector<int> cells;
    // Row 1 is the top, so walking up means falling numbers: a forward column line of three rows
    // gives 3, 2, 1.
    const bool ascending = rowLines == forward;
    for (int j = first; j <= last; ++j)
        cells.push_back(j);
    if (!ascending)
        std::reverse(cells.begin(), cells.end());
    return cells;
}

} // namespace

void Impo::BuildTwoSidedBooklet(int group, bool rowLines)
{
    const int lines = rowLines ? rows : columns;
    PairLineState state;
    for (const int line : TwoSidedLineOrder(lines))
        PlacePairLine(group, rowLines, line, state);
}

// Puts two pages on each cell of a line, one per side, and the same indexes from the end on the
// neighbour line. With one row and four columns, column 4 gets 0 in front and 1 behind, paired
// with column 3; then column 1 gets 2 behind and 3 in front, paired with column 2.
void Impo::PlacePairLine(int group, bool rowLines, int line, PairLineState& state)
{
    const int lines = rowLines ? rows : columns;
    const int cellCount = rowLines ? columns : rows;
    const int neighbour = state.forward ? line - 1 : line + 1;
    const auto place = [&](int lineNumber, int cell, int page, bool fromEnd, bool side) {
        if (lineNumber < 1 || lineNumber > lines)
            return;
        SheetPosition* position =
            rowLines ? GetPositionAt(lineNumber, cell) : GetPositionAt(cell, lineNumber);
        if (position)
            position->SetPageRef(group, page, fromEnd, side);
    };
    for (const int cell : LineCells(1, cellCount, rowLines, state.forward)) {
        place(line, cell, state.page, false, state.side);
        place(neighbour, cell, state.page, true, state.side);
        // The side stays flipped, so the next cell starts on the other side.
        state.side = !state.side;
        place(line, cell, state.page + 1, false, state.side);
        place(neighbour, cell, state.page + 1, true, state.side);
        state.page += 2;
    }
    state.forward = !state.forward;
}

// Places pages two at a time, the second in a mirrored spot. With one row and four columns, column
// 4 gets 0 and column 1 gets 1, with their from-end partners in columns 3 and 2. With two rows and
// two columns, row 2 gets 0 and row 1 gets 1.
void Impo::BuildOneSidedBooklet(int group, bool rowLines)
{
    const int lines = rowLines ? rows : columns;
    const int cellCount = rowLines ? columns : rows;
    const bool wholeLines = lines % 4 == 0;
    const int lastLine = wholeLines ? lines / 2 : 0;
    const auto place = [&](int lineNumber, int cell, int page, bool fromEnd) {
        if (lineNumber < 1 || lineNumber > lines)
            return;
        SheetPosition* position =
            rowLines ? GetPositionAt(lineNumber, cell) : GetPositionAt(cell, lineNumber);
        if (position)
            position->SetPageRef(group, page, fromEnd, false);
    };
    int page = 0;
    bool forward = true;
    for (int line = lines; line > lastLine; line -= 2) {
        // Half lines pair each cell with its mirror image inside the line, whole lines
        // with the same cell of the mirrored line.
        const int first = wholeLines || rowLines ? 1 : cellCount / 2 + 1;
        const int last = wholeLines || !rowLines ? cellCount : cellCount / 2;
        for (const int cell : LineCells(first, last, rowLines, forward)) {
            place(line, cell, page, false);
            place(line - 1, cell, page, true);
            if (wholeLines) {
                const int mirrored = lines - line + 1;
                place(mirrored, cell, page + 1, false);
                place(mirrored + 1, cell, page + 1, true);
            } else {
                const int mirrored = cellCount - cell + 1;
                place(line, mirrored, page + 1, false);
                place(line - 1, mirrored, page + 1, true);
            }
            page += 2;
        }
        forward = !forward;
    }
}

// The first neighbour counted from the end with the same front group and index is the partner. If
// there is none, the result is -1 and direction stays unset.
int Impo::FindBookletPartner(int positionIndex, int& direction) const
{
    const SheetPosition& position = positions[static_cast<std::size_t>(positionIndex)];
    const int row = positionIndex / columns + 1;
    const int column = positionIndex % columns + 1;
    const int cells[4][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    for (int side = kPartnerLeft; side <= kPartnerBelow; ++side) {
        const SheetPosition* partner = GetPositionAt(cells[side][0], cells[side][1]);
        if (!partner || !partner->IsFromEnd(false, kind))
            continue;
        if (partner->GetPageSource(false) != position.GetPageSource(false)
            || partner->GetPageIndex(false) != position.GetPageIndex(false))
            continue;
        direction = side;
        return (cells[side][0] - 1) * columns + cells[side][1] - 1;
    }
    return -1;
}

void Impo::ForEachBookletPair(const std::function<void(SheetPosition&, SheetPosition&, int)>& apply)
{
    for (int i = 0; i < GetPositionCount(); ++i) {
        SheetPosition& position = positions[static_cast<std::size_t>(i)];
        // Pairs are entered from their from-start half only, so the callback gets that half first
        // and no pair comes twice.
        if (position.IsFromEnd(false, kind))
            continue;
        int direction = 0;
        const int partner = FindBookletPartner(i, direction);
        if (partner >= 0)
            apply(position, positions[static_cast<std::size_t>(partner)], direction);
    }
}

void Impo::RotateBookletPairs()
{
    if (kind != kKindBooklet || !bookletRotation)
        return;
    ForEachBookletPair([](SheetPosition& position, SheetPosition& partner, int direction) {
        const int rotation = kPairRotation[direction][position.GetPageIndex(false) % 2 != 0 ? 1 : 0];
        position.SetRotation(rotation);
        partner.SetRotation(rotation);
    });
}

void Impo::MarkBookletBindEdges()
{
    if (!autoCreepDirection)
        return;
    // Old edges go first, so a position that is no longer in a pair does not keep one.
    for (SheetPosition& position : positions)
        position.SetBindEdge(0);
    if (kind != kKindBooklet)
        return;
    ForEachBookletPair([](SheetPosition& position, SheetPosition& partner, int direction) {
        // The two edges face each other: a partner on the left gives 1 here and 2 there.
        position.SetBindEdge(kPairEdges[direction][0]);
        partner.SetBindEdge(kPairEdges[direction][1]);
    });
}
