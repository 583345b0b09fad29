#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

// The text of a settings file in the INI form of the toolkit's configuration class, read in
// one pass whatever it holds. The class asserts on a group opened twice and on an entry
// without a name, and logs a complaint for every line it cannot take; this reader takes the
// same meaning from a well-formed file and mends the rest: a repeated group's entries go
// under its first header, a repeated name keeps its last value, a line without a name or
// without "=" is dropped. Format() gives a text the class reads without a complaint.
class IniText {
public:
    struct Entry {
        wxString name;
        wxString value;
    };

    // Parses the text; WasRepaired() tells whether anything had to be mended.
    explicit IniText(const wxString& text);

    bool WasRepaired() const { return m_repaired; }

    // The entries of a group ("page sizes", "main"; "" for the top), in file order; empty
    // when the file has no such group.
    const std::vector<Entry>& Entries(const wxString& group) const;

    // The groups' paths in file order ("" for the top).
    std::vector<wxString> Groups() const;

    // Replaces a group's entries, adding the group at the end when it is new.
    void SetEntries(const wxString& group, std::vector<Entry> entries);

    // Drops the entries that keep refuses, and the groups left without an entry; true when any
    // went (the text then counts as mended).
    bool KeepOnly(const std::function<bool(const wxString& group, const Entry& entry)>& keep);

    // The whole text, one group after another, in the class's escaping, lines ending in "\n".
    wxString Format() const;

    // How the class writes a name (of a group or an entry) and a value.
    static wxString EscapeName(const wxString& name);
    static wxString EscapeValue(const wxString& value);

private:
    struct Line {
        // An entry's index in the group's entries; kComment for a comment or an empty line.
        std::size_t entry;
        wxString comment;
    };
    struct Group {
        wxString path;
        std::vector<Line> lines;
        std::vector<Entry> entries;
        std::unordered_map<std::wstring, std::size_t> index;
    };
    static constexpr std::size_t kComment = static_cast<std::size_t>(-1);

    wxString WritableLine(wxString line);
    void ParseLine(const wxString& line);
    void OpenGroup(const wxString& rest);
    void AddEntry(const wxString& line);
    Group& GroupNamed(const wxString& path);
    static wxString UnescapedName(const wxString& text);
    wxString UnescapedValue(const wxString& text);

    std::vector<Group> m_groups;
    std::unordered_map<std::wstring, std::size_t> m_groupIndex;
    std::size_t m_current = 0;
    bool m_repaired = false;
};
