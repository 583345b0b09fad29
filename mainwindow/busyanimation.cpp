/*
 * Draws the busy animation and the picture at rest from named images and writes each as a GIF.
 * Every picture first passes through ForGif, which gives it the mask and palette the GIF writer
 * needs; WriteFile then opens, fills and closes one file. The first failure ends the run and is
 * returned as false.
 */
#include "mainwindow/busyanimation.h"

#include <functional>
#include <vector>

#include <wx/anidecod.h>
#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/palette.h>
#include <wx/wfstream.h>

#include "mainwindow/navigationimages.h"
#include "widgets/imagelookup.h"

namespace {

constexpr int kFrameDelayMs = 100;

// GIF knows no partial transparency, and its writer wants a palette that holds every colour
// of the picture; ours have a handful.
wxImage ForGif(wxImage image)
{
    // Comes before the pixels are read: see-through pixels take on the mask colour here, and the
    // palette has to hold that colour too.
    image.ConvertAlphaToMask();
    std::vector<unsigned char> red, green, blue;
    const unsigned char* data = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        const unsigned char* p = data + 3 * i;
        bool known = false;
        for (std::size_t c = 0; c < red.size() && !known; ++c)
            known = red[c] == p[0] && green[c] == p[1] && blue[c] == p[2];
        if (known)
            continue;
        red.push_back(p[0]);
        green.push_back(p[1]);
        blue.push_back(p[2]);
    }
    image.SetPalette(wxPalette(static_cast<int>(red.size()), red.data(), green.data(), blue.data()));
    return image;
}

bool WriteFile(const wxString& path, const std::function<bool(wxOutputStream&)>& write)
{
    // Closing is part of the result, so data that fails to reach the disk only at the end still
    // counts as a failure.
    wxFileOutputStream stream(path);
    return stream.IsOk() && write(stream) && stream.Close();
}

} // namespace

bool WriteBusyAnimations(const wxString& folder)
{
    AddNavigationImages();
    wxImageArray frames;
    for (int i = 1; i <= kWorkingFrameCount; ++i)
        frames.Add(ForGif(LookupImage(wxString::Format("WORKING%i", i))));
    wxImage done = ForGif(LookupImage("WORKDONE"));
    wxGIFHandler handler;
    return WriteFile(wxFileName(folder, kWorkingAnimationFile).GetFullPath(),
                     [&](wxOutputStream& out) { return handler.SaveAnimation(frames, &out, false, kFrameDelayMs); })
           && WriteFile(wxFileName(folder, kWorkDoneImageFile).GetFullPath(),
                        [&](wxOutputStream& out) { return handler.SaveFile(&done, out, false); });
}
