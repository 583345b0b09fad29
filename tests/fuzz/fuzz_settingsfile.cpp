// Any bytes as a settings file (user.ini, machine.ini), read from memory as the program reads
// them: decoded and mended by the program's reader, and seen by the toolkit's configuration
// class through the program's decoding. The class reads them without an assertion or a
// complaint, with the groups, names and values of the mended text, and so does it the text
// written back, which mends to itself.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/fileconf.h>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"
#include "foundation/settingstextconv.h"
#include "tests/fuzz/fuzzinput.h"
#include "tests/support/toolkitcomplaints.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A file that lives in memory only, refilled for every input: the class reads files by
// name, and a file on disk cost more than the reading under test.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("fuzz_settingsfile", MFD_CLOEXEC))
    {
        Check(m_fd >= 0);
        m_path = wxString::Format("/proc/self/fd/%d", m_fd);
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const wxString& Fill(const void* data, std::size_t size)
    {
        Check(::ftruncate(m_fd, 0) == 0);
        Check(size == 0 || ::pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size));
        return m_path;
    }

private:
    int m_fd;
    wxString m_path;
};

// Every group of the class's reading holds the entries of the reader's, value for value.
void CheckGroups(wxFileConfig& config, const IniText& ini, const wxString& path)
{
    config.SetPath(path.empty() ? wxString("/") : path);
    const std::vector<IniText::Entry>& entries = ini.Entries(path);
    Check(config.GetNumberOfEntries(false) == entries.size());
    for (const IniText::Entry& entry : entries) {
        // A name holding "/" is kept as the class keeps it, but no path reaches it.
        if (entry.name.Find('/') != wxNOT_FOUND)
            continue;
        wxString value;
        Check(config.Read(entry.name, &value) && value == entry.value);
    }
    std::vector<wxString> groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.push_back(group);
    for (const wxString& name : groups)
        CheckGroups(config, ini, path + "/" + name);
}

// The class reading a file as the program opens the user's file, without a complaint and with
// the groups of the mended text.
void CheckReadByToolkit(const wxString& path, const IniText& mended)
{
    ToolkitComplaints counter;
    wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, SettingsTextConv());
    config.DisableAutoSave();
    config.SetExpandEnvVars(false);
    Check(counter.Count() == 0);
    CheckGroups(config, mended, wxString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PrepareFuzzProcess();
    static MemoryFile file;
    wxString text;
    DecodeSettingsText(reinterpret_cast<const char*>(data), size, text);
    const IniText ini(text);
    const wxString clean = ini.Format();
    const IniText again(clean);
    Check(!again.WasRepaired());
    Check(again.Format() == clean);
    // The bytes as they are on disk, and the text written back in their place.
    CheckReadByToolkit(file.Fill(data, size), again);
    const wxScopedCharBuffer written = clean.utf8_str();
    CheckReadByToolkit(file.Fill(written.data(), written.length()), again);
    return 0;
}
