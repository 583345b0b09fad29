# The layout an installer makes under the prefix: the program folder, the data folder with
# its samples and templates, and the machine-wide settings that name both folders.
install(DIRECTORY DESTINATION data/Samples)
install(DIRECTORY DESTINATION data/Templates)
install(CODE [[
  set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(WRITE "${prefix}/settings/machine.ini"
       "[Path]\nProgram Path=${CMAKE_INSTALL_PREFIX}/program/\nData Path=${CMAKE_INSTALL_PREFIX}/data/\n")
  message(STATUS "Installing: ${prefix}/settings/machine.ini")
]])

# The named sheet sizes that come with the program. The sheet-size palette and its dialog save
# the user's own sizes into this same file, so a file already there is the user's and stays.
install(CODE "set(trovane_page_sizes \"${PROJECT_SOURCE_DIR}/resources/data/PageSize.ini\")" COMPONENT data)
install(CODE [[
  set(data "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/data")
  if(EXISTS "${data}/PageSize.ini")
    message(STATUS "Keeping: ${data}/PageSize.ini")
  else()
    file(INSTALL DESTINATION "${data}" TYPE FILE FILES "${trovane_page_sizes}")
  endif()
]] COMPONENT data)
