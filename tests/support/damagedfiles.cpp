/*
 * Makes damaged variants of a good file in memory, and occupies the names under which damaged
 * files are set aside. Damaged picks the transformation and leaves its input untouched; the
 * results are the same in every run, so a failing case can be repeated.
 */
#include "tests/support/damagedfiles.h"

#include <fstream>
#include <random>

namespace {

Bytes RandomBytes(std::size_t size)
{
    // The same bytes in every run.
    std::mt19937 generator(20251215);
    // The standard does not allow an 8-bit type for this distribution, hence int and the cast
    // below.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

Bytes WithInvalidUtf8AfterEquals(const Bytes& good)
{
    // 0xC3 opens a two-byte sequence that 0x28 cannot continue; 0xFF and 0xFE occur nowhere in
    // UTF-8.
    const Bytes invalid = {0xC3, 0x28, 0xFF, 0xFE};
    Bytes bytes;
    bool lineHasOne = false;
    for (const std::uint8_t b : good) {
        bytes.push_back(b);
        if (b == '\n' || b == '\r')
            lineHasOne = false;
        else if (b == '=' && !lineHasOne) {
            // Only the line's first "=" gets them: in "a=b=c" they go before the b.
            bytes.insert(bytes.end(), invalid.begin(), invalid.end());
            lineHasOne = true;
        }
    }
    return bytes;
}

} // namespace

Bytes Damaged(const Bytes& good, Damage damage)
{
    switch (damage) {
    case Damage::kEmpty: return Bytes();
    case Damage::kRandomBytes: return RandomBytes(good.size());
    // An odd size rounds down: 5 bytes leave the first 2.
    case Damage::kCutInHalf: return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    case Damage::kRepeated: {
        Bytes twice = good;
        twice.insert(twice.end(), good.begin(), good.end());
        return twice;
    }
    case Damage::kInvalidUtf8AfterEquals: return WithInvalidUtf8AfterEquals(good);
    }
    return good;
}

std::string DamageName(Damage damage)
{
    switch (damage) {
    case Damage::kEmpty: return "Empty";
    case Damage::kRandomBytes: return "RandomBytes";
    case Damage::kCutInHalf: return "CutInHalf";
    case Damage::kRepeated: return "Repeated";
    case Damage::kInvalidUtf8AfterEquals: return "InvalidUtf8AfterEquals";
    }
    return "Unknown";
}

void TakeEveryAsideName(const std::filesystem::path& folder, const std::string& stem, const std::string& extension)
{
    for (int n = 1; n < 100; ++n) {
        const std::string suffix = n == 1 ? ".damaged" : ".damaged_" + std::to_string(n);
        std::ofstream(folder / (stem + suffix + extension)) << "taken";
    }
}
