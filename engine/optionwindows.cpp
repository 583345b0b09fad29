/*
 * Keeps one global pointer to the current finder; while it is null, Get hands out a default object
 * that finds no window.
 */
#include "engine/optionwindows.h"

namespace {

OptionWindows& WithoutWindows()
{
    static OptionWindows windows;
    return windows;
}

// GUI thread only: installed at start, read by the option interface.
OptionWindows* g_installed = nullptr;

} // namespace

OptionWindows& OptionWindows::Get()
{
    return g_installed ? *g_installed : WithoutWindows();
}

// The pointer is not owned, so the finder must live until it is replaced.
OptionWindows* OptionWindows::Install(OptionWindows* windows)
{
    OptionWindows* previous = g_installed;
    g_installed = windows;
    return previous;
}

SheetSizeView* OptionWindows::FindSheetSizePanel()
{
    return nullptr;
}

CreepInfoView* OptionWindows::FindCreepInfo()
{
    return nullptr;
}

FoldingPalette* OptionWindows::FindInfoPalette()
{
    return nullptr;
}
