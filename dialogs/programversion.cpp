/*
 * Hands out the four version parts fixed at build time and always returns true.
 */
#include "dialogs/programversion.h"

bool GetProgramVersion(std::int32_t& first, std::int32_t& second, std::int32_t& third,
                       std::int32_t& fourth)
{
    first = TROVANE_VERSION_1;
    second = TROVANE_VERSION_2;
    third = TROVANE_VERSION_3;
    fourth = TROVANE_VERSION_4;
    return true;
}
