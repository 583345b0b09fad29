/*
 * Reduces a page's rotation entry to one turn, with 0 as the fallback.
 */
#include "platform/pdfhost/pagerotation.h"

#include <cmath>

#include <qpdf/QPDFPageObjectHelper.hh>

int PageRotation(QPDFObjectHandle page)
{
    QPDFObjectHandle rotate = QPDFPageObjectHelper(page).getAttribute("/Rotate", false);
    if (!rotate.isNumber())
        return 0;
    const double value = std::fmod(rotate.getNumericValue(), 360.0);
    if (!std::isfinite(value) || value != std::trunc(value))
        return 0;
    // fmod keeps the sign, so -90 needs the added turn to become 270.
    const int normal = (static_cast<int>(value) + 360) % 360;
    return normal % 90 == 0 ? normal : 0;
}
