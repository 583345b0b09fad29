/*
 * Copies the current numeric locale's name before switching, because a later setlocale may
 * overwrite the returned string, and restores it on destruction.
 */
#include "tests/support/scopedlocale.h"

#include <clocale>

ScopedNumericLocale::ScopedNumericLocale(const char* name)
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = current ? current : "C";
    m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
}

ScopedNumericLocale::~ScopedNumericLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
}
