#pragma once

#include <set>
#include <string>

// A font program cut down to the glyphs given (and .notdef), with every glyph keeping its
// number, so that codes that name glyphs stay valid. Throws HostError when the program
// cannot be cut.
std::string SubsetFontProgram(const std::string& program, int faceIndex, const std::set<unsigned>& glyphs,
                              const std::set<char32_t>& characters);
