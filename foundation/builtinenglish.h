#pragma once

#include <string_view>

// The text of the English language file as it was when the program was built.
std::string_view BuiltInEnglishTexts();
