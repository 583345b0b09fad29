/*
 * Pairs stored and new keys by position for Translate to look up: {7, 9} with {1} maps only 7.
 */
#include "model/usagekeytranslation.h"

// Keeps a reference to newKeys, so that vector must outlive this object.
UsageKeyTranslation::UsageKeyTranslation(const std::vector<int>& storedKeys, const std::vector<int>& newKeys)
    : m_hasStoredKeys(!storedKeys.empty()), m_newKeys(newKeys)
{
    // A key listed twice stands for its first place.
    for (std::size_t i = 0; i < storedKeys.size() && i < newKeys.size(); ++i)
        m_byStoredKey.emplace(storedKeys[i], newKeys[i]);
}

bool UsageKeyTranslation::Translate(int storedKey, int& newKey) const
{
    const auto found = m_byStoredKey.find(storedKey);
    if (found == m_byStoredKey.end())
        return false;
    newKey = found->second;
    return true;
}
