/*
 * Draws the sheet buttons' arrows and the busy animation's frames pixel by pixel into transparent
 * images and registers them by name. The arrows are built from bars and triangles that point left;
 * the ones that point right are mirrored copies, so a change to one shape alters both directions.
 * The animation frames come from one function that colours a ring of dots by their distance behind
 * the lit dot. Drawing happens when a table entry's function is called, not when the table is
 * registered.
 */
#include "mainwindow/navigationimages.h"

#include <algorithm>
#include <cmath>

#include "widgets/imagelookup.h"
#include "widgets/imagepixels.h"

namespace {

constexpr int kButtonSide = 16;
constexpr int kFrameSide = 16;
const wxColour kArrow(30, 70, 150);
const wxColour kArrowDisabled(165, 165, 165);
const wxColour kDotLit(40, 40, 40);
const wxColour kDotTrail(120, 120, 120);
const wxColour kDotIdle(205, 205, 205);

// A square of transparent pixels to draw into.
wxImage Transparent(int side)
{
    return TransparentImage(side, side);
}

void Put(wxImage& image, int x, int y, const wxColour& colour)
{
    PutOpaquePixel(image, x, y, colour);
}

void FillRect(wxImage& image, int x, int y, int width, int height, const wxColour& colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            Put(image, column, row, colour);
}

// A triangle pointing left: its tip at column tip, its base at column base, centred on the
// middle row and opening to halfHeight pixels above and below it.
void LeftTriangle(wxImage& image, int tip, int base, int halfHeight, const wxColour& colour)
{
    const int middle = kButtonSide / 2;
    for (int x = tip; x <= base; ++x) {
        // The half height grows in proportion to the distance from the tip. With tip 4, base 11
        // and halfHeight 5, column 7 gets 3 * 5 / 7 = 2 and column 11 gets 5, which is rows 3 to
        // 13. The max avoids a division by zero when tip and base coincide.
        const int half = (x - tip) * halfHeight / std::max(1, base - tip);
        for (int y = middle - half; y <= middle + half; ++y)
            Put(image, x, y, colour);
    }
}

// The buttons that point left; those pointing right are their mirror images.
enum class Arrow { kVeryFirst, kFirst, kPrevious };

wxImage DrawArrow(Arrow arrow, bool right, bool disabled)
{
    const wxColour& colour = disabled ? kArrowDisabled : kArrow;
    wxImage image = Transparent(kButtonSide);
    switch (arrow) {
    case Arrow::kVeryFirst:
        // Rows 3 to 13, the same as the triangles' bases, so bar and arrows are equally tall.
        FillRect(image, 1, 3, 2, 11, colour);
        LeftTriangle(image, 3, 8, 5, colour);
        LeftTriangle(image, 8, 13, 5, colour);
        break;
    case Arrow::kFirst:
        FillRect(image, 3, 3, 2, 11, colour);
        LeftTriangle(image, 5, 12, 5, colour);
        break;
    case Arrow::kPrevious: LeftTriangle(image, 4, 11, 5, colour); break;
    }
    // Mirrors left to right, so column 1 becomes column 14.
    return right ? image.Mirror(true) : image;
}

// Eight dots on a ring; the lit one moves round, two fading dots behind it. A frame number
// out of range lights none: the animation at rest.
wxImage DrawWorkingFrame(int lit)
{
    wxImage image = Transparent(kFrameSide);
    const double centre = (kFrameSide - 1) / 2.0;
    const double radius = 5.0;
    const double pi = std::acos(-1.0);
    for (int dot = 0; dot < kWorkingFrameCount; ++dot) {
        // Taking off a quarter turn puts dot 0 at the top. Rows count downwards, so rising angles
        // run clockwise on the screen.
        const double angle = 2 * pi * dot / kWorkingFrameCount - pi / 2;
        // The rounded point is the middle of a 3 x 3 dot; the -1 gives its left column. Dot 0
        // covers columns 7 to 9 and rows 2 to 4.
        const int x = static_cast<int>(std::lround(centre + radius * std::cos(angle))) - 1;
        const int y = static_cast<int>(std::lround(centre + radius * std::sin(angle))) - 1;
        // Adding the count keeps the remainder from going negative: with dot 1 lit, dot 7 gives (1
        // - 7 + 8) % 8 = 2 and belongs to the trail.
        const int behind = (lit - dot + kWorkingFrameCount) % kWorkingFrameCount;
        // Has to be tested before behind: for the rest frame -1, dot 7 would give 0 and look lit.
        const bool resting = lit < 0 || lit >= kWorkingFrameCount;
        const wxColour& colour = resting ? kDotIdle : behind == 0 ? kDotLit : behind <= 2 ? kDotTrail : kDotIdle;
        FillRect(image, x, y, 3, 3, colour);
    }
    return image;
}

// Makes the frame number part of the function, since a table entry is called without arguments.
template <int Frame>
wxImage WorkingFrame()
{
    return DrawWorkingFrame(Frame);
}

// Next, last and very last reuse the shapes of previous, first and very first with right set to
// true. The WORKING names count from 1, the frames from 0.
const NamedImage kNavigationImages[] = {
    {"IDB_UPRVNI", [] { return DrawArrow(Arrow::kVeryFirst, false, false); }},
    {"IDB_UPRVNID", [] { return DrawArrow(Arrow::kVeryFirst, false, true); }},
    {"IDB_PRVNI", [] { return DrawArrow(Arrow::kFirst, false, false); }},
    {"IDB_PRVNID", [] { return DrawArrow(Arrow::kFirst, false, true); }},
    {"IDB_PREDCHOZI", [] { return DrawArrow(Arrow::kPrevious, false, false); }},
    {"IDB_PREDCHOZID", [] { return DrawArrow(Arrow::kPrevious, false, true); }},
    {"IDB_DALSI", [] { return DrawArrow(Arrow::kPrevious, true, false); }},
    {"IDB_DALSID", [] { return DrawArrow(Arrow::kPrevious, true, true); }},
    {"IDB_POSLEDNI", [] { return DrawArrow(Arrow::kFirst, true, false); }},
    {"IDB_POSLEDNID", [] { return DrawArrow(Arrow::kFirst, true, true); }},
    {"IDB_UPOSLEDNI", [] { return DrawArrow(Arrow::kVeryFirst, true, false); }},
    {"IDB_UPOSLEDNID", [] { return DrawArrow(Arrow::kVeryFirst, true, true); }},
    {"WORKING1", WorkingFrame<0>},
    {"WORKING2", WorkingFrame<1>},
    {"WORKING3", WorkingFrame<2>},
    {"WORKING4", WorkingFrame<3>},
    {"WORKING5", WorkingFrame<4>},
    {"WORKING6", WorkingFrame<5>},
    {"WORKING7", WorkingFrame<6>},
    {"WORKING8", WorkingFrame<7>},
    {"WORKDONE", WorkingFrame<-1>},
};
// Stops the build when the frame count changes, as a reminder to add or remove WORKING rows above.
static_assert(kWorkingFrameCount == 8, "one WORKING image per frame");

} // namespace

void AddNavigationImages()
{
    AddImageTable(kNavigationImages);
}
