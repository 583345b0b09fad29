/*
 * Keeps a job file as a header, a data area and an index of entries that give a key and the offset
 * of its value. A writer collects data and index in two buffers, and only closing joins them,
 * fills in the header's two open words and puts the result in place. A reader checks header and
 * trailer, loads the whole index, and then each lookup moves a cursor over the index and sets the
 * data position that the typed read after it uses. Misses and cut-short values are counted as
 * reading goes on, while a value that breaks a search by value stops all further lookups.
 */
#include "foundation/jobfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "foundation/extendeddouble.h"
#include "foundation/langtext.h"
#include "foundation/programversion.h"
#include "foundation/replacementfile.h"
#include "foundation/userquery.h"

namespace {

constexpr std::uint32_t kMagic = 0xA39E6B41;
constexpr std::uint32_t kSecondWord = 7;
constexpr std::uint32_t kFourthWord = 13;
constexpr std::uint32_t kTrailer = 0x5C6194BE;
// Byte positions of the third and fifth header words, which stay 0 until CommitWriter() knows the
// sizes.
constexpr std::size_t kIndexOffsetAt = 8;
constexpr std::size_t kTotalSizeAt = 16;
constexpr std::size_t kHeaderWords = 5;
// The five header words and at least the length of the header text come before the index.
constexpr std::uint64_t kMinIndexOffset = kHeaderWords * 4 + 4;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kReadWindow = 64 * 1024;
// Larger than every real index position, so a plain "less than" also gives the right answer when
// one of two searches found nothing.
constexpr std::size_t kNoEntry = std::numeric_limits<std::size_t>::max();
constexpr std::int32_t kFormatVersionKey = 11;
constexpr std::int32_t kCurrentFormatVersion = 1;
constexpr int kMissingKeysMessage = 8;
// Written with a length before it, like every text: 20 bytes of header words, 4 of length and 23
// of text put the first value at offset 47. The reader does not compare this text.
const char* const kHeaderText = "Trovane Duzudid File - ";

// The writer's buffers hold bytes in a std::string: its append is the standard library's own
// compiled code, where a vector's is built anew, unoptimised, into a debugging build, and a
// large job appends millions of values.
using WriteBuffer = std::string;

// Least significant byte first.
template <typename Unsigned>
void AppendLittleEndian(WriteBuffer& buffer, Unsigned value)
{
    char bytes[sizeof(Unsigned)];
    // Shifting the value, not copying its memory, keeps the byte order the same on any machine: 13
    // becomes 0D 00 00 00 for a 32-bit word.
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
    buffer.append(bytes, sizeof bytes);
}

void AppendU32(WriteBuffer& buffer, std::uint32_t value)
{
    AppendLittleEndian(buffer, value);
}

void AppendU64(WriteBuffer& buffer, std::uint64_t value)
{
    AppendLittleEndian(buffer, value);
}

// Overwrites four bytes that must already be in the buffer; it does not grow it.
void PutU32(WriteBuffer& buffer, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        buffer[at + i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* bytes)
{
    std::uint32_t value = 0;
    // Goes from the last byte down, since the last one holds the highest bits: 0D 00 00 00 gives
    // 13.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

std::uint64_t GetU64(const std::uint8_t* bytes)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The length counts UTF-8 bytes, not characters, and no terminator follows the text.
// ReadStringAt() relies on this form.
void AppendString(WriteBuffer& buffer, const std::string& utf8)
{
    AppendU32(buffer, static_cast<std::uint32_t>(utf8.size()));
    buffer.append(utf8);
}

std::string ToUtf8(const wxString& text)
{
    // The length is passed on explicitly, so a zero character inside the text does not end it
    // early.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace

JobFile::JobFile(const wxString& path, bool forWriting) : m_writing(forWriting), m_path(ToUtf8(path))
{
    if (m_writing)
        OpenForWriting();
    else
        OpenForReading();
}

// m_fileSize takes its value from m_bytes after the move. That works because the class declares
// m_bytes before m_fileSize, and members are initialised in the order of their declaration.
JobFile::JobFile(std::vector<std::uint8_t> bytes)
    : m_writing(false), m_inMemory(true), m_bytes(std::move(bytes)), m_fileSize(m_bytes.size())
{
    ReadOpened();
}

JobFile::JobFile(InMemory) : m_writing(true), m_inMemory(true)
{
    OpenForWriting();
}

// A writer that was never closed is committed here, and a reader that missed keys shows its
// message here, so a caller who wants the result has to call Close() first.
JobFile::~JobFile()
{
    Close();
}

bool JobFile::Close()
{
    if (m_closed)
        return m_closeResult;
    // Set before the work is done. From here on IsReadable() and IsWritable() are false, so later
    // writes are ignored and later lookups fail.
    m_closed = true;
    m_closeResult = m_writing ? CommitWriter() : CloseReader();
    return m_closeResult;
}

// Writing.

void JobFile::OpenForWriting()
{
    if (!m_inMemory) {
        m_file = std::make_unique<ReplacementFile>(m_path);
        if (!m_file->IsOpen()) {
            // With m_failed set, each write call returns without effect and Close() gives false,
            // so callers may chain their writes and check once at the end.
            m_failed = true;
            m_writeError = m_file->Error();
            return;
        }
    }
    // The two zeros are the places of the index offset and the total size, which CommitWriter()
    // overwrites.
    for (std::uint32_t word : {kMagic, kSecondWord, std::uint32_t{0}, kFourthWord, std::uint32_t{0}})
        AppendU32(m_data, word);
    AppendString(m_data, kHeaderText);

    std::int32_t versions[4] = {0, 0, 0, 0};
    GetProgramVersion(versions[0], versions[1], versions[2], versions[3]);
    // These five entries open every index. Five values of 4 bytes after offset 47 end the data
    // area at 67 when nothing else is written.
    WriteInt(versions[0], 8).WriteInt(versions[1], 9).WriteInt(versions[2], 210).WriteInt(versions[3], 10);
    WriteInt(kCurrentFormatVersion, kFormatVersionKey);
}

bool JobFile::CommitWriter()
{
    if (m_failed)
        return false;
    // The trailer goes behind the last entry, so the index buffer can be written in one piece.
    // With only the five opening entries it holds 5 * 8 + 4 = 44 bytes, and the file has 67 + 44 =
    // 111.
    AppendU32(m_indexBytes, kTrailer);
    const std::uint64_t total = std::uint64_t{m_data.size()} + m_indexBytes.size();
    // Offsets are stored in 32 bits and were cut to that size as the entries were added. A total
    // within 32 bits proves that none of them lost anything.
    const bool fits = total <= std::numeric_limits<std::uint32_t>::max();
    if (fits) {
        PutU32(m_data, kIndexOffsetAt, static_cast<std::uint32_t>(m_data.size()));
        PutU32(m_data, kTotalSizeAt, static_cast<std::uint32_t>(total));
    }
    if (m_inMemory) {
        m_bytes.resize(m_data.size() + m_indexBytes.size());
        std::memcpy(m_bytes.data(), m_data.data(), m_data.size());
        std::memcpy(m_bytes.data() + m_data.size(), m_indexBytes.data(), m_indexBytes.size());
        return fits;
    }
    // Never a partial job in place of the old one: the target keeps its old content on failure.
    const bool written = fits && m_file->Write(m_data.data(), m_data.size())
        && m_file->Write(m_indexBytes.data(), m_indexBytes.size()) && m_file->Commit();
    // A file too large never reaches the replacement file, which therefore has no error to give;
    // EFBIG stands in for it.
    if (!written)
        m_writeError = fits ? m_file->Error() : EFBIG;
    m_file.reset();
    return written;
}

void JobFile::AddEntry(std::int32_t key, std::uint32_t offset)
{
    AppendU32(m_indexBytes, static_cast<std::uint32_t>(key));
    AppendU32(m_indexBytes, offset);
}

// With a negative key this begins a group, and the value is then the number by which
// FindIntValue() picks that group among its siblings. The entry is added first, while the size of
// the data is still the offset of the value to come.
JobFile& JobFile::WriteInt(std::int32_t value, std::int32_t key)
{
    if (!IsWritable())
        return *this;
    AddEntry(key, static_cast<std::uint32_t>(m_data.size()));
    AppendU32(m_data, static_cast<std::uint32_t>(value));
    return *this;
}

JobFile& JobFile::WriteInt64(std::int64_t value, std::int32_t key)
{
    if (!IsWritable())
        return *this;
    AddEntry(key, static_cast<std::uint32_t>(m_data.size()));
    AppendU64(m_data, static_cast<std::uint64_t>(value));
    return *this;
}

JobFile& JobFile::WriteDouble(double value, std::int32_t key)
{
    if (!IsWritable())
        return *this;
    AddEntry(key, static_cast<std::uint32_t>(m_data.size()));
    const ExtendedBytes bytes = EncodeExtendedDouble(value);
    m_data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return *this;
}

JobFile& JobFile::WriteString(const wxString& text, std::int32_t key)
{
    if (!IsWritable())
        return *this;
    const std::string utf8 = ToUtf8(text);
    const auto known = m_strings.find(utf8);
    // A text written before is not stored again: the new entry gets the old offset. Two entries
    // with the same text at offset 67 both hold 67, and the data area grows once.
    if (known != m_strings.end()) {
        AddEntry(key, known->second);
        return *this;
    }
    const auto offset = static_cast<std::uint32_t>(m_data.size());
    m_strings.emplace(utf8, offset);
    AddEntry(key, offset);
    AppendString(m_data, utf8);
    return *this;
}

JobFile& JobFile::EndGroup()
{
    if (IsWritable())
        AddEntry(kGroupEndKey, 0);
    return *this;
}

// Opening and closing a reader.

void JobFile::OpenForReading()
{
    std::error_code error;
    m_fileSize = std::filesystem::file_size(m_path, error);
    if (error) {
        m_failed = true;
        m_readError = error.value();
        return;
    }
    // The stream itself gives no error number. Clearing errno first keeps an older failure from
    // being reported as this one, and leaves 0 when the open sets none.
    errno = 0;
    m_in.open(m_path, std::ios::binary);
    if (!m_in.is_open()) {
        m_failed = true;
        m_readError = errno;
        return;
    }
    ReadOpened();
}

void JobFile::ReadOpened()
{
    if (!CheckHeader()) {
        m_badFormat = true;
        return;
    }
    std::int32_t version = kCurrentFormatVersion;
    // The lookup is optional, so a file without the entry keeps version 1 and no missing key is
    // counted. When it is found, the cursor stays just past it, which in a file from this writer
    // is entry 5, the first of the caller's own.
    if (FindKey(kFormatVersionKey, true, true) && ReadInt32At(m_dataPosition, version))
        m_formatVersion = version;
}

bool JobFile::CheckHeader()
{
    std::uint8_t header[kHeaderWords * 4];
    std::uint8_t trailer[4];
    // The size test comes first, because the trailer's position is the size less 4 and would wrap
    // round for a shorter file.
    if (m_fileSize < sizeof header + sizeof trailer || !ReadBytes(0, header, sizeof header)
        || !ReadBytes(m_fileSize - sizeof trailer, trailer, sizeof trailer))
        return false;
    // Comparing the stored total with the real size catches a file that was cut short or has
    // grown, even where the other words are right.
    if (GetU32(header) != kMagic || GetU32(header + 4) != kSecondWord || GetU32(header + 12) != kFourthWord
        || GetU32(header + kTotalSizeAt) != m_fileSize || GetU32(trailer) != kTrailer)
        return false;
    return LoadIndex(GetU32(header + kIndexOffsetAt));
}

bool JobFile::LoadIndex(std::uint32_t indexOffset)
{
    const std::uint64_t indexEnd = m_fileSize - 4;
    // The bounds are tested before the subtraction, which would wrap round for an offset past the
    // end. For the 111-byte file the end is 107, and 107 - 67 = 40 bytes make 5 entries. An index
    // without entries is accepted.
    if (indexOffset < kMinIndexOffset || indexOffset > indexEnd || (indexEnd - indexOffset) % kEntrySize != 0)
        return false;
    m_indexOffset = indexOffset;
    // Bounded by the file's real size, checked above.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(indexEnd - indexOffset));
    if (!ReadBytes(indexOffset, bytes.data(), bytes.size()))
        return false;
    m_index.resize(bytes.size() / kEntrySize);
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        m_index[i].key = static_cast<std::int32_t>(GetU32(&bytes[i * kEntrySize]));
        m_index[i].offset = GetU32(&bytes[i * kEntrySize + 4]);
    }
    m_groupEnds.assign(m_index.size(), m_index.size());
    FindGroupEnds(0, m_index.size());
    return true;
}

// For the entries from first up to end, as if they were the whole index.
void JobFile::FindGroupEnds(std::size_t first, std::size_t end)
{
    std::fill(m_groupEnds.begin() + static_cast<std::ptrdiff_t>(first),
              m_groupEnds.begin() + static_cast<std::ptrdiff_t>(end), end);
    std::vector<std::size_t> open;
    for (std::size_t i = first; i < end; ++i) {
        const std::int32_t key = m_index[i].key;
        if (key == kGroupEndKey) {
            if (!open.empty()) {
                m_groupEnds[open.back()] = i + 1;
                open.pop_back();
            }
        } else if (key < 0) {
            open.push_back(i);
        }
    }
}

bool JobFile::StatesFormatVersion() const
{
    if (m_writing || m_failed || m_badFormat || !IsWholeRun(0, m_index.size()))
        return false;
    // The groups all end, so each is passed over in one step.
    int versionEntries = 0;
    for (std::size_t i = 0; i < m_index.size();) {
        const std::int32_t key = m_index[i].key;
        if (key == kFormatVersionKey)
            ++versionEntries;
        // Steps over whole groups, so an entry with the version key inside a group does not count.
        i = key < 0 ? m_groupEnds[i] : i + 1;
    }
    return versionEntries == 1 && m_formatVersion >= 0;
}

bool JobFile::CloseReader()
{
    m_in.close();
    if (m_missingCount > 0) {
        wxString text = LangTextNaming("MSG/MISSINGKEYS", "%s", GetPath());
        text.Replace("%count", wxString::Format("%d", m_missingCount));
        AskUserMessage(nullptr, kMissingKeysMessage, true, kAnswerOk, text, "MSG/WARNING");
    }
    // Missing keys bring up the message but do not make the result false; only a failed open or a
    // bad format does.
    return !m_failed && !m_badFormat;
}

// Lookups.

void JobFile::CountMissing(bool optional)
{
    if (!optional)
        ++m_missingCount;
}

// On success the cursor stands just past the entry and m_dataPosition on its value. The typed
// reads depend on that, so nothing may move either in between. After a miss the cursor is where it
// was.
bool JobFile::FindKey(std::int32_t key, bool inGroup, bool optional)
{
    const bool found = IsReadable() && (inGroup ? FindInGroup(key) : FindAnywhere(key));
    if (!found)
        CountMissing(optional);
    return found;
}

// Goes round FindKey() so that a miss is not counted and never shows up in the message at the
// close.
bool JobFile::HasKeyAhead(std::int32_t key)
{
    const std::size_t start = m_cursor;
    const bool found = IsReadable() && FindInGroup(key);
    m_cursor = start;
    return found;
}

bool JobFile::FindInGroup(std::int32_t key)
{
    const std::size_t start = m_cursor;
    while (m_cursor < EntryCount()) {
        const Entry entry = m_index[m_cursor++];
        // The key is compared before the entry is treated as an end or a group. Looking for a
        // group's key therefore enters that group, with the cursor on its first entry, while any
        // other group is skipped. For -2, 5, end, 5 from position 0, key 5 is found at position 3,
        // not at 1.
        if (entry.key == key) {
            m_dataPosition = entry.offset;
            return true;
        }
        if (entry.key == kGroupEndKey)
            break;
        if (entry.key < 0)
            SkipNestedGroup();
    }
    m_cursor = start;
    return false;
}

// Pays no heed to groups, so it may find the key at any depth. With 5 entries and the cursor on 3
// the order is 3, 4, 0, 1, 2. Within a part it wraps inside the part.
bool JobFile::FindAnywhere(std::int32_t key)
{
    const std::size_t count = EntryCount() - m_partBegin;
    if (count == 0)
        return false;
    // One pass over every entry, wrapping at the end; a cursor at the end starts at the first.
    const std::size_t start = (m_cursor - m_partBegin) % count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = m_partBegin + (start + i) % count;
        if (m_index[at].key == key) {
            m_cursor = at + 1;
            m_dataPosition = m_index[at].offset;
            return true;
        }
    }
    return false;
}

// Moves the cursor, which stands just past the entry that begins a group, past that group's
// end marker; without one, to the end of the index.
void JobFile::SkipNestedGroup()
{
    m_cursor = m_groupEnds[m_cursor - 1];
}

// On success the cursor is past the matching entry, thus inside it when the key begins a group,
// and m_dataPosition is past the four bytes of the value. On failure the cursor is put back.
bool JobFile::FindIntValue(std::int32_t value, std::int32_t key, bool inGroup)
{
    if (inGroup && IsReadable() && key != kGroupEndKey)
        return FindIntValueInGroup(value, key);
    const std::size_t start = m_cursor;
    std::size_t firstFound = 0;
    bool foundBefore = false;
    while (true) {
        if (!FindKey(key, inGroup, false)) {
            // FindKey() has already counted this miss once; the second count is for the value, as
            // in FindIntValueInGroup().
            ++m_missingCount;
            break;
        }
        std::int32_t found = 0;
        if (!ReadInt32At(m_dataPosition, found)) {
            m_badFormat = true;
            break;
        }
        if (found == value) {
            m_dataPosition += 4;
            return true;
        }
        // Without this test a search that wraps would never end. With the key at 2 and 6 and
        // neither value right, the cursor is 3, then 7, then 3 again, which equals firstFound.
        if (foundBefore && m_cursor == firstFound) {
            // A search without inGroup has wrapped around to where it first found the key.
            ++m_missingCount;
            break;
        }
        if (!foundBefore) {
            firstFound = m_cursor;
            foundBefore = true;
        }
        // A group of another id is passed over whole, so its own sub-groups are not taken
        // for siblings.
        if (inGroup && key < 0)
            SkipNestedGroup();
    }
    m_cursor = start;
    return false;
}

// The same result as searching entry by entry from the cursor: the first entry with the key
// on the walk whose value is the one asked for, unless an unreadable value comes first.
bool JobFile::FindIntValueInGroup(std::int32_t value, std::int32_t key)
{
    const std::size_t start = m_cursor;
    // A walk is used again while the cursor stands on it. After sibling groups at 0, 10 and 20
    // were walked from 0, a search from 10 or 20 needs no new walk, but one from inside a group
    // does.
    if (!IsOnSiblingWalk(key, start))
        WalkSiblings(key, start);
    // Needs ascending lists, which the walk gives by only moving ahead. Entries before the cursor
    // are left out: from 20, a sibling at 10 is not found even if its value fits.
    const auto firstFrom = [start](const std::vector<std::size_t>& list) {
        const auto found = std::lower_bound(list.begin(), list.end(), start);
        return found == list.end() ? kNoEntry : *found;
    };
    const auto matching = m_siblings.byValue.find(value);
    const std::size_t match =
        matching == m_siblings.byValue.end() ? kNoEntry : firstFrom(matching->second);
    const std::size_t damaged = firstFrom(m_siblings.unreadable);
    // An unreadable value counts only when it lies before the match, or when there is no match. It
    // ends all further lookups, except that ReadPart() lifts this for damage inside its part.
    if (damaged < match) {
        m_badFormat = true;
        return false;
    }
    if (match == kNoEntry) {
        // Counted twice: once for the failed search and once for the missing value.
        CountMissing(false);
        ++m_missingCount;
        return false;
    }
    m_cursor = match + 1;
    m_dataPosition = std::uint64_t{m_index[match].offset} + 4;
    return true;
}

bool JobFile::IsOnSiblingWalk(std::int32_t key, std::size_t position) const
{
    const std::vector<std::size_t>& walk = m_siblings.positions;
    return m_siblings.key == key && std::binary_search(walk.begin(), walk.end(), position);
}

// The entries an in-group search from start passes, up to the end marker that ends the group.
void JobFile::WalkSiblings(std::int32_t key, std::size_t start)
{
    m_siblings = SiblingWalk();
    m_siblings.key = key;
    for (std::size_t at = start; at < EntryCount();) {
        const Entry& entry = m_index[at];
        // Noted before the end marker breaks the loop, so a cursor standing on that marker still
        // belongs to the walk.
        m_siblings.positions.push_back(at);
        if (entry.key == key) {
            std::int32_t value = 0;
            if (ReadInt32At(entry.offset, value))
                m_siblings.byValue[value].push_back(at);
            else
                m_siblings.unreadable.push_back(at);
        } else if (entry.key == kGroupEndKey) {
            break;
        }
        at = entry.key < 0 ? m_groupEnds[at] : at + 1;
    }
}

// Passes the rest of the current group and its end marker, skipping nested groups whole. When no
// end marker follows, the cursor stays and nothing is counted as missing.
void JobFile::LeaveGroup()
{
    if (!IsReadable())
        return;
    const std::size_t start = m_cursor;
    while (m_cursor < EntryCount()) {
        const std::int32_t key = m_index[m_cursor++].key;
        if (key == kGroupEndKey)
            return;
        if (key < 0)
            SkipNestedGroup();
    }
    m_cursor = start;
}

// Typed reading.

bool JobFile::ReadBytes(std::uint64_t offset, void* out, std::size_t size)
{
    // The size is compared with what is left after offset, not added to it, so a huge offset or
    // size cannot overflow the test.
    if (offset > m_fileSize || size > m_fileSize - offset || !(m_inMemory || m_in.is_open()))
        return false;
    if (size == 0)
        return true;
    if (m_inMemory) {
        std::memcpy(out, m_bytes.data() + offset, size);
        return true;
    }
    if (size > kReadWindow)
        return ReadFromFile(offset, out, size);
    // Values are read mostly in the order they lie in the file: one read fills a window that
    // the following values come from, instead of a seek and a read for every value.
    const bool inWindow = offset >= m_windowStart && offset + size <= m_windowStart + m_window.size();
    if (!inWindow) {
        // The window starts at the value asked for and stops at the end of the file: at offset
        // 100000 of a 120000-byte file it holds 20000 bytes.
        m_window.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadWindow, m_fileSize - offset)));
        m_windowStart = offset;
        if (!ReadFromFile(offset, m_window.data(), m_window.size())) {
            // An empty window matches no later read, so half-filled bytes are never handed out.
            m_window.clear();
            return false;
        }
    }
    std::memcpy(out, m_window.data() + (offset - m_windowStart), size);
    return true;
}

bool JobFile::ReadFromFile(std::uint64_t offset, void* out, std::size_t size)
{
    // An earlier short read leaves the stream's end and fail flags set, and with them set the read
    // would bring nothing.
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    if (m_in.gcount() == static_cast<std::streamsize>(size))
        return true;
    m_in.clear();
    return false;
}

bool JobFile::ReadInt32At(std::uint64_t offset, std::int32_t& out)
{
    std::uint8_t bytes[4];
    if (!ReadBytes(offset, bytes, sizeof bytes))
        return false;
    out = static_cast<std::int32_t>(GetU32(bytes));
    return true;
}

bool JobFile::ReadInt64At(std::uint64_t offset, std::int64_t& out)
{
    std::uint8_t bytes[8];
    if (!ReadBytes(offset, bytes, sizeof bytes))
        return false;
    out = static_cast<std::int64_t>(GetU64(bytes));
    return true;
}

bool JobFile::ReadDoubleAt(std::uint64_t offset, double& out)
{
    ExtendedBytes bytes;
    if (!ReadBytes(offset, bytes.data(), bytes.size()))
        return false;
    out = DecodeExtendedDouble(bytes);
    return true;
}

bool JobFile::ReadStringAt(std::uint64_t offset, wxString& out)
{
    const auto known = m_textsRead.find(offset);
    if (known != m_textsRead.end()) {
        out = known->second;
        return true;
    }
    std::uint8_t lengthBytes[4];
    if (!ReadBytes(offset, lengthBytes, sizeof lengthBytes))
        return false;
    const std::uint32_t length = GetU32(lengthBytes);
    // Checked before anything is allocated, so a damaged length cannot ask for gigabytes.
    if (length > m_fileSize - (offset + sizeof lengthBytes))
        return false;
    std::string utf8(length, '\0');
    if (!ReadBytes(offset + sizeof lengthBytes, utf8.data(), length))
        return false;
    wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    // The conversion gives an empty text for bytes that are not valid UTF-8. Only a stored length
    // of 0 makes an empty result a real value.
    if (text.empty() && length > 0)
        return false; // not UTF-8
    m_textsRead.emplace(offset, text);
    out = text;
    return true;
}

// The default comes back both for a missing key and for a value cut short, but the two are counted
// apart: the first in m_missingCount, the second in m_unreadValues.
std::int32_t JobFile::GetInt(std::int32_t defaultValue, std::int32_t key, bool inGroup)
{
    std::int32_t value = defaultValue;
    if (FindKey(key, inGroup, false))
        CountRead(ReadInt32At(m_dataPosition, value));
    return value;
}

double JobFile::GetDouble(double defaultValue, std::int32_t key, bool inGroup)
{
    double value = defaultValue;
    if (FindKey(key, inGroup, false))
        CountRead(ReadDoubleAt(m_dataPosition, value));
    return value;
}

std::int64_t JobFile::GetInt64(std::int64_t defaultValue, std::int32_t key, bool inGroup)
{
    std::int64_t value = defaultValue;
    if (FindKey(key, inGroup, false))
        CountRead(ReadInt64At(m_dataPosition, value));
    return value;
}

JobFile& JobFile::ReadInt(std::int32_t& out, std::int32_t key, bool inGroup)
{
    ReadIntChecked(out, key, inGroup);
    return *this;
}

JobFile& JobFile::ReadBool(bool& out, std::int32_t key, bool inGroup)
{
    ReadBoolChecked(out, key, inGroup);
    return *this;
}

JobFile& JobFile::ReadDouble(double& out, std::int32_t key, bool inGroup)
{
    if (FindKey(key, inGroup, false))
        CountRead(ReadDoubleAt(m_dataPosition, out));
    return *this;
}

JobFile& JobFile::ReadString(wxString& out, std::int32_t key, bool inGroup)
{
    ReadStringChecked(out, key, inGroup, false);
    return *this;
}

bool JobFile::ReadIntChecked(std::int32_t& out, std::int32_t key, bool inGroup)
{
    return FindKey(key, inGroup, false) && CountRead(ReadInt32At(m_dataPosition, out));
}

bool JobFile::ReadBoolChecked(bool& out, std::int32_t key, bool inGroup)
{
    std::int32_t value = 0;
    if (!FindKey(key, inGroup, false) || !CountRead(ReadInt32At(m_dataPosition, value)))
        return false;
    // Any number but 0 reads as true; out is written only once the value has been read.
    out = value != 0;
    return true;
}

// optional excuses only a missing key. A text that is there but does not read is still counted as
// unread.
bool JobFile::ReadStringChecked(wxString& out, std::int32_t key, bool inGroup, bool optional)
{
    return FindKey(key, inGroup, optional) && CountRead(ReadStringAt(m_dataPosition, out));
}

// Only ReadPart() looks at this count; a cut-short value neither stops later lookups nor changes
// what Close() returns.
bool JobFile::CountRead(bool read)
{
    if (!read)
        ++m_unreadValues;
    return read;
}

// Parts.

std::vector<std::size_t> JobFile::FindEntries(std::int32_t key) const
{
    std::vector<std::size_t> found;
    if (!IsReadable())
        return found;
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        if (m_index[i].key == key)
            found.push_back(i);
    }
    return found;
}

JobFile::PartRead JobFile::ReadPart(std::size_t first, std::size_t end, const std::function<bool()>& read)
{
    PartRead result;
    result.end = first;
    end = std::min(end, EntryCount());
    // A part within a part is refused: there is only one set of bounds, and the inner call would
    // reset the outer one's. The answer is then not whole, with the end at first, and read is not
    // run.
    if (!IsReadable() || first > end || m_partEnd != std::numeric_limits<std::size_t>::max())
        return result;
    // The walks over groups and siblings are made for the part alone, and put back after it.
    const std::vector<std::size_t> wholeEnds(m_groupEnds.begin() + static_cast<std::ptrdiff_t>(first),
                                             m_groupEnds.begin() + static_cast<std::ptrdiff_t>(end));
    const std::int32_t missingBefore = std::exchange(m_missingCount, 0);
    const std::int32_t unreadBefore = std::exchange(m_unreadValues, 0);
    m_partBegin = first;
    m_partEnd = end;
    // The remembered walk was made with the group ends of the whole index, which FindGroupEnds()
    // is about to replace for this range. The same holds in reverse after the part.
    m_siblings = SiblingWalk();
    FindGroupEnds(first, end);
    m_cursor = first;

    const bool answered = read();
    result.end = std::max(m_cursor, first);
    // read has to leave each group it enters: if the cursor stops before a group's end marker, the
    // run up to there has an open group and is not whole, even when read answered true.
    result.whole = answered && !m_badFormat && m_missingCount == 0 && m_unreadValues == 0
        && IsWholeRun(first, result.end);

    std::copy(wholeEnds.begin(), wholeEnds.end(), m_groupEnds.begin() + static_cast<std::ptrdiff_t>(first));
    m_siblings = SiblingWalk();
    m_partBegin = 0;
    m_partEnd = std::numeric_limits<std::size_t>::max();
    // The caller goes on from where the part stopped, not from where it stood before the call.
    m_cursor = result.end;
    // Damage the part found stays the part's: the rest of the index reads on.
    m_badFormat = false;
    m_missingCount = missingBefore;
    m_unreadValues = unreadBefore;
    return result;
}

// Entries that point into the data area, their groups each ended within them.
bool JobFile::IsWholeRun(std::size_t first, std::size_t end) const
{
    std::size_t depth = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Entry& entry = m_index[i];
        if (entry.key == kGroupEndKey) {
            // An end marker with no group open in this run belongs to a group begun before it, or
            // to none.
            if (depth == 0)
                return false;
            --depth;
            continue;
        }
        // A value lies between the header and the index. In the 111-byte file offsets 24 to 66
        // pass, and 67, where the index begins, does not.
        if (entry.offset < kMinIndexOffset || entry.offset >= m_indexOffset)
            return false;
        if (entry.key < 0)
            ++depth;
    }
    return depth == 0;
}

// The group may lie anywhere, and only the first one found is searched for the key. The cursor is
// left inside that group, and a missing group counts as one missing key, not two.
void JobFile::ReadStringInGroup(wxString& out, std::int32_t key, std::int32_t groupKey)
{
    if (FindKey(groupKey, false, false))
        ReadString(out, key, true);
}
