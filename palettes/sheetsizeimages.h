#pragma once

// The pictures of the sheet-size panel's orientation and edit buttons, added to the image
// lookup; adding them again changes nothing.
void AddSheetSizeImages();

// The side of each of those pictures, the preset bar's button size.
constexpr int kSheetSizeButtonSide = 19;
