#pragma once

#include <unordered_map>
#include <vector>

// The imposition keys of a job file and the keys the same impositions have in the job now,
// position by position: a key is looked up without walking the file's list.
class UsageKeyTranslation {
public:
    UsageKeyTranslation(const std::vector<int>& storedKeys, const std::vector<int>& newKeys);

    // A file without imposition keys: its pages go to the first new key, if any.
    bool HasStoredKeys() const { return m_hasStoredKeys; }
    const std::vector<int>& GetNewKeys() const { return m_newKeys; }
    // False for a key the file does not list or that no new key stands for.
    bool Translate(int storedKey, int& newKey) const;

private:
    bool m_hasStoredKeys;
    const std::vector<int>& m_newKeys;
    std::unordered_map<int, int> m_byStoredKey;
};
