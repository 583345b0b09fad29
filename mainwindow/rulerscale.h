#pragma once

#include <functional>

#include <wx/string.h>

class ViewTransform;

// The scale of a ruler: a tick every step of the view's ruler step, every tenth counted from
// the sheet origin a major one with its number.

// Decimals of the scale numbers for a step of m * 10^exponent.
int RulerDecimals(int exponent);
// A scale number: the value with exactly that many decimals, the same in every locale.
wxString FormatRulerValue(double value, int decimals);

// Called for each tick with its value in document units, its position in ruler pixels and
// the tick counter (10 marks a major tick; the drawer resets it to 0).
using RulerTickDrawer = std::function<void(double value, int position, int& counter)>;

// Ticks from the origin up to the first at or beyond end, then, when that ran past 0, from
// one step before the origin down to the first at or before 0. Ticks far outside the ruler
// are skipped, and a step that would not advance by a pixel draws no scale, so that no zoom
// or scroll position makes the walk long.
void WalkRulerTicks(const ViewTransform& view, int origin, int end, const RulerTickDrawer& draw);
