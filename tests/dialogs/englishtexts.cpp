// The dialogs show the English texts of the language file, as in the installed program.
#include <gtest/gtest.h>

#include "foundation/langtext.h"

namespace {

class EnglishTexts : public testing::Environment {
public:
    void SetUp() override { LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources"); }
};

const testing::Environment* const g_english = testing::AddGlobalTestEnvironment(new EnglishTexts);

} // namespace
