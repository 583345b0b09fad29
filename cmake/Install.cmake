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
