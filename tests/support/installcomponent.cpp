/*
 * Builds one cmake command line, has the shell run it and judges success by the exit status alone.
 */
#include "tests/support/installcomponent.h"

#include <cstdlib>

bool InstallComponent(const std::string& component, const std::filesystem::path& prefix)
{
    // Quotes keep paths with spaces whole; only standard output is dropped, so error messages
    // still show.
    const std::string command = std::string("\"") + TROVANE_CMAKE_COMMAND + "\" --install \"" + TROVANE_BINARY_DIR +
                                "\" --component " + component + " --prefix \"" + prefix.string() + "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}
