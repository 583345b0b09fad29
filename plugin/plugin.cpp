#include "mainwindow/mainwindowfactory.h"
#include "palettes/optionwindowfinder.h"

namespace {

MainWindowFactory g_mainWindows;
OptionWindowFinder g_optionWindows;

// Installed when the host loads the library, before it calls the entry; removed at unload.
struct InstalledAtLoad {
    InstalledAtLoad()
    {
        MainFrameFactory::Install(&g_mainWindows);
        OptionWindows::Install(&g_optionWindows);
    }
    ~InstalledAtLoad()
    {
        OptionWindows::Install(nullptr);
        MainFrameFactory::Install(nullptr);
    }
} g_installed;

} // namespace
