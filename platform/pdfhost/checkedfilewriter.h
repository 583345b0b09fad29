#pragma once

#include <functional>
#include <string>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/hosttypes.h"

// A file that could not be written, with the system's reason.
class FileWriteError : public HostError {
public:
    FileWriteError(const std::string& path, int error);
    int Error() const { return m_error; }

private:
    int m_error;
};

// A write that was asked to stop before it was done.
class WriteStopped : public HostError {
public:
    explicit WriteStopped(const std::string& path);
};

// Asked again and again while a document is written; true stops the write. Called on the
// writing thread.
using WriteStopCheck = std::function<bool()>;

// Writes a PDF document into a file so that a failure is never taken for a save: every
// write, the flush to the disk and the close are checked, and the file's size is compared
// with what was written. The PDF library's own file writer leaves a short file without a
// word when the disk is full. Throws FileWriteError naming the file (or the library's
// HostError), or WriteStopped when stopRequested answered true; a file that failed or was
// stopped is removed.
void WritePdfFileChecked(QPDF& pdf, const std::string& path, const WriteStopCheck& stopRequested = {});
