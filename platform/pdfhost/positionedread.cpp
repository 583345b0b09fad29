/*
 * Reads a stretch of a file at a given offset, calling pread until the length is reached.
 */
#include "platform/pdfhost/positionedread.h"

#include <unistd.h>

#include <cerrno>

bool ReadFileAt(int file, long long offset, void* buffer, std::size_t length, std::size_t& done)
{
    char* bytes = static_cast<char*>(buffer);
    done = 0;
    while (done < length) {
        // pread may return fewer bytes than asked, so each round continues after those already
        // read.
        const ssize_t got = ::pread(file, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return true;
}
