/*
 * Makes a folder in which saving fails, by mounting a 64 KB tmpfs over it that is read-only or
 * filled to the brim.
 */
#include "tests/appgui/refusingfolder.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

RefusingFolder::RefusingFolder(const std::filesystem::path& path, Kind kind) : m_path(path)
{
    std::filesystem::create_directories(path);
    const unsigned long flags = kind == Kind::kReadOnly ? MS_RDONLY : 0;
    m_mounted = ::mount("tmpfs", path.c_str(), "tmpfs", flags, "size=64k") == 0;
    if (kind == Kind::kFull && m_mounted)
        Fill();
    if (kind == Kind::kReadOnly && !m_mounted && ::geteuid() != 0) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        m_madeReadOnly = true;
    }
}

RefusingFolder::~RefusingFolder()
{
    // MNT_DETACH takes the mount away even while a file in it is open.
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    if (m_madeReadOnly)
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
}

void RefusingFolder::Fill()
{
    std::ofstream filler(m_path / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // 64 blocks of 4096 bytes are 256 KB, four times the tmpfs, so a write fails and ends the
    // loop. Flushing each block brings the error out at once.
    for (int i = 0; i < 64 && filler; ++i)
        filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
}
