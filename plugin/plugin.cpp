#include "dialogs/dialogwindows.h"
#include "mainwindow/mainwindowfactory.h"
#include "palettes/optionwindowfinder.h"

namespace {

MainWindowFactory g_mainWindows;
DialogWindows g_dialogs;
OptionWindowFinder g_optionWindows;

// Installed when the host loads the library, before it calls the entry; removed at unload.
struct InstalledAtLoad {
    InstalledAtLoad()
    {
        MainFrameFactory::Install(&g_mainWindows);
        OptionWindows::Install(&g_optionWindows);
        HostDialogFactory::Install(&g_dialogs);
    }
    ~InstalledAtLoad()
    {
        HostDialogFactory::Install(nullptr);
        OptionWindows::Install(nullptr);
        MainFrameFactory::Install(nullptr);
    }
} g_installed;

} // namespace
