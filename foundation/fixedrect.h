#pragma once

#include "foundation/lengthunit.h"

// A PDF box in 16.16 fixed-point points, y up, in the host's order left, top, right,
// bottom. Also holds four fixed-point widths, one per side (the bleeds of a page).
class FixedRect {
public:
    FixedRect() = default;
    FixedRect(const FixedRect&) = default;
    FixedRect& operator=(const FixedRect&) = default;
    virtual ~FixedRect() = default;

    void SetFromHostRect(const FixedRect& host)
    {
        left = host.left;
        top = host.top;
        right = host.right;
        bottom = host.bottom;
    }

    bool operator==(const FixedRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const FixedRect& other) const { return !(*this == other); }

    Fixed left = 0;
    Fixed top = 0;
    Fixed right = 0;
    Fixed bottom = 0;
};
