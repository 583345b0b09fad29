#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

// The files the program keeps for its user, in the data folder and the settings folder: one
// place knows whether this run may write each one (a file it did not read whole, or left
// damaged, is held: no write of the run reaches it), writes it whole through a temporary file
// of its own under the file's write lock, and removes the temporary files a killed write left.

// The settings files (user.ini, machine.ini, PageSize.ini, the language file, Marks.trv) are
// small; a larger one is not one of ours, and reading it would hold the program for minutes.
constexpr std::uintmax_t kSettingsFileLimit = 1024 * 1024;

enum class SettingsFileWrite {
    kWritten,
    // Left as it was: the run holds it, or it is read-only.
    kHeld,
    // Left as it was: the new file would be over the limit, and its own reader would refuse it.
    kTooLarge,
    kFailed,
};

// A file its user or an administrator made read-only: the system forbids writing it, or no one
// may (root, whom modes do not stop, respects that too).
bool IsReadOnlyFile(const wxString& path);

// The data folder's files, by name.
namespace OwnedFileName {
constexpr const char* kLastJob = "Last.trv";
constexpr const char* kMarksPresets = "Marks.trv";
constexpr const char* kPageSizes = "PageSize.ini";
} // namespace OwnedFileName

// Every write of an owned file, and every read that decides what such a write holds, under one
// lock: the file's folder locked with flock, since the file's own inode goes with each
// replacement and a lock file would be one more file in the user's folder. Two programs changing
// the file one after another each start from what the other left. Taken again on the same
// thread, it is already held.
class OwnedFileLock {
public:
    enum class Wait { kUntilFree, kNot };
    explicit OwnedFileLock(const wxString& path, Wait wait = Wait::kUntilFree);
    ~OwnedFileLock();
    OwnedFileLock(const OwnedFileLock&) = delete;
    OwnedFileLock& operator=(const OwnedFileLock&) = delete;

    // False when the folder cannot be opened (gone) or, without waiting, when another writer
    // holds it.
    bool IsHeld() const { return m_held; }

private:
    std::string m_lockPath;
    int m_fd = -1;
    bool m_held = false;
};

// Whether the run holds the file, unwritten.
bool IsOwnedFileHeld(const wxString& path);
void SetOwnedFileHeld(const wxString& path, bool held);
// Holds the file with what the run has for it: its later changes go there, never to the file.
void KeepHeldBytes(const wxString& path, const std::string& bytes);
// What the run has for a held file; false when it is not held, or held without them.
bool FindHeldBytes(const wxString& path, std::string& bytes);
// Forgets what the run holds; for tests, which start each run afresh.
void ForgetHeldOwnedFiles();

// Writes the bytes whole under the file's lock; a held or read-only file is never replaced,
// nor one whose new bytes would be over the settings files' limit.
SettingsFileWrite WriteOwnedFile(const wxString& path, const std::string& bytes);

// Removes the temporary files that writes of the file left when they were killed: only names
// the program makes for it, only regular files, and only while no other writer holds the file.
void RemoveLeftTemporaries(const wxString& path);
// The same for every file of the data folder (which ends with a separator).
void RemoveDataFolderTemporaries(const wxString& dataFolder);
