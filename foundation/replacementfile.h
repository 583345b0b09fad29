#pragma once

#include <cstddef>
#include <string>

// A file written under a temporary name beside the one it replaces, and given that name only
// once it is whole on disk: a crash or a failed write at any moment leaves the old file as it
// was, never none and never a part of the new one.
class ReplacementFile {
public:
    // Opens a temporary file of its own beside the path: the path with "~" and a name no other
    // file holds, made afresh, never written through a link. Two programs replacing one file
    // never share it, and what another program's write has there is never touched. A replaced
    // file's permissions are kept.
    explicit ReplacementFile(std::string path);
    // Without a commit the temporary file goes and the old file stays.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // False once any write failed; the commit then fails too.
    bool Write(const void* data, std::size_t size);
    // On disk, then renamed over the old file, and the rename kept by the folder; false with
    // the old file in place when any step failed.
    bool Commit();
    // The system's error number of the step that failed (ENOSPC, EROFS, EACCES, ...); 0 while
    // nothing failed.
    int Error() const { return m_error; }

    // Whether a name in the folder is one this class gives the temporary file of a file named
    // fileName: that name, "~" and six letters or digits, and nothing else.
    static bool IsTemporaryName(const std::string& fileName, const std::string& name);

private:
    void Fail(int error);
    void Discard();

    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    int m_error = 0;
};
