# Every target of the project builds with the same warning set.
add_compile_options(-Wall -Wextra)
if(TROVANE_WERROR)
  add_compile_options(-Werror)
endif()
# A unity build includes each source in a combined one, where the compiler takes a test
# fixture in the file's anonymous namespace for one in a header: no fault there. Only the test
# suites, whose tests derive from such fixtures, leave the warning out (tests/CMakeLists.txt).
set(TROVANE_UNITY_FIXTURE_OPTIONS)
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TROVANE_UNITY_FIXTURE_OPTIONS -Wno-subobject-linkage)
endif()
