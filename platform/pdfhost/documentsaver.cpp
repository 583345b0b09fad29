#include "platform/pdfhost/documentsaver.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Leaves room for "_N" and the temporary name within the usual 255-byte limit.
constexpr std::size_t kMaxNameBytes = 200;

bool IsUnsafe(wxUniChar c)
{
    return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
}

bool EndsWithPdf(const wxString& name)
{
    return name.Lower().EndsWith(".pdf");
}

wxString Numbered(const wxString& base, int n)
{
    if (n == 0) {
        return base;
    }
    return base.BeforeLast('.') + wxString::Format("_%d.", n) + base.AfterLast('.');
}

// Removes the temporary file unless it was taken over.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFile() { ::unlink(m_path.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string MakeTemporary(const fs::path& folder)
{
    std::string pattern = (folder / ".pdfhost-save-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        throw HostError(kHostErrorFile, "Cannot write into the output folder \"" + folder.u8string() +
                                            "\": " + std::strerror(errno) + ".");
    }
    ::close(fd);
    return buffer.data();
}

} // namespace

wxString SafeBaseName(const wxString& title)
{
    wxString name;
    for (wxUniChar c : title) {
        if (!IsUnsafe(c)) {
            name += c;
        }
    }
    name.Trim(true).Trim(false);
    while (name.utf8_string().size() > kMaxNameBytes) {
        name.RemoveLast();
    }
    if (name.empty() || name == "." || name == "..") {
        name = "Untitled";
    }
    return EndsWithPdf(name) ? name : name + ".pdf";
}

wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title)
{
    const fs::path directory = fs::u8path(folder.empty() ? std::string(".") : folder.utf8_string());
    const wxString base = SafeBaseName(title);
    TemporaryFile temporary(MakeTemporary(directory));
    table.Write(document, wxString::FromUTF8(temporary.Path()));
    for (int n = 0;; ++n) {
        const fs::path target = directory / fs::u8path(Numbered(base, n).utf8_string());
        // A hard link fails on an existing name, where a rename would replace it.
        if (::link(temporary.Path().c_str(), target.c_str()) == 0) {
            table.Of(document).flags &= ~kDocumentModified;
            return wxString::FromUTF8(target.u8string());
        }
        if (errno != EEXIST) {
            throw HostError(kHostErrorFile, "Cannot save \"" + target.u8string() + "\": " + std::strerror(errno) + ".");
        }
    }
}
