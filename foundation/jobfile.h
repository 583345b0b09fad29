#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

class ReplacementFile;

// Reads or writes one job file: a data area of values and an index of (key, offset) entries.
// A key with the top bit set begins a group; kGroupEndKey ends the innermost open group.
// Lookups move a cursor through the index; inside a group they search forward only.
class JobFile {
public:
    static constexpr std::int32_t kGroupEndKey = 0x7FFFFFFF;

    JobFile(const wxString& path, bool forWriting);
    // A reader of a job file's bytes held in memory.
    explicit JobFile(std::vector<std::uint8_t> bytes);
    // A writer that keeps the file in memory: GetBytes() holds it after Close().
    struct InMemory {};
    explicit JobFile(InMemory);
    virtual ~JobFile();
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;

    bool HasFailed() const { return m_failed || m_badFormat; }
    // A writer's failure in the system's words: the error number of the step that failed,
    // 0 when none is known.
    int GetWriteError() const { return m_writeError; }
    // A reader's failure to open its file: the system's error number, 0 when none is known.
    int GetReadError() const { return m_readError; }
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
    // A reader whose lookups have passed every entry of the index: nothing is left unread.
    bool IsAtEnd() const { return IsReadable() && m_cursor >= EntryCount(); }
    std::int32_t GetFormatVersion() const { return m_formatVersion; }
    wxString GetPath() const { return wxString::FromUTF8(m_path); }
    // A reader that opened the file but found its header, size or trailer wrong: the file
    // is there and damaged.
    bool IsDamaged() const { return !m_writing && m_badFormat; }
    // The version was written by a program, not made by damage: one version entry at the top
    // level, no smaller than 0, in an index whose entries all point into the data area and
    // whose groups all end.
    bool StatesFormatVersion() const;

    // A writer writes the temporary file and renames it over the target; false when any step
    // failed, and then the target is left as it was. A reader closes the file and reports the
    // missing keys; false when it had failed. Later calls only repeat the result.
    bool Close();

    JobFile& WriteInt(std::int32_t value, std::int32_t key);
    JobFile& WriteInt64(std::int64_t value, std::int32_t key);
    JobFile& WriteDouble(double value, std::int32_t key);
    JobFile& WriteString(const wxString& text, std::int32_t key);
    JobFile& EndGroup();

    bool FindKey(std::int32_t key, bool inGroup, bool optional);
    // Whether a lookup of the key in the group would find it; the cursor stays where it is.
    bool HasKeyAhead(std::int32_t key);
    bool FindIntValue(std::int32_t value, std::int32_t key, bool inGroup);
    void LeaveGroup();

    std::int32_t GetInt(std::int32_t defaultValue, std::int32_t key, bool inGroup);
    double GetDouble(double defaultValue, std::int32_t key, bool inGroup);
    std::int64_t GetInt64(std::int64_t defaultValue, std::int32_t key, bool inGroup);

    // Each leaves the output unchanged when the key is not found or its value is cut short.
    JobFile& ReadInt(std::int32_t& out, std::int32_t key, bool inGroup);
    JobFile& ReadBool(bool& out, std::int32_t key, bool inGroup);
    JobFile& ReadDouble(double& out, std::int32_t key, bool inGroup);
    JobFile& ReadString(wxString& out, std::int32_t key, bool inGroup);

    bool ReadIntChecked(std::int32_t& out, std::int32_t key, bool inGroup);
    bool ReadBoolChecked(bool& out, std::int32_t key, bool inGroup);
    bool ReadStringChecked(wxString& out, std::int32_t key, bool inGroup, bool optional = false);

    void ReadStringInGroup(wxString& out, std::int32_t key, std::int32_t groupKey);

    // The index positions of the entries with the key, in their order.
    std::vector<std::size_t> FindEntries(std::int32_t key) const;

    struct PartRead {
        // read answered true, every key asked for was found and every value read, and the
        // entries passed point into the data area, their groups each ended.
        bool whole = false;
        // Where the reading stopped: the cursor once read returned.
        std::size_t end = 0;
    };
    // Runs read with the cursor on the entry at first and every lookup kept within the entries
    // up to end, as if they were the whole index: damage elsewhere in the index cannot reach
    // it, nor can its own reach further. The keys it misses are its own, never reported at the
    // close; what it found is in the answer.
    PartRead ReadPart(std::size_t first, std::size_t end, const std::function<bool()>& read);

private:
    struct Entry {
        std::int32_t key = 0;
        std::uint32_t offset = 0;
    };

    void OpenForWriting();
    void OpenForReading();
    void ReadOpened();
    bool CheckHeader();
    bool LoadIndex(std::uint32_t indexOffset);
    bool CommitWriter();
    bool CloseReader();
    bool IsReadable() const { return !m_writing && !m_failed && !m_badFormat && !m_closed; }
    bool IsWritable() const { return m_writing && !m_failed && !m_closed; }

    void AddEntry(std::int32_t key, std::uint32_t offset);
    void CountMissing(bool optional);

    // The entries lookups see: those of the part being read, or the whole index.
    std::size_t EntryCount() const { return std::min(m_index.size(), m_partEnd); }
    bool FindInGroup(std::int32_t key);
    bool FindAnywhere(std::int32_t key);
    void SkipNestedGroup();
    void FindGroupEnds(std::size_t first, std::size_t end);
    bool IsWholeRun(std::size_t first, std::size_t end) const;
    bool CountRead(bool read);
    bool FindIntValueInGroup(std::int32_t value, std::int32_t key);
    void WalkSiblings(std::int32_t key, std::size_t start);
    bool IsOnSiblingWalk(std::int32_t key, std::size_t position) const;

    bool ReadBytes(std::uint64_t offset, void* out, std::size_t size);
    bool ReadFromFile(std::uint64_t offset, void* out, std::size_t size);
    bool ReadInt32At(std::uint64_t offset, std::int32_t& out);
    bool ReadInt64At(std::uint64_t offset, std::int64_t& out);
    bool ReadDoubleAt(std::uint64_t offset, double& out);
    bool ReadStringAt(std::uint64_t offset, wxString& out);

    bool m_writing;
    // The file is the bytes below, not a file on disk.
    bool m_inMemory = false;
    std::vector<std::uint8_t> m_bytes;
    bool m_failed = false;
    bool m_badFormat = false;
    bool m_closed = false;
    bool m_closeResult = false;
    std::int32_t m_formatVersion = 1;
    std::int32_t m_missingCount = 0;
    int m_writeError = 0;
    int m_readError = 0;
    std::string m_path;

    // Writer: the file that takes the job file's place at the close.
    std::unique_ptr<ReplacementFile> m_file;
    std::string m_data;
    std::string m_indexBytes;
    std::map<std::string, std::uint32_t> m_strings;

    // The entries one in-group search from a cursor stands on, and among them those with one
    // key, by their int32 value: the sub-groups of a group are found by value without walking
    // over the ones before them again for every value asked for.
    struct SiblingWalk {
        std::int32_t key = 0;
        std::vector<std::size_t> positions;
        std::unordered_map<std::int32_t, std::vector<std::size_t>> byValue;
        std::vector<std::size_t> unreadable;
    };

    // Reader: the cursor counts entries of the in-memory index.
    std::ifstream m_in;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_indexOffset = 0;
    std::vector<Entry> m_index;
    // For an entry that begins a group, where a walk past that group goes on: just after its
    // end marker, or the end of the index without one. Found once, so skipping costs one step.
    std::vector<std::size_t> m_groupEnds;
    SiblingWalk m_siblings;
    // The bytes of the file from m_windowStart on that the last read from the file brought in.
    std::vector<std::uint8_t> m_window;
    std::uint64_t m_windowStart = 0;
    // The texts read so far, by offset: the writer stores a text once and points every entry
    // with it there, so the pages of one file would otherwise pull the window back to it.
    std::unordered_map<std::uint64_t, wxString> m_textsRead;
    std::size_t m_cursor = 0;
    std::uint64_t m_dataPosition = 0;
    // The part being read; the whole index outside ReadPart.
    std::size_t m_partBegin = 0;
    std::size_t m_partEnd = std::numeric_limits<std::size_t>::max();
    // Values whose key was found but whose bytes did not read.
    std::int32_t m_unreadValues = 0;
};
