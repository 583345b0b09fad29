#pragma once

// The gap before a row or column of the position grid. Wherever the layout uses a gap, a
// negative value counts as 0; a fixed gap is left alone by automatic spacing.
class GridGap {
public:
    GridGap() = default;
    GridGap(double value, bool fixed) : value(value), fixed(fixed) {}

    void SetValue(double v) { value = v; }
    void SetFixed(bool f) { fixed = f; }

    double value = 0;
    bool fixed = false;
};
