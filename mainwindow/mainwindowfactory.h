#pragma once

#include "host/mainframefactory.h"

// Opens the system's main window for the application object, with the program folder
// that the installer wrote into the settings.
class MainWindowFactory : public MainFrameFactory {
public:
    bool ReadProgramPath(wxString& path, wxString& problem) override;
    HostMainFrame* CreateMainFrame(const wxString& programPath) override;
};
