#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

// A white bitmap to draw on and to read back pixel by pixel.
class TestCanvas {
public:
    TestCanvas(int width, int height) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }

    wxDC& Dc() { return m_dc; }

    // Ends the drawing; pixels are read from then on.
    const wxImage& Image()
    {
        if (!m_image.IsOk()) {
            m_dc.SelectObject(wxNullBitmap);
            m_image = m_bitmap.ConvertToImage();
        }
        return m_image;
    }

    wxColour Pixel(int x, int y)
    {
        const wxImage& image = Image();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    bool IsWhite(int x, int y) { return Pixel(x, y) == *wxWHITE; }

    // Pixels of that colour inside a rectangle.
    int Count(const wxRect& area, const wxColour& colour)
    {
        int count = 0;
        for (int y = area.y; y < area.GetBottom() + 1; ++y) {
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                count += Pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    int CountNotWhite(const wxRect& area)
    {
        return area.width * area.height - Count(area, *wxWHITE);
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    wxImage m_image;
};
