/*
 * Turns a double into fixed-notation text in a stack buffer and cuts the trailing zeros before
 * appending it, so 2.50000 goes out as 2.5 and 3.00000 as 3.
 */
#include "platform/pdfhost/decimaltext.h"

#include <algorithm>
#include <charconv>
#include <cstring>

void AppendDecimal(std::string& out, double value, int places)
{
    // The largest double has 309 digits before the point.
    char text[340];
    // With places held to 17, the longest text is a sign, 309 digits, the point and 17 decimals:
    // 328 characters, which fit.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, std::clamp(places, 1, 17));
    if (written.ec != std::errc()) {
        out += "0";
        return;
    }
    const char* end = written.ptr;
    if (std::memchr(text, '.', static_cast<std::size_t>(end - text))) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    out.append(text, static_cast<std::size_t>(end - text));
}

std::string DecimalText(double value, int places)
{
    std::string text;
    AppendDecimal(text, value, places);
    return text;
}
