#pragma once

#include <wx/colour.h>
#include <wx/image.h>

// Pixel-level drawing for the pictures the program draws itself.

// A picture of the given size with every pixel transparent.
wxImage TransparentImage(int width, int height);
// Sets one opaque pixel; pixels outside the picture are ignored.
void PutOpaquePixel(wxImage& image, int x, int y, const wxColour& colour);
