/*
 * Queues pages between the moment a slot asks for one and the moment it is placed, so that a page
 * with several uses can hold back newer ones. Push looks the page up and appends it, or a gap, to
 * one of two sides; ChooseSide picks the side whose head is read, and Pop takes one use from it.
 * The caller sets the head's repeat before Pop, otherwise the page leaves without being counted.
 */
#include "engine/pagefeed.h"

#include "foundation/saturatingint.h"
#include "model/pagesources.h"

#include <algorithm>

namespace {

constexpr int kSideA = 0;
constexpr int kSideB = 1;

} // namespace

PageFeed::PageFeed(int groupId) : m_groupId(groupId) {}

int PageFeed::ChooseSide(bool back, bool automatic) const
{
    if (automatic && back)
        return kNoSide;
    if (automatic) {
        // The two queues are read as one by push number: heads numbered 3 on A and 2 on B give B.
        // With both empty A is returned, and the callers test it for being empty.
        const auto& a = m_sides[kSideA];
        const auto& b = m_sides[kSideB];
        if (a.empty())
            return b.empty() ? kSideA : kSideB;
        return !b.empty() && b.front().sequence < a.front().sequence ? kSideB : kSideA;
    }
    return (back != m_swapped) ? kSideB : kSideA;
}

const PageFeed::Entry* PageFeed::Head(bool back, bool automatic) const
{
    const int side = ChooseSide(back, automatic);
    if (side == kNoSide || m_sides[side].empty())
        return nullptr;
    return &m_sides[side].front();
}

PageFeed::Entry* PageFeed::Head(bool back, bool automatic)
{
    return const_cast<Entry*>(static_cast<const PageFeed&>(*this).Head(back, automatic));
}

void PageFeed::Push(const PageSources& sources, int usageKey, int viewPosition, bool back, bool alternate)
{
    if (back && alternate)
        return;
    ++m_pushCount;
    int side = 0;
    if (alternate)
        side = m_lastPushOnB ? kSideA : kSideB;
    else
        side = (back != m_swapped) ? kSideB : kSideA;
    int pageIndex = -1;
    const bool real = sources.FindPageInView(usageKey, m_groupId, viewPosition, pageIndex).IsValid();
    // A real page waits with repeat -1 until it is the head; a gap gets 0 at once but keeps its
    // view position. Only real pages raise m_maxPage, so trailing gaps do not move the start of
    // the next sheet.
    if (real) {
        m_sides[side].push_back({viewPosition, pageIndex, -1, m_pushCount});
        m_maxPage = std::max(m_maxPage, viewPosition);
    } else {
        m_sides[side].push_back({viewPosition, -1, 0, m_pushCount});
    }
    m_lastPushOnB = back;
}

void PageFeed::Pop(bool back, bool automatic)
{
    const int side = ChooseSide(back, automatic);
    if (side == kNoSide || m_sides[side].empty())
        return;
    Entry& head = m_sides[side].front();
    if (head.repeat >= 2) {
        --head.repeat;
        ++m_consumed;
        return;
    }
    if (head.repeat == 1)
        ++m_consumed;
    m_sides[side].pop_front();
}

int PageFeed::PopAllUses(bool back, bool automatic)
{
    const int side = ChooseSide(back, automatic);
    if (side == kNoSide || m_sides[side].empty())
        return 0;
    // A repeat not set yet is -1 and counts as no use.
    const int uses = std::max(0, m_sides[side].front().repeat);
    m_consumed += uses;
    m_sides[side].pop_front();
    return uses;
}

int PageFeed::GetConsumedCount() const
{
    return SaturateToInt(m_consumed);
}

void PageFeed::SetHeadRepeat(int count, bool back, bool automatic)
{
    if (Entry* head = Head(back, automatic))
        head->repeat = count;
}

bool PageFeed::IsHeadRepeatSet(bool back, bool automatic) const
{
    const Entry* head = Head(back, automatic);
    return !head || head->repeat >= 0;
}

// A page whose repeat is not set is no gap yet; an empty side counts as one.
bool PageFeed::IsHeadGap(bool back, bool automatic) const
{
    const Entry* head = Head(back, automatic);
    return !head || head->repeat == 0;
}

bool PageFeed::IsExhausted() const
{
    for (const auto& side : m_sides) {
        if (!side.empty() && side.front().pageIndex >= 0 && side.front().repeat != 0)
            return false;
    }
    return true;
}

int PageFeed::PeekPageNumber(bool back, bool automatic) const
{
    const Entry* head = Head(back, automatic);
    return head ? head->viewPosition : -1;
}

int PageFeed::PeekPageIndex(bool back, bool automatic) const
{
    const Entry* head = Head(back, automatic);
    return head ? head->pageIndex : -1;
}

bool PageFeed::WasLastPushUsable(bool back, bool automatic) const
{
    if (back && automatic)
        return false;
    const auto& side = m_sides[m_lastPushOnB ? kSideB : kSideA];
    return !side.empty() && side.back().pageIndex >= 0;
}
