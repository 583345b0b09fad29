#pragma once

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

// Writes a PDF document into a file so that a failure is never taken for a save: every
// write, the flush to the disk and the close are checked, and the file's size is compared
// with what was written. The PDF library's own file writer leaves a short file without a
// word when the disk is full. Throws FileWriteError naming the file (or the library's
// HostError); a file that failed is removed.
void WritePdfFileChecked(QPDF& pdf, const std::string& path);
