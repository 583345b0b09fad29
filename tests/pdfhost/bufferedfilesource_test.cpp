#include "platform/pdfhost/bufferedfilesource.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

namespace {

std::string Read(BufferedFileSource& source, std::size_t length)
{
    std::string text(length, '\0');
    text.resize(source.read(text.data(), length));
    return text;
}

class BufferedFileSourceTest : public ::testing::Test {
protected:
    // Lines past the source's window, so that reads and line ends cross its edge.
    BufferedFileSourceTest()
    {
        for (int i = 0; text.size() < 200000; ++i)
            text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
        std::ofstream(dir.File("file.bin"), std::ios::binary) << text;
    }

    TempDir dir;
    std::string text;
};

} // namespace

TEST_F(BufferedFileSourceTest, ReadsWhatTheFileHoldsWhereverItSeeks)
{
    BufferedFileSource source(dir.File("file.bin").string());
    for (const qpdf_offset_t offset : {qpdf_offset_t(0), qpdf_offset_t(65530), qpdf_offset_t(131000)}) {
        source.seek(offset, SEEK_SET);
        EXPECT_EQ(Read(source, 20), text.substr(offset, 20));
        EXPECT_EQ(source.getLastOffset(), offset);
        EXPECT_EQ(source.tell(), offset + 20);
    }
    // Larger than the window: straight from the file.
    source.seek(10, SEEK_SET);
    EXPECT_EQ(Read(source, 100000), text.substr(10, 100000));
    source.seek(-5, SEEK_END);
    EXPECT_EQ(Read(source, 100), text.substr(text.size() - 5));
    EXPECT_EQ(Read(source, 1), "");
    source.seek(-3, SEEK_CUR);
    source.unreadCh('x');
    EXPECT_EQ(Read(source, 4), text.substr(text.size() - 4));
    source.rewind();
    EXPECT_EQ(Read(source, 4), "line");
    EXPECT_THROW(source.seek(-1, SEEK_SET), std::runtime_error);
}

TEST_F(BufferedFileSourceTest, FindsTheNextLineEndAndSkipsEveryEndOfLineCharacter)
{
    BufferedFileSource source(dir.File("file.bin").string());
    // From every start near the window's edge, as the library's own file source answers.
    for (qpdf_offset_t start = 65500; start < 65560; ++start) {
        source.seek(start, SEEK_SET);
        const qpdf_offset_t found = source.findAndSkipNextEOL();
        const std::size_t expected = text.find_first_of("\r\n", static_cast<std::size_t>(start));
        ASSERT_EQ(found, static_cast<qpdf_offset_t>(expected)) << start;
        EXPECT_EQ(source.tell(), static_cast<qpdf_offset_t>(text.find_first_not_of("\r\n", expected))) << start;
    }
    source.seek(0, SEEK_END);
    EXPECT_EQ(source.findAndSkipNextEOL(), static_cast<qpdf_offset_t>(text.size()));
}

TEST_F(BufferedFileSourceTest, ReadsThatTakeTurnsBetweenPartsOfTheFileStayRight)
{
    const std::string large = text + text + text;
    std::ofstream(dir.File("large.bin"), std::ios::binary) << large;
    BufferedFileSource source(dir.File("large.bin").string());
    // Objects across a window's edge, then from both ends in turn as a booklet reads its pages,
    // then in more places than there are windows: every read is the file's.
    std::vector<qpdf_offset_t> offsets = {65520, 65540, 65500, 131070, 10, 65530, 196000, 131000, 70, 196600, 65536, 0};
    for (qpdf_offset_t front = 1000, back = static_cast<qpdf_offset_t>(large.size()) - 1000; front < back;
         front += 30011, back -= 30011) {
        offsets.insert(offsets.end(), {front, back, front + 65530, back - 65530});
    }
    for (qpdf_offset_t offset = 0; offset < static_cast<qpdf_offset_t>(large.size()); offset += 65536 + 4099)
        offsets.insert(offsets.end(), {offset, static_cast<qpdf_offset_t>(large.size()) - 1 - offset});
    for (int round = 0; round < 2; ++round) {
        for (const qpdf_offset_t offset : offsets) {
            source.seek(offset, SEEK_SET);
            ASSERT_EQ(Read(source, 40), large.substr(static_cast<std::size_t>(offset), 40)) << offset;
        }
    }
}

namespace {

// What this process has read from files so far, as the kernel counts it.
long long BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

} // namespace

// An object asked for among large stream data reads the object and little around it, and
// stream data as large as the library's pieces is not copied through a window.
TEST_F(BufferedFileSourceTest, ReadsLittleMoreThanItIsAskedFor)
{
    BufferedFileSource source(dir.File("file.bin").string());
    const long long before = BytesReadByProcess();
    ASSERT_GE(before, 0);
    for (const qpdf_offset_t offset : {qpdf_offset_t(30000), qpdf_offset_t(90000), qpdf_offset_t(150000)}) {
        source.seek(offset, SEEK_SET);
        EXPECT_EQ(Read(source, 200), text.substr(offset, 200));
    }
    source.seek(100000, SEEK_SET);
    EXPECT_EQ(Read(source, 10240), text.substr(100000, 10240));
    EXPECT_LE(BytesReadByProcess() - before, 3 * 8192 + 10240);
}

TEST(BufferedFileSource, AMissingFileIsAnError)
{
    EXPECT_THROW(BufferedFileSource("/nonexistent/file.pdf"), std::runtime_error);
}

// A source that lends data reads a private copy once detached: the file written over in place
// never reaches it. Not detached, the change is seen, and no copy is made of the changed file.
TEST_F(BufferedFileSourceTest, ADetachedSourceReadsTheFileAsItWasOpened)
{
    for (const bool detach : {true, false}) {
        SCOPED_TRACE(detach ? "detached" : "not detached");
        std::ofstream(dir.File("file.bin"), std::ios::binary) << text;
        BufferedFileSource source(dir.File("file.bin").string());
        source.seek(150000, SEEK_SET);
        EXPECT_EQ(Read(source, 10), text.substr(150000, 10));
        if (detach)
            source.Detach();
        {
            std::fstream file(dir.File("file.bin"), std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(100000);
            file << std::string(80000, 'x') << "and longer";
        }
        EXPECT_EQ(source.Unchanged(), detach);
        if (!detach) {
            EXPECT_THROW(source.Detach(), std::runtime_error);
            continue;
        }
        for (const qpdf_offset_t offset : {qpdf_offset_t(0), qpdf_offset_t(120000), qpdf_offset_t(199990)}) {
            source.seek(offset, SEEK_SET);
            EXPECT_EQ(Read(source, 20), text.substr(static_cast<std::size_t>(offset), 20)) << offset;
        }
    }
}

namespace {

// Points the system's temporary folder elsewhere for the life of the object.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const std::string& folder)
    {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt()
    {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    std::optional<std::string> m_old;
};

bool OnOtherFileSystems(const std::string& one, const std::string& other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && first.st_dev != second.st_dev;
}

} // namespace

// The private copy kept on another file system, where the kernel does not copy: a file of a
// few bytes, one of exactly the copy's buffer and one of several buffers all arrive whole.
TEST_F(BufferedFileSourceTest, ADetachedSourceIsCopiedWholeAcrossFileSystems)
{
    const std::string memory = "/dev/shm";
    if (!OnOtherFileSystems(memory, dir.Path().string()))
        GTEST_SKIP() << "no second file system to keep the copy on";
    const TemporaryFolderAt temporary(memory);
    for (const std::size_t size : {std::size_t(7), std::size_t(1) << 20, (std::size_t(5) << 19) + 3}) {
        SCOPED_TRACE(size);
        std::string bytes;
        while (bytes.size() < size)
            bytes += text;
        bytes.resize(size);
        std::ofstream(dir.File("file.bin"), std::ios::binary | std::ios::trunc) << bytes;
        BufferedFileSource source(dir.File("file.bin").string());
        source.Detach();
        std::ofstream(dir.File("file.bin"), std::ios::binary | std::ios::trunc) << "overwritten";
        source.rewind();
        EXPECT_TRUE(Read(source, size + 1) == bytes);
    }
}

