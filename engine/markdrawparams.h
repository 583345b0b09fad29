#pragma once

// Width, length (or size) and distance of one group of marks. The drawing reuses the
// distance as the start coordinate of a line.
class MarkDrawParams {
public:
    MarkDrawParams() = default;
    MarkDrawParams(double lineWidth, double markLength, double markDistance)
        : width(lineWidth), length(markLength), distance(markDistance)
    {
    }
    virtual ~MarkDrawParams() = default;
    MarkDrawParams(const MarkDrawParams&) = default;
    MarkDrawParams& operator=(const MarkDrawParams&) = default;

    double width = 0;
    double length = 0;
    double distance = 0;
};
