#include "foundation/langtext.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const wxString kDefaultLanguage = "EN";
const wxString kNameHeader = "[lang=";

// Keys and texts in definition order, with an index by the lower-case key for lookups.
struct LangTable {
    std::vector<wxString> keys;
    std::vector<wxString> texts;
    std::unordered_map<std::wstring, std::size_t> index;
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

// Reads the file as text lines with encoding detection. Without a BOM, bytes that are not
// UTF-8 are taken as Latin-1. Failures stay quiet: the caller falls back to the keys.
bool OpenLanguageFile(const wxString& path, wxTextFile& file)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    return file.Open(path, wxConvAuto(wxFONTENCODING_ISO8859_1));
}

void DefineFromLine(const wxString& line)
{
    if (line.empty() || line[0] == '*' || line[0] == '[')
        return;
    const int equals = line.Find('=');
    if (equals == wxNOT_FOUND)
        return;
    AddLangText(line.Left(equals), line.Mid(equals + 1));
}

} // namespace

wxString LanguageFilePath(const wxString& code, const wxString& programFolder)
{
    wxString folder = programFolder;
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder + "Trovane" + (IsValidLanguageCode(code) ? code : kDefaultLanguage) + ".lng";
}

void LoadLanguage(const wxString& code, const wxString& programFolder)
{
    LangTable& table = Table();
    table = LangTable();
    AddLangText(wxString(), wxString());

    wxTextFile file;
    if (!OpenLanguageFile(LanguageFilePath(code, programFolder), file))
        return;
    for (std::size_t i = 0; i < file.GetLineCount(); ++i)
        DefineFromLine(file.GetLine(i));
}

wxString LangText(const wxString& key)
{
    const LangTable& table = Table();
    const auto found = table.index.find(IndexKey(key));
    if (found != table.index.end() && found->second < table.texts.size())
        return table.texts[found->second];
    if (MissingLangTextObserver observer = g_missingObserver.load())
        observer(key);
    return key;
}

void SetMissingLangTextObserver(MissingLangTextObserver observer)
{
    g_missingObserver.store(observer);
}

void AddLangText(const wxString& key, const wxString& text)
{
    wxString trimmedKey = key;
    trimmedKey.Trim(true).Trim(false);
    wxString expanded = text;
    expanded.Replace("\\n", "\n");

    LangTable& table = Table();
    const auto [entry, added] = table.index.emplace(IndexKey(trimmedKey), table.keys.size());
    if (!added) {
        table.texts[entry->second] = expanded;
        return;
    }
    table.keys.push_back(trimmedKey);
    table.texts.push_back(expanded);
}

wxString ReadLanguageName(const wxString& code, const wxString& programFolder)
{
    wxTextFile file;
    if (!OpenLanguageFile(LanguageFilePath(code, programFolder), file))
        return wxString();
    for (std::size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString& line = file.GetLine(i);
        if (!line.StartsWith(kNameHeader))
            continue;
        // The name runs to the closing bracket; blanks after the bracket are dropped first.
        wxString name = line.Mid(kNameHeader.length());
        name.Trim(true);
        if (!name.empty())
            name.RemoveLast();
        return name;
    }
    return wxString();
}
