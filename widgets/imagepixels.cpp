/*
 * Creates fully transparent images and sets opaque pixels in them.
 */
#include "widgets/imagepixels.h"

#include <cstring>

wxImage TransparentImage(int width, int height)
{
    wxImage image(width, height);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(width) * height);
    return image;
}

void PutOpaquePixel(wxImage& image, int x, int y, const wxColour& colour)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return;
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    // Needs an image that already has an alpha channel, as TransparentImage provides.
    image.SetAlpha(x, y, 255);
}
