#include "tests/support/windowshot.h"

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/window.h>

wxImage CaptureWindow(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize(), 24);
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool KeepScreenshot(const wxImage& image, const wxString& name)
{
    const char* variable = std::getenv("TROVANE_TEST_OUTPUT");
    const wxString folder = variable ? wxString(variable) : wxString("test-output");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return image.SaveFile(wxFileName(folder, name).GetFullPath(), wxBITMAP_TYPE_PNG);
}

int CountPixels(const wxImage& image, wxWindow* shot, wxWindow* control,
                const std::function<bool(int red, int green, int blue)>& test, int height)
{
    wxRect area = control->GetScreenRect();
    area.Offset(-shot->GetScreenPosition());
    if (height > 0)
        area.height = height;
    area.Intersect(wxRect(image.GetSize()));
    int count = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++count;
        }
    }
    return count;
}
