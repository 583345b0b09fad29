/*
 * Reads and patches job files at byte level and sets up a controller whose dialogs and message
 * boxes are answered from queues. ContainerImage checks the header, loads the index into entries
 * and then fetches values at the offsets these give, so its results don't depend on the program's
 * own reader. JobFileTest writes the settings before a controller needs them, puts its scripted
 * chooser into each controller on first use through Files, and records every query it answers.
 * Reopen closes the controller so that the next use starts a new one on the same folders.
 */
#include "tests/appgui/jobfiletestsupport.h"

#include <cmath>
#include <fstream>

#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/support/filebytes.h"

namespace {

// Puts four bytes together with the lowest first: 41 6B 9E A3 gives 0xA39E6B41. A read past the
// end gives 0, which a caller can't tell from a stored zero.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
           | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool IsGroupStart(std::int32_t key)
{
    // Keys of group starts have their top bit set, as in 80000002, and so are negative as signed
    // numbers. The end key 7FFFFFFF is positive and must be tested for separately.
    return key < 0;
}

std::string Hex(std::int32_t key)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<std::uint32_t>(key));
    return text;
}

} // namespace

ContainerImage::ContainerImage(const std::filesystem::path& path) : m_bytes(ReadFileBytes(path))
{
    const std::size_t size = m_bytes.size();
    // The size is tested first, because the later tests subtract 4 from it as an unsigned number.
    // On a mismatch the image stays without entries and not well-formed.
    if (size < 28 || U32(m_bytes, 0) != 0xA39E6B41 || U32(m_bytes, 4) != 7 || U32(m_bytes, 12) != 13
        || U32(m_bytes, 16) != size || U32(m_bytes, size - 4) != 0x5C6194BE)
        return;
    const std::size_t indexOffset = U32(m_bytes, 8);
    // The index fills the space from its offset to the closing word in entries of 8 bytes. For a
    // file of 100 bytes and an offset of 80, 100 - 4 - 80 = 16 bytes make two entries. The offset
    // is compared first so that the subtraction can't wrap around.
    if (indexOffset > size - 4 || (size - 4 - indexOffset) % 8 != 0)
        return;
    for (std::size_t at = indexOffset; at + 8 <= size - 4; at += 8)
        m_entries.push_back({static_cast<std::int32_t>(U32(m_bytes, at)), U32(m_bytes, at + 4)});
    m_wellFormed = true;
}

std::int32_t ContainerImage::IntAt(const Entry& entry) const
{
    return static_cast<std::int32_t>(U32(m_bytes, entry.offset));
}

// Ten bytes, big-endian: sign and 15-bit exponent, then the 64-bit significand.
double ContainerImage::DoubleAt(const Entry& entry) const
{
    const std::uint8_t* b = m_bytes.data() + entry.offset;
    const int exponent = ((b[0] & 0x7F) << 8) | b[1];
    std::uint64_t significand = 0;
    for (int i = 2; i < 10; ++i)
        significand = significand << 8 | b[i];
    if (exponent == 0 && significand == 0)
        return 0.0;
    // The significand counts as a whole number here, so 63 is taken off along with the exponent's
    // bias. Exponent 0x3FFF with only the top significand bit set gives 2^63 * 2^-63 = 1.0. The
    // conversion to double rounds the 64 bits to the 53 it can hold.
    const double value = std::ldexp(static_cast<double>(significand), exponent - 16383 - 63);
    return (b[0] & 0x80) ? -value : value;
}

std::string ContainerImage::StringAt(const Entry& entry) const
{
    // A string is stored as a 32-bit byte count followed by its bytes, so the entry passed in must
    // be one of a string.
    const std::uint32_t length = U32(m_bytes, entry.offset);
    const auto* start = reinterpret_cast<const char*>(m_bytes.data() + entry.offset + 4);
    return std::string(start, length);
}

std::vector<ContainerImage::Entry> ContainerImage::GroupContents(std::int32_t groupKey) const
{
    std::vector<Entry> contents;
    std::size_t i = 0;
    while (i < m_entries.size() && m_entries[i].key != groupKey)
        ++i;
    int depth = 0;
    // Starts just behind the group's own start. If the key wasn't found, the index is already past
    // the end and the result is empty.
    for (++i; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        // An end at depth 0 closes the wanted group and is left out. Ends of nested groups lower
        // the depth and are kept, so the contents A, group B, C, end, D come back complete.
        if (entry.key == kEnd && depth == 0)
            break;
        if (entry.key == kEnd)
            --depth;
        else if (IsGroupStart(entry.key))
            ++depth;
        contents.push_back(entry);
    }
    return contents;
}

std::vector<std::string> ContainerImage::TopLevelGroups() const
{
    std::vector<std::string> groups;
    int depth = 0;
    for (const Entry& entry : m_entries) {
        if (entry.key == kEnd) {
            --depth;
            continue;
        }
        if (!IsGroupStart(entry.key))
            continue;
        // The depth is tested before this group raises it, so a group inside another one is
        // counted but not listed.
        if (depth == 0)
            groups.push_back(Hex(entry.key) + ":" + std::to_string(IntAt(entry)));
        ++depth;
    }
    return groups;
}

std::vector<std::string> ContainerImage::Keys(const std::vector<Entry>& entries)
{
    std::vector<std::string> keys;
    for (const Entry& entry : entries) {
        if (entry.key == kEnd)
            keys.push_back("end");
        else if (IsGroupStart(entry.key))
            keys.push_back("G" + Hex(entry.key));
        else
            keys.push_back(std::to_string(entry.key));
    }
    return keys;
}

void ContainerImage::PatchInt(const std::filesystem::path& path, std::int32_t key, std::int32_t value,
                              std::int32_t afterGroupKey)
{
    ContainerImage image(path);
    Bytes bytes = ReadFileBytes(path);
    // Without a group key the search covers all entries. Otherwise it begins behind the first
    // start of that group and isn't bounded by the group's end.
    bool inGroup = afterGroupKey == 0;
    for (const Entry& entry : image.Entries()) {
        if (!inGroup) {
            inGroup = entry.key == afterGroupKey;
            continue;
        }
        if (entry.key != key)
            continue;
        // The value is overwritten in place, lowest byte first, so 258 is stored as 02 01 00 00.
        // File size and offsets stay the same, and the index remains valid.
        for (int i = 0; i < 4; ++i)
            bytes[entry.offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        break;
    }
    WriteFileBytes(path, bytes);
}

bool ScriptedChooser::Choose(const FileDialogRequest& request, wxArrayString& paths)
{
    // The request is kept before an answer is looked for, so cancelled dialogs show up in the
    // record too.
    requests.push_back(request);
    if (answers.empty())
        return false;
    paths = answers.front();
    answers.pop_front();
    return !paths.empty();
}

JobFileTest::JobFileTest()
{
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a controller is asked for.
    std::ofstream(settingsDir.File("machine.ini")) << "[Path]\nData Path=" << dataDir.Path().string() << "\n";
    // The handler holds a pointer to this fixture and must not outlive it; the destructor puts the
    // previous one back.
    m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
        queries.push_back(query);
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (query.buttons & kAnswerOk) ? int{kAnswerOk} : int{kAnswerYes};
    });
}

JobFileTest::~JobFileTest()
{
    // Closing comes first, so that a message box raised while closing still meets the scripted
    // handler.
    CloseController();
    SetUserQueryHandler(m_previousHandler);
}

wxImpoController& JobFileTest::Files()
{
    wxImpoController& controller = Controller();
    if (!chooser) {
        auto scripted = std::make_unique<ScriptedChooser>();
        // The controller takes ownership of the chooser. The plain pointer is kept so that tests
        // can queue answers and read requests, and it is good only as long as that controller
        // keeps the chooser.
        chooser = scripted.get();
        controller.SetFileChooser(std::move(scripted));
    }
    return controller;
}

void JobFileTest::Reopen()
{
    CloseController();
    // The pointer belongs to the closed controller's chooser. Resetting it also makes Files
    // install a new one in the next controller.
    chooser = nullptr;
}

wxString JobFileTest::MakeSourceFile(const std::string& name)
{
    std::ofstream(filesDir.File(name)) << "%PDF-1.4 stand-in " << name << "\n";
    return FilePath(name);
}

void JobFileTest::AddPages(int groupId, const wxString& file, int count, const std::vector<int>& keys)
{
    PageSources& sources = Files().GetPageSources();
    sources.CreateGroup(groupId);
    // Room for every page at once, as the reader of a document makes it: a group at the job
    // file's limit is otherwise copied whole at every growth.
    sources.GetGroup(groupId).ReservePages(count);
    // Page numbers in a file start at 1. Inserting at -1 appends, so the pages stand in the group
    // in file order.
    for (int number = 1; number <= count; ++number) {
        SourcePage page = SourcePage::SourcePageForFile(file, number);
        for (int key : keys)
            page.Include(key);
        sources.InsertPage(page, groupId, -1);
    }
    sources.GetRegistry().Add(file, count);
}

std::vector<std::string> JobFileTest::QueryTexts() const
{
    std::vector<std::string> texts;
    for (const UserQuery& query : queries)
        texts.push_back(query.message.ToStdString());
    return texts;
}
