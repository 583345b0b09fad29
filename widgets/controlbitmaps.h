#pragma once

#include <cstddef>

#include "widgets/imagelookup.h"

struct ImageTableView {
    const NamedImage* images;
    std::size_t count;
};

// The controls' own images: padlocks ("IDB_ZAMEKO", ...) and the preset bar's buttons
// ("IDB_SAVE", "IDB_DELETE", ...). The image lookup holds them from the start.
ImageTableView ControlImages();
