#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include <qpdf/InputSource.hh>

// A PDF file read for the PDF library through a window of its own: a seek only moves a
// position, and a read within the window costs no call of the system. The library reads a
// document object by object, a few hundred bytes each, all over the file; through stdio every
// one of them was a seek and a read of the system. The file stays open, as the library's own
// source keeps it, and is read with pread, so a failing read is an error, not a signal. A few
// windows are kept, the one used longest ago read over: an object that crosses the edge of one
// would otherwise read both again for every object after it, and a booklet takes its pages
// from both ends of the file in turn.
class BufferedFileSource : public InputSource {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit BufferedFileSource(const std::string& path);
    ~BufferedFileSource() override;
    BufferedFileSource(const BufferedFileSource&) = delete;
    BufferedFileSource& operator=(const BufferedFileSource&) = delete;

    // From now on reads a private copy of the file, unlinked in the system's temporary folder,
    // so that the file itself may be written over or removed. Throws std::runtime_error when
    // the file has changed since it was opened or no copy can be made.
    void Detach();
    // Whether what is read is still the file as it was opened: a private copy always is.
    bool Unchanged() const;
    // A descriptor of its own for the bytes read, for another reader of the same document;
    // -1 when the file has changed since it was opened or none can be made.
    int DuplicateDescriptor() const;
    // Whether such a descriptor still reads what this source reads: not once the source reads
    // a private copy, nor once the file has changed.
    bool ReadsAsDescriptor(int descriptor) const;

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_position; }
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override { m_position = 0; }
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

private:
    struct Window {
        std::vector<char> bytes;
        qpdf_offset_t start = 0;
        qpdf_offset_t length = 0;
        std::uint64_t lastUse = 0;
        bool Holds(qpdf_offset_t offset) const { return offset >= start && offset < start + length; }
    };
    // The window that holds the byte at the offset, read into the one used longest ago when
    // none does; null at the end of the file.
    const Window* WindowAt(qpdf_offset_t offset);
    // Reads from the file at the offset; throws std::runtime_error when the system fails.
    size_t ReadAt(qpdf_offset_t offset, char* buffer, size_t length) const;

    std::string m_name;
    int m_file = -1;
    qpdf_offset_t m_size = 0;
    struct timespec m_changed {};
    bool m_detached = false;
    qpdf_offset_t m_position = 0;
    Window m_windows[4];
    std::uint64_t m_uses = 0;
};
