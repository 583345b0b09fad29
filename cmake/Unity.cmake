# Every build (the test builds, and the release build that run.sh makes) compiles each library
# and test suite as a few combined sources (a unity build): the headers of the toolkit and of
# the standard library, parsed once per combined source instead of once per file, are most of
# the time of every compilation. File-local names are kept unique within each target so that
# files can share a combined source. The files below still build alone. The first six open a
# namespace with a using-directive at file scope, which would carry into the files after them
# and change what their names find. The next two include Xlib, whose macros (None, Bool,
# Status...) would rewrite the files after them and whose Atom type clashes with the host's
# Atom handle. The poppler document uses poppler's own Page class, which the host's Page
# handle hides.
set(trovane_unity_alone
  app/impocontrollercommands.cpp
  app/impocontrollersetters.cpp
  palettes/marksdetailsframe.cpp
  tests/engine/printermarks_test.cpp
  tests/host/previewrendering_test.cpp
  tests/hostgui/previewcache_test.cpp
  host/displayloss.cpp
  tests/dialogs/pageswindowtestsupport.cpp
  platform/pdfhost/popplerdocument.cpp
)

function(trovane_unity_directories dir out)
  set(found ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    trovane_unity_directories(${child} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_UNITY_BUILD)
  list(TRANSFORM trovane_unity_alone PREPEND ${PROJECT_SOURCE_DIR}/)
  trovane_unity_directories(${PROJECT_SOURCE_DIR} trovane_directories)
  set_source_files_properties(${trovane_unity_alone} DIRECTORY ${trovane_directories}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
