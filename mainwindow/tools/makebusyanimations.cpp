// Writes the navigation bar's busy animation files into a folder: makebusyanimations FOLDER
#include <cstdio>

#include <wx/init.h>

#include "mainwindow/busyanimation.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk() || !WriteBusyAnimations(wxString::FromUTF8(argv[1]))) {
        std::fprintf(stderr, "%s: the animation files could not be written\n", argv[0]);
        return 1;
    }
    return 0;
}
