#pragma once

#include <cstdint>
#include <deque>

class PageSources;

// The queue of one page group's pages while it is laid out. Two sides, A and B, keep the
// pages of front and back slots apart; a page with uses left stays at the head of its side
// and keeps taking slots while newer pages wait behind it.
// Side arguments: with back false and automatic true the side holding the older head; with
// both true no side at all; otherwise B for back and A for front, exchanged while swapped.
class PageFeed {
public:
    explicit PageFeed(int groupId);
    virtual ~PageFeed() = default;
    PageFeed(const PageFeed&) = default;
    PageFeed& operator=(const PageFeed&) = default;

    void Push(const PageSources& sources, int usageKey, int viewPosition, bool back, bool alternate);
    void Pop(bool back, bool automatic);
    // Takes the chosen side's first entry with every use it has left; gives those uses.
    int PopAllUses(bool back, bool automatic);
    void SetHeadRepeat(int count, bool back, bool automatic);
    bool IsHeadRepeatSet(bool back, bool automatic) const;
    bool IsHeadGap(bool back, bool automatic) const;
    bool IsExhausted() const;
    int PeekPageNumber(bool back, bool automatic) const;
    int PeekPageIndex(bool back, bool automatic) const;
    bool WasLastPushUsable(bool back, bool automatic) const;
    int GetMaxPage() const { return m_maxPage; }
    int GetConsumedCount() const;
    int GetGroupId() const { return m_groupId; }
    void SwapSides() { m_swapped = !m_swapped; }
    void ResetLastSide() { m_lastPushOnB = true; }

private:
    struct Entry {
        int viewPosition;
        int pageIndex; // -1 for a gap
        int repeat;    // -1 not set yet, 0 a gap, n uses left
        int sequence;
    };
    static constexpr int kNoSide = -1;

    int ChooseSide(bool back, bool automatic) const;
    const Entry* Head(bool back, bool automatic) const;
    Entry* Head(bool back, bool automatic);

    std::deque<Entry> m_sides[2];
    int m_pushCount = 0;
    int m_groupId;
    int m_maxPage = -1;
    std::int64_t m_consumed = 0;
    bool m_swapped = false;
    bool m_lastPushOnB = true;
};
