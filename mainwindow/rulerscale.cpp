#include "mainwindow/rulerscale.h"

#include <algorithm>
#include <cmath>

#include "engine/viewtransform.h"

namespace {

constexpr int kMajorEvery = 10;

// Ticks wholly off the ruler that the walk may skip: it starts a couple of steps early.
long StepsBefore(double distance, double stepPixels)
{
    if (distance <= 0)
        return 0;
    const double steps = std::floor(distance / stepPixels) - 2;
    return steps > 0 ? static_cast<long>(std::min(steps, 1e15)) : 0;
}

int CounterAt(long index)
{
    const int rest = static_cast<int>(index % kMajorEvery);
    return rest == 0 ? kMajorEvery : rest;
}

} // namespace

int RulerDecimals(int exponent)
{
    return exponent < 0 ? -(exponent + 1) : 0;
}

wxString FormatRulerValue(double value, int decimals)
{
    return wxString::FromCDouble(value, decimals);
}

void WalkRulerTicks(const ViewTransform& view, int origin, int end, const RulerTickDrawer& draw)
{
    int exponent = 0;
    const int mantissa = view.GetRulerStep(exponent);
    const double step = mantissa * std::pow(10.0, exponent);
    const double stepPixels = step * view.GetZoom();
    if (!(stepPixels >= 1) || !std::isfinite(stepPixels))
        return;

    // Forward from the origin; the first tick drawn lies at or left of the ruler's start.
    long index = StepsBefore(-static_cast<double>(origin), stepPixels);
    int counter = CounterAt(index);
    int previous = 0;
    bool first = true;
    while (first || previous < end) {
        const int position = origin + view.ToPixels(index * step);
        draw(index * step, position, counter);
        ++counter;
        ++index;
        previous = position;
        first = false;
    }
    if (previous <= 0)
        return;

    // Backward from one step before the origin down to the first tick at or before 0.
    index = 1 + StepsBefore(static_cast<double>(origin) - end, stepPixels);
    counter = CounterAt(index);
    for (;;) {
        const int position = origin + view.ToPixels(-index * step);
        draw(-index * step, position, counter);
        if (position <= 0)
            break;
        ++counter;
        ++index;
    }
}
