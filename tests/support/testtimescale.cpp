/*
 * Reads the factor from the environment once, at the first request, so a later change of the
 * variable has no effect on the limits.
 */
#include "tests/support/testtimescale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

double ReadScale()
{
    const char* text = std::getenv("TROVANE_TEST_TIME_SCALE");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // The whole text must be a number: "2x" stops at the x and is refused. The negated comparison
    // also catches NaN.
    if (*end != '\0' || !(scale > 0.0) || !std::isfinite(scale)) {
        std::fprintf(stderr, "TROVANE_TEST_TIME_SCALE=%s is not a positive number: the limits stay as they are\n",
                     text);
        return 1.0;
    }
    return scale;
}

} // namespace

double TestTimeScale()
{
    static const double scale = ReadScale();
    return scale;
}

std::chrono::milliseconds ScaledTime(std::chrono::milliseconds base)
{
    const double scaled = std::ceil(static_cast<double>(base.count()) * TestTimeScale());
    // At a factor of 0.5, 3 ms become 2, and a base of 0 still gives 1.
    return std::chrono::milliseconds(std::max<long long>(1, static_cast<long long>(scaled)));
}

int ScaledMs(int baseMs)
{
    return static_cast<int>(ScaledTime(std::chrono::milliseconds(baseMs)).count());
}
