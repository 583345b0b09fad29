#include "foundation/numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A successful evaluation leaves text that reads back, and its value formats and reads back.
void EvaluateIn(const wxString& typed, LengthUnit unit)
{
    wxString text = typed;
    double value = 0;
    if (!EvaluateLengthText(text, value, unit))
        return;
    Check(std::isfinite(value));
    double reread = 0;
    Check(ParseDoubleText(text, reread));
    Check(ParseDoubleText(FormatDecimal(value, 3), reread));
    Check(ParseDoubleText(FormatDoubleForFile(value), reread));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Latin-1 maps every byte to a character, so no input is lost to a failed conversion.
    const wxString typed(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    for (LengthUnit unit : {kUnitNone, kUnitMillimetre, kUnitPoint, kUnitPercent})
        EvaluateIn(typed, unit);

    double value = 0;
    if (ParseDoubleText(typed, value)) {
        Check(std::isfinite(value));
        FormatDecimal(value, 3);
        FormatDoubleForFile(value);
    }
    return 0;
}
