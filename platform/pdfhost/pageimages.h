#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// The image pixels that drawing the page decodes, as the images declare them: every image
// XObject it uses (once each, with its soft mask) and every inline image of the content
// streams, the page's and those of its forms, patterns, Type 3 glyphs and annotation
// appearances. A file may declare far more than it holds.
double PageImagePixels(QPDFObjectHandle page);
