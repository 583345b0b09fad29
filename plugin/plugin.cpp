#include "mainwindow/mainwindowfactory.h"

namespace {

MainWindowFactory g_mainWindows;

// Installed when the host loads the library, before it calls the entry; removed at unload.
struct InstalledAtLoad {
    InstalledAtLoad() { MainFrameFactory::Install(&g_mainWindows); }
    ~InstalledAtLoad() { MainFrameFactory::Install(nullptr); }
} g_installed;

} // namespace
