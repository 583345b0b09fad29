#pragma once

#include <filesystem>
#include <string>

// Counts the opens of one file in a folder while it lives, as the kernel reports them.
class FileOpens {
public:
    FileOpens(const std::filesystem::path& folder, std::string name);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool IsWatching() const { return m_fd >= 0; }

    // The opens reported since the last call.
    int Count();

private:
    int m_fd;
    std::string m_name;
};
