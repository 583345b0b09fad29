#include "app/installcheck.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "foundation/langtext.h"
#include "foundation/settingsfile.h"

namespace fs = std::filesystem;

namespace {

// A text of the language file with the paths in their places. It is told before any language
// is loaded: the program folder, where the language files are, is what is missing.
wxString InstallText(const char* key, const wxString& file, const wxString& folder = wxString())
{
    wxString text = LangTextBeforeLoad(key);
    text.Replace("%folder", folder);
    text.Replace("%file", file);
    return text;
}

// The system's reason in its words, as a sentence.
wxString Reason(const std::error_code& error)
{
    return wxString(error.message()) + ".";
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
        return InstallText("INSTALL/MACHINEMISSING", path);
    if (fs::is_directory(status))
        return InstallText("INSTALL/MACHINEISFOLDER", path);
    if (!fs::is_regular_file(status))
        return InstallText("INSTALL/MACHINENOTAFILE", path);
    if (fs::file_size(file, error) > kSettingsFileLimit)
        return InstallText("INSTALL/MACHINETOOLARGE", path);
    if (const int failure = OpenError(path); failure != 0)
        return InstallText("INSTALL/MACHINEUNREADABLE", path) + " " + Reason(std::error_code(failure, std::generic_category()));
    wxString text;
    if (ReadSettingsFile(path, text) == SettingsFileRead::kReadWithDamage)
        return InstallText("INSTALL/MACHINEDAMAGED", path);
    return InstallText("INSTALL/NOPROGRAMPATH", path);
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
    const wxString& machineFile = GetSettingsLocation().machineFile;
    if (fs::exists(status)) {
        problem = InstallText("INSTALL/PROGRAMNOTAFOLDER", machineFile, folder);
        return false;
    }
    problem = InstallText("INSTALL/PROGRAMNOTFOUND", machineFile, folder) + " "
        + Reason(error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    return false;
}
