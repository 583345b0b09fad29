#include "tests/support/windowshot.h"

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/window.h>

wxImage ShootWindow(wxWindow* window)
{
    window->Update();
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

bool KeepShot(const wxImage& image, const wxString& name)
{
    const char* variable = std::getenv("TROVANE_TEST_OUTPUT");
    const wxString folder = variable ? wxString(variable) : wxString("test-output");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return image.SaveFile(wxFileName(folder, name).GetFullPath(), wxBITMAP_TYPE_PNG);
}
