#pragma once

// Reading and filling the RGB pixels that pages are drawn into, for tests of previews.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pdfhost/pdfservices.h"

namespace TestPixels {

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};

// Pixels of the size, every byte the fill value.
inline RgbPixels Filled(int width, int height, std::uint8_t fill)
{
    RgbPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.bytes.assign(static_cast<std::size_t>(width) * height * 3, fill);
    return pixels;
}

// Every pixel the colour, as if the host had drawn a page of one colour.
inline void Paint(RgbPixels& pixels, const Rgb& colour)
{
    for (std::size_t i = 0; i < pixels.bytes.size(); ++i)
        pixels.bytes[i] = static_cast<std::uint8_t>(colour[i % 3]);
}

inline Rgb At(const RgbPixels& pixels, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * pixels.width + x) * 3;
    return {pixels.bytes[at], pixels.bytes[at + 1], pixels.bytes[at + 2]};
}

} // namespace TestPixels
