#pragma once

#include <cstddef>

#include <wx/colour.h>

struct NamedImage;

// The pictures of the layout and quick-layouts palettes: page cells on a grey ground with the
// page numbers of their layouts. Added before the first of these palettes is built.
void AddLayoutImages();
const NamedImage* LayoutImages(std::size_t& count);
// The fill of a page cell in a picture button's state.
wxColour LayoutCellColour(bool selected, bool hovered);
