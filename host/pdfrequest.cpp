/*
 * Holds one shared pair of units for length and width, millimetres and points until
 * SetCurrentUnits replaces both; the getters return the values last set.
 */
#include "host/pdfrequest.h"

namespace {

struct CurrentUnits {
    LengthUnit length = kUnitMillimetre;
    LengthUnit width = kUnitPoint;
};

CurrentUnits& Units()
{
    static CurrentUnits units;
    return units;
}

} // namespace

void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    Units().length = lengthUnit;
    Units().width = widthUnit;
}

LengthUnit GetCurrentLengthUnit()
{
    return Units().length;
}

LengthUnit GetCurrentWidthUnit()
{
    return Units().width;
}
