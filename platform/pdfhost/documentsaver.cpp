#include "platform/pdfhost/documentsaver.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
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

[[noreturn]] void ThrowCannotSave(const fs::path& target, int error)
{
    throw HostError(kHostErrorFile, "Cannot save \"" + target.u8string() + "\": " + std::strerror(error) + ".");
}

// Closes the descriptor it holds.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // False when the data did not reach the disk or the close failed.
    bool SyncAndClose()
    {
        const bool synced = ::fsync(m_fd) == 0 || errno == EINVAL || errno == EROFS;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 && synced;
    }

private:
    int m_fd;
};

// A new file only: never one that exists. Its mode is what the user's umask leaves of 0666,
// as for any file a program creates.
int CreateNewFile(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

std::string RandomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += kLetters[pick(source)];
    return suffix;
}

// Not mkstemp: its mode 0600 would be handed on to the saved file by the link. A failure
// names the file the user will look for.
std::string MakeTemporary(const fs::path& folder, const fs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = (folder / (".pdfhost-save-" + RandomSuffix())).string();
        const FileDescriptor fd(CreateNewFile(path));
        if (fd.Get() >= 0)
            return path;
        if (errno != EEXIST)
            break;
    }
    ThrowCannotSave(target, errno);
}

// How link() says that the file system has no hard links (FAT, some network shares).
bool LinksUnsupported(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyContents(const std::string& from, int to)
{
    const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// Where links fail: an exclusive create, so an existing file is still never replaced, and a
// copy of the written document. False when the name is taken.
bool CopyIntoNewFile(const std::string& from, const fs::path& target)
{
    FileDescriptor out(CreateNewFile(target.string()));
    if (out.Get() < 0) {
        if (errno == EEXIST)
            return false;
        ThrowCannotSave(target, errno);
    }
    if (!CopyContents(from, out.Get()) || !out.SyncAndClose()) {
        const int error = errno;
        ::unlink(target.c_str());
        ThrowCannotSave(target, error);
    }
    return true;
}

fs::path FolderPath(const wxString& folder)
{
    return fs::u8path(folder.empty() ? std::string(".") : folder.utf8_string());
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

bool IsSaveNameTaken(const wxString& folder, const wxString& title)
{
    std::error_code error;
    // A dangling link takes the name too: the save never replaces it.
    return fs::symlink_status(FolderPath(folder) / fs::u8path(SafeBaseName(title).utf8_string()), error).type() !=
           fs::file_type::not_found;
}

wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          const WriteStopCheck& stopRequested)
{
    return SaveDocumentInto(table, document, folder, title, &::link, stopRequested);
}

wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          HardLinkCall makeLink, const WriteStopCheck& stopRequested)
{
    const fs::path directory = FolderPath(folder);
    const wxString base = SafeBaseName(title);
    const fs::path named = directory / fs::u8path(base.utf8_string());
    TemporaryFile temporary(MakeTemporary(directory, named));
    try {
        table.Write(document, wxString::FromUTF8(temporary.Path()), stopRequested);
    } catch (const FileWriteError& error) {
        // The user knows the file by the name it was to have, not by the temporary one.
        ThrowCannotSave(named, error.Error());
    } catch (const WriteStopped&) {
        throw WriteStopped(named.u8string());
    }
    // A stop that came after the last step written: the file is whole, but nobody wants it.
    if (stopRequested && stopRequested())
        throw WriteStopped(named.u8string());
    bool linking = true;
    for (int n = 0;; ++n) {
        const fs::path target = directory / fs::u8path(Numbered(base, n).utf8_string());
        bool saved = false;
        if (linking) {
            // A hard link fails on an existing name, where a rename would replace it.
            saved = makeLink(temporary.Path().c_str(), target.c_str()) == 0;
            if (!saved && LinksUnsupported(errno)) {
                linking = false;
                saved = CopyIntoNewFile(temporary.Path(), target);
            } else if (!saved && errno != EEXIST) {
                ThrowCannotSave(target, errno);
            }
        } else {
            saved = CopyIntoNewFile(temporary.Path(), target);
        }
        if (saved) {
            table.Of(document).flags &= ~kDocumentModified;
            return wxString::FromUTF8(target.u8string());
        }
    }
}
