#pragma once

#include <filesystem>

// A folder of its own file system, for a save that the system refuses: read-only, or full.
// Mounting needs the right to; without it a read-only folder is made by its mode, which only
// a user other than root meets.
class RefusingFolder {
public:
    enum class Kind { kReadOnly, kFull };

    RefusingFolder(const std::filesystem::path& path, Kind kind);
    ~RefusingFolder();
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;

    bool Ready() const { return m_mounted || m_madeReadOnly; }

private:
    void Fill();

    std::filesystem::path m_path;
    bool m_mounted = false;
    bool m_madeReadOnly = false;
};
