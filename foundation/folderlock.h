#pragma once

#include <wx/string.h>

// A lock on a folder for as long as one program runs: a file in it locked with flock, which the
// system lets go when the program ends, however it ends, so that a stale lock never stays. The
// file itself stays; it holds nothing.
class FolderLock {
public:
    explicit FolderLock(const wxString& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another program held the lock when this one asked. A folder where no lock file can be
    // made (read-only, missing) is taken as free.
    bool IsHeldElsewhere() const { return m_heldElsewhere; }
    // This program holds the lock: no other one runs on the folder.
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};
