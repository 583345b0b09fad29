#pragma once

#include "widgets/controlbitmaps.h"

// The caption buttons of the palettes, 12 x 12 pixels to fit the 15-pixel caption:
// "IDB_MINIM", "IDB_MAXIM", "IDB_CLOSE", "IDB_MENU", "IDB_EXPAND", "IDB_INVEXPD", each with
// its pressed image ("D" added), and "IDB_INVEXPDIS", the disabled collapse button.
ImageTableView PaletteImages();
