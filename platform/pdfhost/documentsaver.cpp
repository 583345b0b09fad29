#include "platform/pdfhost/documentsaver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Leaves room for "_N" and the temporary name within the usual 255-byte limit.
constexpr std::size_t kMaxNameBytes = 200;
// Past "name_999.pdf" the save gives up rather than search a folder without end.
constexpr int kMostNumberedNames = 999;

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
    ~TemporaryFile()
    {
        if (!m_taken)
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return m_path; }
    // Renamed into its final name: the temporary name is gone.
    void TakenOver() { m_taken = true; }

private:
    std::string m_path;
    bool m_taken = false;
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

// How renameat2 says that the file system or the kernel cannot refuse to replace (some
// network shares, older kernels).
bool NoReplaceUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Where links fail, the whole temporary file is renamed into the name, never over an existing
// file: a rename that refuses one, or else an empty file of the name created exclusively, which
// the rename then replaces. Nothing of the document is ever written under the name itself, so a
// save ended meanwhile never leaves part of it there. False when the name is taken.
bool RenameIntoNewName(TemporaryFile& temporary, const fs::path& target, RenameCall renameNoReplace)
{
    if (renameNoReplace(temporary.Path().c_str(), target.c_str()) == 0) {
        temporary.TakenOver();
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (!NoReplaceUnsupported(errno))
        ThrowCannotSave(target, errno);
    {
        const FileDescriptor claim(CreateNewFile(target.string()));
        if (claim.Get() < 0) {
            if (errno == EEXIST)
                return false;
            ThrowCannotSave(target, errno);
        }
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(target.c_str());
        ThrowCannotSave(target, error);
    }
    temporary.TakenOver();
    return true;
}

wxString Saved(DocumentTable& table, Document document, const fs::path& target)
{
    table.Of(document).flags &= ~kDocumentModified;
    return wxString::FromUTF8(target.u8string());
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
    // A dangling link takes the name too: the save never replaces it. A folder that cannot be
    // looked into holds no name for certain; the save into it says why it fails.
    const fs::file_type type =
        fs::symlink_status(FolderPath(folder) / fs::u8path(SafeBaseName(title).utf8_string()), error).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

int RenameWithoutReplacing(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          const WriteStopCheck& stopRequested)
{
    return SaveDocumentInto(table, document, folder, title, &::link, &RenameWithoutReplacing, stopRequested);
}

wxString SaveDocumentInto(DocumentTable& table, Document document, const wxString& folder, const wxString& title,
                          HardLinkCall makeLink, RenameCall renameNoReplace, const WriteStopCheck& stopRequested)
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
    // A stop that comes after the last step written, up to the moment the file takes its name:
    // the file is whole, but nobody wants it.
    const auto stopIfAsked = [&] {
        if (stopRequested && stopRequested())
            throw WriteStopped(named.u8string());
    };
    bool linking = true;
    for (int n = 0; n <= kMostNumberedNames; ++n) {
        const fs::path target = directory / fs::u8path(Numbered(base, n).utf8_string());
        if (linking) {
            stopIfAsked();
            // A hard link fails on an existing name, where a plain rename would replace it.
            if (makeLink(temporary.Path().c_str(), target.c_str()) == 0)
                return Saved(table, document, target);
            if (errno == EEXIST)
                continue;
            if (!LinksUnsupported(errno))
                ThrowCannotSave(target, errno);
            linking = false;
        }
        stopIfAsked();
        if (RenameIntoNewName(temporary, target, renameNoReplace))
            return Saved(table, document, target);
    }
    throw HostError(kHostErrorFile, "Cannot save \"" + named.u8string() + "\": it and every numbered name up to \"" +
                                        Numbered(base, kMostNumberedNames).utf8_string() + "\" are taken.");
}
