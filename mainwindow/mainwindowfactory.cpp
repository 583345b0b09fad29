/*
 * Creates the main window and returns it as a HostMainFrame, so that callers do not depend on
 * MainFrame itself, and passes on the lookup of the program folder, whose path the new window
 * takes.
 */
#include "mainwindow/mainwindowfactory.h"

#include "app/installcheck.h"
#include "app/settings.h"
#include "mainwindow/mainframe.h"

namespace {

// wxWANTS_CHARS lets the frame receive keys such as Tab and Enter that keyboard navigation would
// otherwise take.
constexpr long kMainFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX
                                 | wxRESIZE_BORDER | wxWANTS_CHARS;

} // namespace

bool MainWindowFactory::ReadProgramPath(wxString& path, wxString& problem)
{
    return ReadProgramFolder(path, problem);
}

HostMainFrame* MainWindowFactory::CreateMainFrame(const wxString& programPath)
{
    return new MainFrame(nullptr, programPath, MainFrame::kWindowId, "Projekt1", wxDefaultPosition, wxDefaultSize,
                         kMainFrameStyle);
}
