#pragma once

#include <filesystem>
#include <string>

// A grey image as pdftoppm -gray and ImageMagick write it (binary PGM, 8 bits): what tests
// read back from renderings of the PDFs they made.
class GreyImage {
public:
    explicit GreyImage(const std::filesystem::path& pgm);

    bool IsValid() const { return m_valid; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0 black to 255 white at the pixel that holds the point (x right, y down from the top);
    // -1 outside the image or when it could not be read.
    int At(double x, double y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::string m_pixels;
    bool m_valid = false;
};
