#pragma once

#include <vector>

class Impo;

// The positions, numbered from 1, whose pages lie mostly beyond the imposition's sheet of
// fixed size: the PDF shows only what of a page is on its sheet, and its page boxes are cut
// to the sheet. None on an automatic sheet, which grows round its positions.
std::vector<int> PositionsOffSheet(Impo& impo);
