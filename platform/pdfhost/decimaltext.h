#pragma once

#include <string>

// A number in fixed notation, rounded to at most `places` decimals (1 to 17), trailing zeros
// and a bare decimal point dropped; the same text whatever the process's locale. Written
// without a stream: content and dictionaries write thousands of numbers a page.
void AppendDecimal(std::string& out, double value, int places);
std::string DecimalText(double value, int places);
