# One interface target carries wxWidgets' include paths, definitions and libraries,
# so each library states its use of the toolkit like any other dependency.
# The toolbars dock through aui; help books are read by the html library.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui html core base)

add_library(trovane_wx INTERFACE)
target_include_directories(trovane_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(trovane_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(trovane_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(trovane_wx INTERFACE ${wxWidgets_LIBRARIES})
