// Linked into the window test suites: a test fails when a text it showed, or asked for, fell
// through to its language key because the English language file lacks it. Every test starts
// with the installed English file; a fixture may load it again.
#include <mutex>
#include <set>

#include <gtest/gtest.h>

#include "foundation/langtext.h"

namespace {

class MissingKeys {
public:
    static MissingKeys& Instance()
    {
        static MissingKeys keys;
        return keys;
    }
    void Add(const wxString& key)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_keys.insert(key);
    }
    std::set<wxString> Take()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::set<wxString> keys;
        keys.swap(m_keys);
        return keys;
    }

private:
    std::mutex m_mutex;
    std::set<wxString> m_keys;
};

void RecordMissing(const wxString& key)
{
    MissingKeys::Instance().Add(key);
}

class LanguageKeyCheck : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
        MissingKeys::Instance().Take();
        SetMissingLangTextObserver(&RecordMissing);
    }
    // Runs before the result printer's, so the failure is reported with the test.
    void OnTestEnd(const testing::TestInfo&) override
    {
        SetMissingLangTextObserver(nullptr);
        const std::set<wxString> keys = MissingKeys::Instance().Take();
        if (keys.empty())
            return;
        wxString list;
        for (const wxString& key : keys)
            list += "\n  " + key;
        ADD_FAILURE() << "texts that show their language key (missing from TrovaneEN.lng):" << list.utf8_string();
    }
};

// Appended when the suite starts; the framework owns and deletes listeners.
const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LanguageKeyCheck);
    return true;
}();

} // namespace
