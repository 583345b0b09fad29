# The stand-in host finds system fonts with fontconfig, reads them with FreeType and cuts
# subsets for embedding with HarfBuzz.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
add_library(trovane_fonts INTERFACE)
target_link_libraries(trovane_fonts INTERFACE PkgConfig::FONTCONFIG PkgConfig::FREETYPE PkgConfig::HARFBUZZ)
