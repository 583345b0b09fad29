#pragma once

#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "engine/viewmapping.h"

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

// The view of a sheet at a fixed zoom: document x = 0 at pixel originX; the back lies right
// of the front, 8 pixels further on, mirrored.
class TestViewMapping : public ViewMapping {
public:
    TestViewMapping(double zoom, int originX, int originY) : m_zoom(zoom), m_originX(originX), m_originY(originY) {}

    int ToPixels(double length) const override { return Round(length * m_zoom); }

    wxRect RectToPixels(const DRect& rect, bool back, double displayWidth) const override
    {
        const int x = back ? m_originX + 8 + Round(2 * displayWidth * m_zoom) - Round(rect.GetX() * m_zoom)
                           : m_originX + Round(rect.GetX() * m_zoom);
        return wxRect(x, m_originY + Round(rect.GetY() * m_zoom),
                      Round(rect.GetRight() * m_zoom) - Round(rect.GetX() * m_zoom),
                      Round(rect.GetBottom() * m_zoom) - Round(rect.GetY() * m_zoom));
    }

    wxPoint PointToPixels(const DPoint& point, bool back, double displayWidth) const override
    {
        const double x = back ? 8 / m_zoom + 2 * displayWidth - point.GetX() : point.GetX();
        return wxPoint(Round(x * m_zoom + m_originX), Round(point.GetY() * m_zoom + m_originY));
    }

    DPoint PixelsToPoint(int x, int y, bool& back, double displayWidth, bool oneSided,
                         bool unmirror) const override
    {
        back = false;
        DPoint point((x - m_originX) / m_zoom, (y - m_originY) / m_zoom);
        if (!oneSided && point.GetX() > displayWidth + 4 / m_zoom) {
            back = true;
            if (unmirror)
                point.SetX(2 * displayWidth + 8 / m_zoom - point.GetX());
        }
        return point;
    }

private:
    static int Round(double value) { return static_cast<int>(std::floor(value + 0.5)); }

    double m_zoom;
    int m_originX;
    int m_originY;
};
