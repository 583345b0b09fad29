/*
 * Sets up an Impo as one of a fixed set of ready-made layouts: plain grids, business-card style
 * sheets and booklets. ApplyQuickLayout maps a control id to a layout function, and each function
 * is a chain of QuickSteps calls that write straight into the Impo. The order of a chain matters:
 * the grid comes before the steps that touch its positions, and explicit page indexes come after
 * the page pattern. Layouts that switch filling off first ask to leave quick mode, and each
 * completed chain ends in Done, which marks the layout as no longer valid.
 */
#include "engine/quicklayouts.h"

#include <initializer_list>

#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "foundation/userquery.h"
#include "model/impojob.h"

using namespace ControlId;

namespace {

constexpr int kLeaveQuickModeMessage = 14;

// The steps the layouts are made of, in the order each layout calls them.
class QuickSteps {
public:
    // Keeps only a reference, so the Impo must outlive the steps. Each chained step returns the
    // same object, which lets a layout run on a temporary that lasts until the end of its return
    // statement.
    explicit QuickSteps(Impo& impo) : m_impo(impo) {}

    // In quick mode the layout needs the user's leave to switch the job out of it.
    bool MayLeaveQuickMode()
    {
        ImpoJob& job = *m_impo.GetJob();
        if (job.GetJobMode() != JobMode::kQuick)
            return true;
        UserQuery query;
        query.parent = job.GetParentWindow();
        query.messageNumber = kLeaveQuickModeMessage;
        query.showDontAskAgain = true;
        query.buttons = kAnswerOk | kAnswerCancel;
        query.message = LangText("MSG/SWITCHQUICKOFF");
        query.title = LangText("MSG/QUERY");
        // Any answer but OK counts as a refusal. The layouts call this before their first step, so
        // a refusal leaves the Impo as it was.
        if (AskUser(query) != kAnswerOk)
            return false;
        job.SwitchJobMode(JobMode::kFull, false);
        return true;
    }

    QuickSteps& Sides(bool oneSided)
    {
        m_impo.oneSided = oneSided;
        return *this;
    }
    QuickSteps& AutoLayoutOff()
    {
        m_impo.autoLayout = false;
        return *this;
    }
    QuickSteps& Kind(int kind)
    {
        m_impo.SetLayoutKind(kind);
        return *this;
    }
    QuickSteps& Grid(int rows, int columns)
    {
        m_impo.SetGridSize(rows, columns, true);
        return *this;
    }
    QuickSteps& Centred()
    {
        // Reaches only the positions that exist at this moment, so a grid change afterwards is not
        // covered by this loop.
        for (SheetPosition& position : m_impo.positions) {
            position.SetHAlign(1);
            position.SetVAlign(1);
        }
        return *this;
    }
    QuickSteps& NoBindEdges()
    {
        for (SheetPosition& position : m_impo.positions)
            position.SetBindEdge(0);
        return *this;
    }
    QuickSteps& BindEdges(std::initializer_list<int> edges)
    {
        int i = 0;
        for (const int edge : edges)
            PositionAt(i++).SetBindEdge(edge);
        return *this;
    }
    QuickSteps& Rotations(std::initializer_list<int> turns)
    {
        // Entries go to the positions in storage order, row by row, in quarter turns. On a 2 by 2
        // grid {1, 3, 1, 3} gives the left column 1 and the right column 3. The list must not be
        // longer than the number of positions.
        int i = 0;
        for (const int turn : turns)
            PositionAt(i++).SetRotation(turn);
        return *this;
    }
    QuickSteps& NoRotations()
    {
        for (SheetPosition& position : m_impo.positions)
            position.SetRotation(0);
        return *this;
    }
    // The first half of the positions turn upside down, the others stay upright.
    QuickSteps& FirstHalfTurned()
    {
        // Integer division: 2 by 1 turns position 0 alone, 2 by 2 turns positions 0 and 1, which
        // is the upper row. With an odd count the middle position stays upright.
        const int half = m_impo.GetPositionCount() / 2;
        for (int i = 0; i < m_impo.GetPositionCount(); ++i)
            PositionAt(i).SetRotation(i < half ? 2 : 0);
        return *this;
    }
    QuickSteps& FillingOn()
    {
        m_impo.autoFill = true;
        return *this;
    }
    // Quick mode keeps filling on.
    QuickSteps& FillingOff()
    {
        // Every layout that uses this step has called MayLeaveQuickMode first; a new one has to do
        // the same. The other layouts leave filling on and can be applied without asking.
        m_impo.SetAutoFill(false);
        return *this;
    }
    QuickSteps& BookletSetUp()
    {
        m_impo.repeatOn = false;
        m_impo.autoLayout = false;
        m_impo.autoCreepDirection = true;
        return *this;
    }
    QuickSteps& GapFixedAtZero()
    {
        // A grid with a single column has no gap to fix, hence the test. Only the first column gap
        // is set; row gaps are left alone.
        if (!m_impo.columnGaps.empty())
            m_impo.columnGaps.front() = GridGap(0, true);
        return *this;
    }
    QuickSteps& PagePattern()
    {
        m_impo.BuildPagePattern();
        return *this;
    }
    QuickSteps& Pairing()
    {
        m_impo.RotateBookletPairs();
        return *this;
    }
    // Positions count from 1 in these four.
    QuickSteps& FrontIndex(int position, int pageIndex)
    {
        // Touches the front index only: the back index and the from-end flags keep what an earlier
        // step, such as PagePattern, gave them.
        PositionAt(position - 1).SetPageIndex(pageIndex, false);
        return *this;
    }
    QuickSteps& FrontPage(int position, int pageIndex, bool fromEnd)
    {
        PositionAt(position - 1).SetPageIndex(pageIndex, false);
        PositionAt(position - 1).SetFromEnd(fromEnd, false);
        return *this;
    }
    QuickSteps& PageIndexes(int position, int front, int back)
    {
        PositionAt(position - 1).SetPageIndex(front, false);
        PositionAt(position - 1).SetPageIndex(back, true);
        return *this;
    }
    QuickSteps& Pages(int position, int front, int back, bool fromEnd)
    {
        // Both sides get the same from-end flag, unlike PageIndexes, which leaves the flags as
        // they were.
        PageIndexes(position, front, back);
        PositionAt(position - 1).SetFromEnd(fromEnd, false);
        PositionAt(position - 1).SetFromEnd(fromEnd, true);
        return *this;
    }
    QuickSteps& AutoFillCheckOff()
    {
        m_impo.GetJob()->SetAutoFillCheck(false, true);
        return *this;
    }
    QuickSteps& FirstPositionSize(double widthMm, double heightMm)
    {
        PositionAt(0).SetSize(DSize(Millimetres(widthMm), Millimetres(heightMm)));
        return *this;
    }
    QuickSteps& FirstGapsFixed(double valueMm)
    {
        const GridGap gap(Millimetres(valueMm), true);
        if (!m_impo.rowGaps.empty())
            m_impo.rowGaps.front() = gap;
        if (!m_impo.columnGaps.empty())
            m_impo.columnGaps.front() = gap;
        return *this;
    }
    // The card layouts start on an A4 sheet and fill it automatically.
    QuickSteps& SheetStep()
    {
        // A sheet size that is not automatic is kept. The flag is cleared along with setting the
        // size, so applying a card layout again does not reset a sheet the user has since resized.
        if (m_impo.autoSheetSize) {
            m_impo.autoSheetSize = false;
            m_impo.sheetRect.SetWidth(Millimetres(210));
            m_impo.sheetRect.SetHeight(Millimetres(297));
        }
        // The card layouts are the only ones here that turn automatic layout on; the grid and
        // booklet chains turn it off.
        m_impo.autoLayout = m_impo.autoFill = m_impo.repeatOn = m_impo.repeatFill = true;
        m_impo.autoBleeds = m_impo.autoMargins = m_impo.autoSize = m_impo.multipleSheets = true;
        m_impo.creepOn = m_impo.groupingOn = false;
        return *this;
    }

    bool Done()
    {
        // The steps mostly write fields directly, so this one call at the end tells the Impo that
        // its computed layout is out of date. The constant result lets a layout return its whole
        // chain.
        m_impo.SetLayoutValid(false);
        return true;
    }

private:
    // Counts from 0 and expects the position to exist, so a chain must call Grid with enough cells
    // first.
    SheetPosition& PositionAt(int index) { return *m_impo.GetPosition(index); }
    double Millimetres(double value) const
    {
        // The Impo stores lengths in the job's own unit, so fixed sizes such as 90 by 50 mm are
        // converted here. This needs a job to be present.
        return ConvertLengthValue(value, kUnitMillimetre, m_impo.GetJob()->GetLengthUnit());
    }

    Impo& m_impo;
};

// Upright n-up grids without bind edges.
bool NupLayout(Impo& impo, bool oneSided, int rows, int columns)
{
    return QuickSteps(impo).Sides(oneSided).AutoLayoutOff().Kind(Impo::kKindNup).Grid(rows, columns)
        .Centred().NoBindEdges().NoRotations().FillingOn().Done();
}

// Two rows, the upper one turned head to head with the lower one.
bool HeadToHeadLayout(Impo& impo, bool oneSided)
{
    return QuickSteps(impo).Sides(oneSided).AutoLayoutOff().Kind(Impo::kKindNup).Grid(2, 1)
        .Centred().NoBindEdges().FirstHalfTurned().FillingOn().Done();
}

bool CrossLayout(Impo& impo)
{
    return QuickSteps(impo).Sides(true).AutoLayoutOff().Kind(Impo::kKindNup).Grid(2, 2).Centred()
        .NoBindEdges().Rotations({1, 3, 1, 3}).FillingOn().Done();
}

bool TwoUpCrossLayout(Impo& impo)
{
    // The pattern is built while filling is on, then positions 2 and 3 get front indexes 2 and 1.
    // Calling PagePattern later could undo that, and filling goes off last.
    QuickSteps steps(impo);
    if (!steps.MayLeaveQuickMode())
        return false;
    return steps.Sides(true).AutoLayoutOff().Kind(Impo::kKindNup).Grid(2, 2).Centred().NoBindEdges()
        .Rotations({2, 2, 0, 0}).FillingOn().PagePattern().FrontIndex(2, 2).FrontIndex(3, 1)
        .FillingOff().Done();
}

QuickSteps& CardStart(QuickSteps& steps)
{
    return steps.Sides(true).Kind(Impo::kKindNup).Grid(1, 1).AutoFillCheckOff().Centred()
        .NoBindEdges().FirstPositionSize(90, 50).NoRotations();
}

bool CardLayout(Impo& impo)
{
    QuickSteps steps(impo);
    return CardStart(steps).SheetStep().Done();
}

bool CardsLayout(Impo& impo)
{
    // CardStart works on a 1 by 1 grid, so its size, alignment and rotation steps act on a single
    // position. The grid grows to 2 by 2 only after that, and then its first row gap and first
    // column gap are fixed at 4 mm.
    QuickSteps steps(impo);
    return CardStart(steps).Grid(2, 2).FirstGapsFixed(4).SheetStep().Done();
}

bool BookletLayout(Impo& impo)
{
    return QuickSteps(impo).BookletSetUp().Sides(false).Grid(1, 2).NoRotations().FillingOn().Centred()
        .Kind(Impo::kKindBooklet).GapFixedAtZero().Done();
}

bool BookletCrossLayout(Impo& impo)
{
    return QuickSteps(impo).BookletSetUp().Sides(false).Grid(2, 2).FirstHalfTurned().FillingOn()
        .Centred().Kind(Impo::kKindBooklet).GapFixedAtZero().Done();
}

bool BookletCross3Layout(Impo& impo)
{
    return QuickSteps(impo).BookletSetUp().Sides(false).Grid(3, 2).Centred().Kind(Impo::kKindBooklet)
        .GapFixedAtZero().FillingOn().Done();
}

// Two booklets side by side, one per row.
bool TwoBookletsLayout(Impo& impo)
{
    // The upper row gets front 0 and back 1, the lower row front 2 and back 3. In both rows the
    // left position has the from-end flag and the right one does not. Pairing runs last, once all
    // page indexes are in place.
    QuickSteps steps(impo);
    if (!steps.MayLeaveQuickMode())
        return false;
    return steps.BookletSetUp().Sides(false).Grid(2, 2).NoRotations().FillingOn().PagePattern()
        .FillingOff().Centred().Kind(Impo::kKindBooklet).Pages(1, 0, 1, true).Pages(2, 0, 1, false)
        .Pages(3, 2, 3, true).Pages(4, 2, 3, false).GapFixedAtZero().Pairing().Done();
}

// The same booklet twice: the upper pair's pages repeat below, with the pattern's from-end flags.
bool DuplicateBookletLayout(Impo& impo)
{
    // Only positions 1 and 2 are given indexes, front 0 and back 1 for both; positions 3 and 4
    // keep those of the pattern. NoRotations follows PagePattern and precedes Pairing, so it does
    // not wipe out what Pairing sets.
    QuickSteps steps(impo);
    if (!steps.MayLeaveQuickMode())
        return false;
    return steps.BookletSetUp().Sides(false).Grid(2, 2).FillingOn().Kind(Impo::kKindBooklet)
        .PagePattern().NoRotations().FillingOff().Centred().PageIndexes(1, 0, 1).PageIndexes(2, 0, 1)
        .GapFixedAtZero().Pairing().Done();
}

bool OneSidedBookletCrossLayout(Impo& impo)
{
    QuickSteps steps(impo);
    if (!steps.MayLeaveQuickMode())
        return false;
    // With one side printed, only front pages are set: indexes 0 and 1 with the from-end flag in
    // the upper row, 0 and 1 without it in the lower. The bind edges alternate, 2 in the left
    // column and 1 in the right.
    return steps.BookletSetUp().Sides(true).Grid(2, 2).Centred().BindEdges({2, 1, 2, 1}).FillingOn()
        .Kind(Impo::kKindBooklet).PagePattern().FrontPage(1, 0, true).FrontPage(2, 1, true)
        .FrontPage(3, 0, false).FrontPage(4, 1, false).Pairing().GapFixedAtZero().FillingOff().Done();
}

bool OneSidedBookletLayout(Impo& impo)
{
    return QuickSteps(impo).BookletSetUp().Sides(true).Grid(2, 2).Centred().Kind(Impo::kKindBooklet)
        .GapFixedAtZero().FillingOn().Done();
}

} // namespace

// Tests two inclusive ranges, so it depends on the numeric order of the ids in ControlId. A new
// layout needs an id inside one of them as well as a case in ApplyQuickLayout, which returns false
// for an id it does not list.
bool IsQuickLayoutId(int id)
{
    return (id >= kQuickBooklet && id <= kQuickCross) || (id >= kQuickCard && id <= kQuickBookletDuplicate);
}

bool ApplyQuickLayout(Impo& impo, int id)
{
    switch (id) {
    case kQuick1x2: return NupLayout(impo, false, 1, 2);
    case kQuick1x2OneSided: return NupLayout(impo, true, 1, 2);
    // This id gives two upright rows; the next one, kQuick2x1, turns the upper row upside down.
    case kQuick2x1Rotated: return NupLayout(impo, false, 2, 1);
    case kQuick2x1: return HeadToHeadLayout(impo, false);
    case kQuick2x1CrossOneSided: return HeadToHeadLayout(impo, true);
    case kQuick2x2: return NupLayout(impo, false, 2, 2);
    case kQuick2x2OneSided: return NupLayout(impo, true, 2, 2);
    case kQuick2x2CrossOneSided: return CrossLayout(impo);
    // Rows come first in the call, so this is two rows of three columns.
    case kQuick3x2OneSided: return NupLayout(impo, true, 2, 3);
    case kQuick2x2CrossTwoUp: return TwoUpCrossLayout(impo);
    case kQuickCard: return CardLayout(impo);
    case kQuickCards: return CardsLayout(impo);
    case kQuickBooklet: return BookletLayout(impo);
    case kQuickCross: return BookletCrossLayout(impo);
    case kQuickCross3: return BookletCross3Layout(impo);
    case kQuickBooklet2: return TwoBookletsLayout(impo);
    case kQuickBookletDuplicate: return DuplicateBookletLayout(impo);
    case kQuickBookletCross1: return OneSidedBookletCrossLayout(impo);
    case kQuickBookletCross2: return OneSidedBookletLayout(impo);
    default: return false;
    }
}
