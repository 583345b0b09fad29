#pragma once

#include <filesystem>
#include <string>

// Runs this build's install rules of one component into the prefix, as `cmake --install`
// lays them out for a user; true when they ran without error.
bool InstallComponent(const std::string& component, const std::filesystem::path& prefix);
