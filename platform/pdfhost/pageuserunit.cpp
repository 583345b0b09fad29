/*
 * Reads a page's unit scale and validates it.
 */
#include "platform/pdfhost/pageuserunit.h"

#include <cmath>

double PageUserUnit(QPDFObjectHandle page)
{
    // Unlike /Rotate, /UserUnit is not inheritable, so no ancestor is searched.
    QPDFObjectHandle unit = page.isDictionary() ? page.getKey("/UserUnit") : QPDFObjectHandle();
    if (!unit.isNumber())
        return 1;
    const double value = unit.getNumericValue();
    return std::isfinite(value) && value > 0 ? value : 1;
}
