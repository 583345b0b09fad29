#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// The page's /Rotate, inherited from the page tree when the page has none, as 0, 90, 180 or
// 270. An integer or a real number (90.0) counts alike; a value that is no whole multiple of
// 90 counts as 0. Box reading and rendering both take the rotation from here.
int PageRotation(QPDFObjectHandle page);
