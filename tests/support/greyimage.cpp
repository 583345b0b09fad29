/*
 * Reads a binary PGM whole and answers single pixels, row by row from the top.
 */
#include "tests/support/greyimage.h"

#include <fstream>
#include <iterator>

GreyImage::GreyImage(const std::filesystem::path& pgm)
{
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> m_width >> m_height >> maximum;
    // Exactly one blank separates header and pixels; skipping more could swallow pixels whose
    // value is that of a blank.
    in.get();
    m_pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_valid = magic == "P5" && maximum == 255 && m_width > 0 && m_height > 0 &&
              m_pixels.size() >= static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
}

int GreyImage::At(double x, double y) const
{
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    // The doubles are tested for the sign because -0.5 truncates to column 0.
    if (!m_valid || x < 0 || y < 0 || column >= m_width || row >= m_height)
        return -1;
    return static_cast<unsigned char>(m_pixels[static_cast<std::size_t>(row) * m_width + column]);
}
