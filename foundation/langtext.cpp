#include "foundation/langtext.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/builtinenglish.h"
#include "foundation/settingsfile.h"
#include "foundation/textlines.h"

namespace {

const wxString kDefaultLanguage = "EN";
const wxString kNameHeader = "[lang=";

// Keys and texts in definition order, with an index by the lower-case key for lookups. A
// loaded table stands over the English texts built into the program.
struct LangTable {
    std::vector<wxString> keys;
    std::vector<wxString> texts;
    std::unordered_map<std::wstring, std::size_t> index;
    bool overEnglish = false;
};

LangTable& Table()
{
    static LangTable table;
    return table;
}

std::atomic<MissingLangTextObserver> g_missingObserver{nullptr};

std::wstring IndexKey(const wxString& key)
{
    return key.Lower().ToStdWstring();
}

bool IsValidLanguageCode(const wxString& code)
{
    if (code.empty())
        return false;
    for (const wxUniChar c : code) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

// The lines of a language file, each decoded on its own, so that damage costs only the lines
// it lies in. False when the file is damaged: a line holds bytes that are not in the file's
// encoding, or the last line lacks its end (the file was cut off, and so may its text be).
// Such lines are left out, and the English texts stand for their keys.
bool DecodeLanguageLines(const std::string& bytes, std::vector<wxString>& lines)
{
    DecodedLines decoded = DecodeTextLines(bytes, false);
    lines = std::move(decoded.lines);
    return !decoded.undecodable && !decoded.lastLineOpen;
}

void AddTo(LangTable& table, const wxString& key, const wxString& text);

// True when the line defines a text.
bool DefineFromLine(LangTable& table, const wxString& line)
{
    if (line.empty() || line[0] == '*' || line[0] == '[')
        return false;
    const int equals = line.Find('=');
    if (equals == wxNOT_FOUND)
        return false;
    AddTo(table, line.Left(equals), line.Mid(equals + 1));
    return true;
}

// Read once, on first use, and only read afterwards.
const LangTable& BuiltInEnglish()
{
    static const LangTable english = [] {
        LangTable table;
        const std::string_view bytes = BuiltInEnglishTexts();
        wxStringTokenizer split(wxString::FromUTF8(bytes.data(), bytes.size()), "\r\n", wxTOKEN_STRTOK);
        while (split.HasMoreTokens())
            DefineFromLine(table, split.GetNextToken());
        return table;
    }();
    return english;
}

const wxString* Find(const LangTable& table, const std::wstring& key)
{
    const auto found = table.index.find(key);
    if (found == table.index.end() || found->second >= table.texts.size())
        return nullptr;
    return &table.texts[found->second];
}

void AddTo(LangTable& table, const wxString& key, const wxString& text)
{
    wxString trimmedKey = key;
    trimmedKey.Trim(true).Trim(false);
    wxString expanded = text;
    expanded.Replace("\\n", "\n");

    const auto [entry, added] = table.index.emplace(IndexKey(trimmedKey), table.keys.size());
    if (!added) {
        table.texts[entry->second] = expanded;
        return;
    }
    table.keys.push_back(trimmedKey);
    table.texts.push_back(expanded);
}

} // namespace

wxString LanguageFilePath(const wxString& code, const wxString& programFolder)
{
    wxString folder = programFolder;
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder + "Trovane" + (IsValidLanguageCode(code) ? code : kDefaultLanguage) + ".lng";
}

LanguageFileRead LoadLanguage(const wxString& code, const wxString& programFolder)
{
    std::string bytes;
    ReadSettingsFileBytes(LanguageFilePath(code, programFolder), bytes);
    return LoadLanguageBytes(bytes);
}

LanguageFileRead LoadLanguageBytes(const std::string& bytes)
{
    LangTable& table = Table();
    table = LangTable();
    AddLangText(wxString(), wxString());
    // The English texts the program ships stand under every file: a key the file lacks, or
    // every key when there is no file, still shows a word.
    BuiltInEnglish();
    table.overEnglish = true;

    std::vector<wxString> lines;
    const bool whole = DecodeLanguageLines(bytes, lines);
    bool defined = false;
    for (const wxString& line : lines)
        defined = DefineFromLine(table, line) || defined;
    if (!defined)
        return LanguageFileRead::kNotRead;
    return whole ? LanguageFileRead::kRead : LanguageFileRead::kReadWithDamage;
}

void UnloadLanguage()
{
    Table() = LangTable();
}

wxString LangText(const wxString& key)
{
    const LangTable& table = Table();
    const std::wstring indexKey = IndexKey(key);
    if (const wxString* text = Find(table, indexKey))
        return *text;
    if (table.overEnglish) {
        if (const wxString* text = Find(BuiltInEnglish(), indexKey))
            return *text;
    }
    if (MissingLangTextObserver observer = g_missingObserver.load())
        observer(key);
    return key;
}

wxString LangTextNaming(const wxString& key, const wxString& placeholder, const wxString& value)
{
    wxString text = LangText(key);
    if (text.Replace(placeholder, value) == 0)
        text << "\n" << value;
    return text;
}

wxString LangTextBeforeLoad(const wxString& key)
{
    if (Table().overEnglish)
        return LangText(key);
    if (const wxString* text = Find(BuiltInEnglish(), IndexKey(key)))
        return *text;
    return LangText(key);
}

wxString LangTextWith(const wxString& key, std::initializer_list<std::pair<const char*, long long>> numbers)
{
    wxString text = LangText(key);
    for (const auto& [name, number] : numbers)
        text.Replace(name, wxString::Format("%lld", number));
    return text;
}

void SetMissingLangTextObserver(MissingLangTextObserver observer)
{
    g_missingObserver.store(observer);
}

void AddLangText(const wxString& key, const wxString& text)
{
    AddTo(Table(), key, text);
}

bool ReadLanguageFileName(const wxString& path, std::optional<wxString>& name)
{
    name.reset();
    std::string bytes;
    if (ReadSettingsFileBytes(path, bytes) != SettingsFileRead::kRead)
        return false;
    name = LanguageNameInBytes(bytes);
    return true;
}

std::optional<wxString> LanguageNameInBytes(const std::string& bytes)
{
    std::vector<wxString> lines;
    DecodeLanguageLines(bytes, lines);
    for (const wxString& line : lines) {
        if (!line.StartsWith(kNameHeader))
            continue;
        // The name runs to the closing bracket; blanks after the bracket are dropped first.
        wxString text = line.Mid(kNameHeader.length());
        text.Trim(true);
        if (!text.empty())
            text.RemoveLast();
        return text;
    }
    return std::nullopt;
}

wxString ReadLanguageName(const wxString& code, const wxString& programFolder)
{
    std::optional<wxString> name;
    ReadLanguageFileName(LanguageFilePath(code, programFolder), name);
    return name.value_or(wxString());
}
