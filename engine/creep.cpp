/*
 * Works out creep, the shift each sheet gets because folded paper has thickness, and the outer
 * rectangles of the positions. Neighbouring impositions can form a chain in which the shift runs
 * on from one to the next, starting at the head's first shift and falling by the paper thickness
 * per sheet. The setters change shifts, thickness or directions, spread them along the chain and
 * mark the layout invalid; ComputeCreep then stores the shift of each sheet and the lowest one.
 * Many steps rely on GetChainMinimumShift, which also writes the sheet shifts of the whole chain.
 */
#include "engine/impo.h"

#include "foundation/lengthunit.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {

// These repeat values of ControlId and must stay equal to them, as the setters are addressed by
// those ids.
constexpr int kCreepOnId = 3743;
constexpr int kCreepInwardId = 3744;
constexpr int kCreepOutwardId = 3745;
constexpr int kFollowId = 3746;
constexpr int kThicknessId = 3897;
constexpr int kOutwardShiftId = 3898;
constexpr int kInwardShiftId = 3899;

// An imposition continues the creep of the one before it only when it has creep on itself,
// asks to follow, and the one before it can be followed.
bool ContinuesChain(const Impo& impo, const ImpoList& list)
{
    return impo.creepOn && impo.followPrevious && list.CanFollowPrevious(impo.GetKey());
}

// Sets a flag; the result says whether it changed.
bool SetFlag(bool& flag, bool value)
{
    const bool changed = flag != value;
    flag = value;
    return changed;
}

// The creep fields of one imposition: a switch that changes any of them reports a change.
struct CreepState {
    bool on;
    bool inward;
    bool outward;
    bool follow;
    double thickness;
    double first;

    explicit CreepState(const Impo& impo)
        : on(impo.creepOn),
          inward(impo.creepInward),
          outward(impo.creepOutward),
          follow(impo.followPrevious),
          thickness(impo.paperThickness),
          first(impo.creepFirst)
    {
    }
    bool operator!=(const CreepState& other) const
    {
        return on != other.on || inward != other.inward || outward != other.outward || follow != other.follow
            || thickness != other.thickness || first != other.first;
    }
};

} // namespace

Impo* Impo::GetNextInCreepChain(int impoKey) const
{
    const ImpoList& list = job->GetImpositions();
    const Impo* from = list.FindImpo(impoKey);
    if (!from || !from->creepOn)
        return nullptr;
    Impo* next = list.GetNextImpo(impoKey);
    // Here the next imposition decides whether the chain goes on; the current one only needs creep
    // on.
    return next && ContinuesChain(*next, list) ? next : nullptr;
}

Impo* Impo::GetCreepChainHead(int impoKey) const
{
    const ImpoList& list = job->GetImpositions();
    Impo* current = list.FindImpo(impoKey);
    if (!current || !current->creepOn)
        return nullptr;
    // Walks back while the current imposition follows the one before. If B follows A and C follows
    // B, the head for C is A.
    while (ContinuesChain(*current, list)) {
        Impo* previous = list.GetPreviousImpo(current->GetKey());
        if (!previous)
            break;
        current = previous;
    }
    return current;
}

// Lists the chain from its head, whichever member is asked for. It is empty when the key is
// unknown or that imposition has creep off.
std::vector<Impo*> Impo::GetCreepChain(int impoKey) const
{
    std::vector<Impo*> chain;
    for (Impo* impo = GetCreepChainHead(impoKey); impo; impo = GetNextInCreepChain(impo->GetKey()))
        chain.push_back(impo);
    return chain;
}

// The head's values win even when a follower makes the call, so a first shift just set in a
// follower is replaced here.
void Impo::CopyCreepForward()
{
    const std::vector<Impo*> chain = GetCreepChain(key);
    if (chain.empty())
        return;
    const Impo& head = *chain.front();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        Impo& follower = *chain[i];
        follower.creepInward = head.creepInward;
        follower.creepOutward = head.creepOutward;
        // Only a missing thickness is filled in; a follower with its own paper keeps it.
        if (FuzzyEqual(follower.paperThickness, 0))
            follower.paperThickness = head.paperThickness;
        follower.creepFirst = head.creepFirst;
    }
}

// Unlike CopyCreepForward, this spreads the caller's own values to the whole chain, the members
// before it included, and takes creepLast along.
void Impo::PropagateCreep()
{
    for (Impo* impo : GetCreepChain(key)) {
        if (impo == this)
            continue;
        impo->creepOutward = creepOutward;
        impo->creepFirst = creepFirst;
        impo->creepLast = creepLast;
        impo->creepInward = creepInward;
        if (FuzzyEqual(impo->paperThickness, 0))
            impo->paperThickness = paperThickness;
    }
}

// On entry start is the shift of this imposition's first sheet, on return that of the next one's.
// With start 0.5, thickness 0.1 and three ungrouped sheets, the shifts are 0.5, 0.4 and 0.3, and
// start leaves as 0.2. The minimum is only ever lowered, so it can be carried through a chain.
void Impo::ComputeSheetShifts(double& start, double& minimum)
{
    const double restart = creepOutward ? creepFirst : 0;
    int place = 1;
    for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet) {
        // Each group of sheets is a booklet of its own.
        if (groupingOn && sheetsPerGroup < place) {
            start = restart;
            place = 1;
        }
        const double shift = start - (place - 1) * paperThickness;
        assignment.SetSheetShift(sheet, shift);
        if (shift < minimum)
            minimum = shift;
        ++place;
    }
    start -= (place - 1) * paperThickness;
    // A group that is exactly full ends here, so the next imposition starts afresh instead of
    // continuing it.
    if (groupingOn && sheetsPerGroup < place)
        start = restart;
}

double Impo::GetChainMinimumShift(int impoKey)
{
    const std::vector<Impo*> chain = GetCreepChain(impoKey);
    if (chain.empty())
        return 0;
    double start = creepOutward ? chain.front()->creepFirst : 0;
    // Starting from the first shift means the result never lies above it.
    double minimum = start;
    for (Impo* impo : chain)
        impo->ComputeSheetShifts(start, minimum);
    return minimum;
}

void Impo::ComputeCreep()
{
    if (!creepOn) {
        for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet)
            assignment.SetSheetShift(sheet, 0);
        return;
    }
    // Has an effect only for outward creep alone, where it may rescale the thickness. The shifts
    // are therefore computed again below, from the final thickness.
    SetOutwardShift(creepFirst);
    if (!GetCreepChainHead(key)) {
        creepLast = 0;
        return;
    }
    creepLast = GetChainMinimumShift(key);
}

void Impo::SetOutwardShift(double value)
{
    // With inward creep on, the range may end below 0, so the thickness need not be fitted to the
    // first shift.
    if (!creepOutward || creepInward || !creepOn || value < 0)
        return;
    creepFirst = value;
    bool derived = false;
    if (FuzzyEqual(paperThickness, 0)) {
        // A provisional thickness gives the scaling below something to work on. For 0.5 over six
        // sheets it is 0.0833, which leaves the last sheet at 0.0833; the factor 0.5 / 0.4167 =
        // 1.2 then makes it 0.1, and the last sheet ends at 0.
        paperThickness = sheetCount != 0 ? value / sheetCount : value;
        derived = true;
    }
    CopyCreepForward();
    const double minimum = GetChainMinimumShift(key);
    if (!FuzzyEqual(value, minimum)) {
        // Outward only: the last sheet of the chain ends at 0.
        const double factor = value / (value - minimum);
        for (Impo* impo : GetCreepChain(key))
            impo->paperThickness *= factor;
    } else if (derived) {
        // No sheet lies below the first, as with a single sheet, so no thickness can be derived
        // and the provisional one is withdrawn.
        paperThickness = 0;
    }
    CopyCreepForward();
}

bool Impo::SetCreepOption(int id, bool value)
{
    // Taken before the switch, so that side effects on the shift or the thickness also count as a
    // change.
    const CreepState before(*this);
    bool changed = false;
    switch (id) {
    case kCreepOnId:
        if (!value) {
            creepFirst = 0;
            changed = SetFlag(creepOn, false);
        } else if (!creepInward && !creepOutward) {
            // Creep needs a direction; inward is the default when none is set.
            creepInward = creepOn = changed = true;
        } else {
            changed = SetFlag(creepOn, true);
        }
        break;
    case kCreepInwardId:
        if (value && creepOn) {
            changed = SetFlag(creepInward, true);
        } else if (value) {
            creepInward = creepOn = changed = true;
        } else if (creepOutward) {
            // Outward stays: the range moves so that the last sheet ends at 0.
            SetOutwardShift(creepFirst);
            const double minimum = GetChainMinimumShift(key);
            creepInward = false;
            // With a first shift of 0.2 and a lowest of -0.3, the first becomes 0.5 and the lowest
            // 0.
            creepFirst -= minimum;
            changed = true;
        } else {
            // Taking away the last direction switches creep off.
            creepInward = creepOn = false;
            changed = true;
        }
        break;
    case kCreepOutwardId:
        if (value && !creepOn) {
            creepOutward = creepOn = changed = true;
            if (!creepInward)
                SetOutwardShift(creepFirst);
        } else if (!value && !creepInward) {
            creepOutward = creepOn = false;
            changed = true;
        } else {
            changed = SetFlag(creepOutward, value);
        }
        break;
    case kFollowId:
        changed = SetFlag(followPrevious, value);
        if (value) {
            // SetFlag must come first: after a true left side, || would skip it and creep would
            // stay off.
            changed = SetFlag(creepOn, true) || changed;
            CopyCreepForward();
        }
        break;
    default:
        return false;
    }
    changed = changed || CreepState(*this) != before;
    if (changed)
        SetLayoutValid(false);
    return changed;
}

// Returns true for each of the three known ids, even if the value was the same, and marks the
// layout invalid.
bool Impo::SetCreepValue(int id, double value)
{
    switch (id) {
    case kThicknessId: {
        paperThickness = value;
        CopyCreepForward();
        SetOutwardShift(creepFirst);
        const double minimum = GetChainMinimumShift(key);
        if (!creepInward)
            creepFirst -= minimum;
        CopyCreepForward();
        break;
    }
    case kOutwardShiftId:
        // With inward creep on, the first shift is free and the thickness stays; otherwise the
        // thickness is fitted to it.
        if (creepInward)
            creepFirst = value;
        else
            SetOutwardShift(value);
        break;
    case kInwardShiftId:
        if (creepOutward) {
            // The whole range moves; the thickness stays.
            creepFirst += value - creepLast;
        } else if (value <= 0) {
            bool derived = false;
            if (FuzzyEqual(paperThickness, 0)) {
                paperThickness = sheetCount != 0 ? -value / sheetCount : -value;
                derived = true;
            }
            const double minimum = GetChainMinimumShift(key);
            if (!FuzzyEqual(minimum, 0)) {
                for (Impo* impo : GetCreepChain(key))
                    impo->paperThickness *= value / minimum;
            } else if (derived) {
                paperThickness = 0;
            }
        }
        CopyCreepForward();
        break;
    default:
        return false;
    }
    SetLayoutValid(false);
    return true;
}

// Each edge goes halfway to the neighbour's facing edge, or out by the bleed where there is none.
// A right edge at 100 with a neighbour starting at 110 gives 105; without a neighbour and with a
// bleed of 3 it gives 103. Only the neighbours' own rectangles are read, so the order of the
// positions does not matter.
void Impo::ComputeOuterRects()
{
    for (int i = 0; i < GetPositionCount(); ++i) {
        SheetPosition& position = positions[static_cast<std::size_t>(i)];
        position.UpdateOuterRect();
        const DRect& rect = position.GetRect();
        DRect outer = position.GetOuterRect();
        double edge = 0;
        outer.MoveLeft(GetNeighbourEdge(i, 3, edge) ? (rect.GetLeft() + edge) / 2
                                                    : rect.GetLeft() - bleeds.GetLeft());
        outer.SetRight(GetNeighbourEdge(i, 1, edge) ? (rect.GetRight() + edge) / 2
                                                    : rect.GetRight() + bleeds.GetRight());
        outer.MoveTop(GetNeighbourEdge(i, 0, edge) ? (rect.GetTop() + edge) / 2
                                                   : rect.GetTop() - bleeds.GetTop());
        outer.SetBottom(GetNeighbourEdge(i, 2, edge) ? (rect.GetBottom() + edge) / 2
                                                     : rect.GetBottom() + bleeds.GetBottom());
        position.SetOuterRect(outer);
    }
}

// Positions are numbered row by row. Directions run clockwise from the top: 0 above, 1 right, 2
// below, 3 left. The value is left untouched when the result is false.
bool Impo::GetNeighbourEdge(int positionIndex, int direction, double& value) const
{
    const int count = GetPositionCount();
    if (positionIndex < 0 || positionIndex >= count || columns < 1)
        return false;
    int neighbour = -1;
    switch (direction) {
    case 0:
        neighbour = positionIndex >= columns ? positionIndex - columns : -1;
        break;
    case 1:
        // The first test stops at the end of a row, the second at the end of an incomplete last
        // row: with 3 columns and 8 positions, neither 5 nor 7 has a right neighbour.
        neighbour = (positionIndex + 1) % columns != 0 && positionIndex + 1 < count ? positionIndex + 1 : -1;
        break;
    case 2:
        neighbour = positionIndex + columns < count ? positionIndex + columns : -1;
        break;
    case 3:
        neighbour = positionIndex % columns != 0 ? positionIndex - 1 : -1;
        break;
    default:
        return false;
    }
    if (neighbour < 0)
        return false;
    const DRect& rect = positions[static_cast<std::size_t>(neighbour)].GetRect();
    // The neighbour's edge that faces this position, indexed by direction: the one above gives its
    // bottom, the one to the right its left.
    const double edges[4] = {rect.GetBottom(), rect.GetLeft(), rect.GetTop(), rect.GetRight()};
    value = edges[direction];
    return true;
}
