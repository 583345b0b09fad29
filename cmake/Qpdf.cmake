# One target carries qpdf for every folder that reads or writes PDF.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
add_library(trovane_qpdf INTERFACE)
target_link_libraries(trovane_qpdf INTERFACE PkgConfig::QPDF)
# qpdf's own smart pointers are std::shared_ptr throughout.
target_compile_definitions(trovane_qpdf INTERFACE POINTERHOLDER_TRANSITION=4)
