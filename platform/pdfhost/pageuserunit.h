#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// The size of the page's unit in points (/UserUnit, 1 when absent): a page with
// /UserUnit 2 and a media box of 260 x 360 is 520 x 720 points. A value that is no positive
// finite number counts as 1. Box reading, form matrices and rendering all take it from here.
double PageUserUnit(QPDFObjectHandle page);
