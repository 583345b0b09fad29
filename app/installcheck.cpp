#include "app/installcheck.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "foundation/settingsfile.h"

namespace fs = std::filesystem;

namespace {

wxString Quoted(const wxString& path)
{
    return "\"" + path + "\"";
}

// Opened without waiting: a named pipe in the file's place must not hold the start.
int OpenError(const wxString& path)
{
    const int fd = ::open(path.utf8_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace

wxString DescribeMissingProgramFolder(const SettingsLocation& location)
{
    const wxString& path = location.machineFile;
    const fs::path file = fs::u8path(path.utf8_string());
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status))
        return "The settings file " + Quoted(path) + " that names the program folder is missing.";
    if (fs::is_directory(status))
        return Quoted(path) + " is a folder; the settings file that names the program folder belongs there.";
    if (!fs::is_regular_file(status))
        return Quoted(path) + " is not a regular file; the settings file that names the program folder "
                              "belongs there.";
    if (fs::file_size(file, error) > kSettingsFileLimit)
        return "The settings file " + Quoted(path) + " is larger than 1 MB and is not read.";
    if (const int failure = OpenError(path); failure != 0)
        return "The settings file " + Quoted(path) + " cannot be read: "
            + wxString(std::generic_category().message(failure)) + ".";
    wxString text;
    if (ReadSettingsFile(path, text) == SettingsFileRead::kReadWithDamage)
        return "The settings file " + Quoted(path) + " holds lines that are not UTF-8 text; they are not read, "
                                                     "and no program folder (\"Program Path\" in the group [Path]) "
                                                     "is left that can be read as a path.";
    return "The settings file " + Quoted(path) + " names no program folder (\"Program Path\" in the group "
                                                 "[Path]).";
}

bool ReadProgramFolder(wxString& folder, wxString& problem)
{
    if (!OpenSettings()->Read("Path/Program Path", &folder)) {
        problem = DescribeMissingProgramFolder(GetSettingsLocation());
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::status(fs::u8path(folder.utf8_string()), error);
    if (fs::is_directory(status))
        return true;
    const wxString named = "The program folder " + Quoted(folder) + " that the settings file "
        + Quoted(GetSettingsLocation().machineFile) + " names ";
    problem = named
        + (fs::exists(status) ? wxString("is not a folder.")
                              : "cannot be found: " + wxString(error ? error.message() : "No such file or directory") + ".");
    return false;
}
