/*
 * Parses ini text into groups of entries and comment lines, and formats it again for the
 * configuration class. The constructor cuts the text into lines, makes each one writable and hands
 * it to ParseLine, which files it under the group at m_current. A group holds its lines in order,
 * its entries, and an index from lowercased name to entry position; lines refer to entries by
 * position too, so the three must change together. m_repaired is raised where a line is cut or
 * dropped, or a group or entry is merged with an earlier one.
 */
#include "foundation/initext.h"

#include <wx/crt.h>

namespace {

// Names compare as the configuration class compares them: ASCII letters without case.
std::wstring NameKey(const wxString& name)
{
    std::wstring key = name.ToStdWstring();
    for (wchar_t& c : key) {
        // Other letters keep their case, so "Ä" and "ä" are two names.
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return key;
}

bool IsBlank(wxUniChar c)
{
    return wxIsspace(c.GetValue()) != 0;
}

// A character the class can write again: not past U+10FFFF, no half of a surrogate pair, no
// NUL (which ends the line for the class).
bool IsWritable(wxUniChar c)
{
    const wxUint32 value = c.GetValue();
    return value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The group path as the class resolves it: "." and empty parts dropped, ".." going up.
wxString NormalPath(const wxString& path)
{
    // "/a/./b/../c" gives "a/c". A ".." with nothing above it is ignored, and "/" gives the empty
    // path of the top group.
    std::vector<wxString> parts;
    wxString part;
    auto take = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (const wxUniChar c : path) {
        if (c == '/')
            take();
        else
            part += c;
    }
    take();
    wxString normal;
    for (const wxString& p : parts)
        normal << (normal.empty() ? "" : "/") << p;
    return normal;
}

const std::vector<IniText::Entry>& NoEntries()
{
    // Static, so that the reference Entries returns for an unknown group stays valid.
    static const std::vector<IniText::Entry> none;
    return none;
}

} // namespace

IniText::IniText(const wxString& text)
{
    // The top group, with the empty path, sits at index 0. It must come first: Format writes no
    // header for it, so after another group its entries would read as that group's.
    m_groups.push_back(Group());
    m_groupIndex.emplace(std::wstring(), 0);
    size_t start = 0;
    while (start < text.length()) {
        size_t end = start;
        while (end < text.length() && text[end] != '\r' && text[end] != '\n')
            ++end;
        ParseLine(WritableLine(text.substr(start, end - start)));
        // Takes "\r\n" as one line end. Otherwise the "\n" would add an empty line after each such
        // line.
        if (end + 1 < text.length() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

wxString IniText::WritableLine(wxString line)
{
    for (size_t i = 0; i < line.length(); ++i) {
        if (IsWritable(line[i]))
            continue;
        m_repaired = true;
        // The class would see the line end at a NUL.
        if (line[i].GetValue() == 0)
            return line.Left(i);
        line[i] = wxUniChar(0xFFFD);
    }
    return line;
}

void IniText::ParseLine(const wxString& line)
{
    size_t start = 0;
    while (start < line.length() && IsBlank(line[start]))
        ++start;
    if (start == line.length() || line[start] == ';' || line[start] == '#') {
        // Blank lines are kept as comments too, so Format writes them back in their place.
        m_groups[m_current].lines.push_back({kComment, line});
        return;
    }
    if (line[start] == '[') {
        OpenGroup(line.Mid(start + 1));
        return;
    }
    AddEntry(line.Mid(start));
}

void IniText::OpenGroup(const wxString& rest)
{
    size_t end = 0;
    // A backslash takes the next character with it, so "a\]b]" ends at the last bracket. One at
    // the very end pushes the position past the length, hence the >= below.
    while (end < rest.length() && rest[end] != ']')
        end += rest[end] == '\\' ? 2 : 1;
    if (end >= rest.length()) {
        // No closing bracket: the class skips the line with a complaint.
        m_repaired = true;
        // m_current stays, so the lines that follow go to the group before the broken header.
        return;
    }
    // Blanks or a comment may follow the bracket without raising the flag; neither is stored.
    for (size_t i = end + 1; i < rest.length(); ++i) {
        if (rest[i] == ';' || rest[i] == '#')
            break;
        if (rest[i] != ' ' && rest[i] != '\t') {
            m_repaired = true;
            break;
        }
    }
    const wxString written = UnescapedName(rest.Left(end));
    const wxString path = NormalPath(written);
    // The top group has no header of its own; a header naming it twice is a repeated group.
    if (path != written || path.empty())
        m_repaired = true;
    // A header seen before reopens its group, so later entries join the earlier ones under one
    // header.
    const auto known = m_groupIndex.find(NameKey(path));
    if (known != m_groupIndex.end()) {
        if (!path.empty())
            m_repaired = true;
        m_current = known->second;
        return;
    }
    m_current = m_groups.size();
    m_groupIndex.emplace(NameKey(path), m_current);
    Group group;
    group.path = path;
    m_groups.push_back(std::move(group));
}

void IniText::AddEntry(const wxString& line)
{
    // The name runs to the first "=" that no backslash escapes, without trailing blanks.
    size_t equals = 0;
    while (equals < line.length() && line[equals] != '=')
        equals += line[equals] == '\\' ? 2 : 1;
    wxString written = line.Left(equals);
    written.Trim(true);
    // An escaped "=" belongs to the name: the line "a\=b=1" gives the name "a=b" and the value
    // "1".
    const wxString name = UnescapedName(written);
    // No "=", no name, or a name the class takes as unchangeable ("!"): not an entry of ours.
    if (equals >= line.length() || name.empty() || name[0] == '!' || IsBlank(name.Last())) {
        m_repaired = true;
        return;
    }
    size_t valueStart = equals + 1;
    while (valueStart < line.length() && IsBlank(line[valueStart]))
        ++valueStart;
    const wxString value = UnescapedValue(line.Mid(valueStart));

    Group& group = m_groups[m_current];
    // emplace leaves a known key alone, so one call both finds a duplicate and registers a new
    // name. The size is the position the new entry takes when it is pushed below.
    const auto [found, added] = group.index.emplace(NameKey(name), group.entries.size());
    // A repeated name keeps the first one's place and spelling: "A=1" and then "a=2" give "A=2".
    if (!added) {
        // The last value counts, as the class reads it.
        group.entries[found->second].value = value;
        m_repaired = true;
        return;
    }
    group.lines.push_back({group.entries.size(), wxString()});
    group.entries.push_back({name, value});
}

wxString IniText::UnescapedName(const wxString& text)
{
    wxString plain;
    plain.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i) {
        // The increment steps over the backslash, so the character after it is taken as it stands,
        // even a second backslash. A lone one at the end is dropped.
        if (text[i] == '\\' && ++i == text.length())
            break;
        plain += text[i];
    }
    return plain;
}

wxString IniText::UnescapedValue(const wxString& text)
{
    wxString plain;
    plain.reserve(text.length());
    const bool quoted = !text.empty() && text[0] == '"';
    for (size_t i = quoted ? 1 : 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\\') {
            if (++i == text.length()) {
                m_repaired = true;
                break;
            }
            switch (text[i].GetValue()) {
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            case 't': plain += '\t'; break;
            case '\\': plain += '\\'; break;
            case '"': plain += '"'; break;
            default: break;
            }
            continue;
        }
        // A bare quote inside a quoted value is left out and reading goes on, so "x"y gives xy;
        // only at the end is it the expected closing quote. In an unquoted value quotes are
        // ordinary characters.
        if (c != '"' || !quoted)
            plain += c;
        else if (i + 1 != text.length())
            m_repaired = true;
    }
    return plain;
}

const std::vector<IniText::Entry>& IniText::Entries(const wxString& group) const
{
    // The path is normalised first, so "/View/" finds "view". The reference points into the group
    // and lasts only until the object changes.
    const auto found = m_groupIndex.find(NameKey(NormalPath(group)));
    return found == m_groupIndex.end() ? NoEntries() : m_groups[found->second].entries;
}

std::vector<wxString> IniText::Groups() const
{
    std::vector<wxString> paths;
    for (const Group& group : m_groups)
        paths.push_back(group.path);
    return paths;
}

// Finds the group or adds an empty one at the end. The result points into m_groups, so adding
// another group can invalidate it.
IniText::Group& IniText::GroupNamed(const wxString& path)
{
    const wxString normal = NormalPath(path);
    const auto [found, added] = m_groupIndex.emplace(NameKey(normal), m_groups.size());
    if (added) {
        Group group;
        group.path = normal;
        m_groups.push_back(std::move(group));
    }
    return m_groups[found->second];
}

// Replaces the whole content of the group, comments included. Repeated names are merged as in
// AddEntry, but without raising m_repaired.
void IniText::SetEntries(const wxString& path, std::vector<Entry> entries)
{
    Group& group = GroupNamed(path);
    group.lines.clear();
    group.entries.clear();
    group.index.clear();
    for (Entry& entry : entries) {
        const auto [found, added] = group.index.emplace(NameKey(entry.name), group.entries.size());
        if (!added) {
            group.entries[found->second].value = entry.value;
            continue;
        }
        group.lines.push_back({group.entries.size(), wxString()});
        group.entries.push_back(std::move(entry));
    }
}

// Builds the reduced groups beside the old ones and puts them in place only when something was
// dropped, so otherwise the object stays untouched. Positions are renumbered on the way: when
// entry 0 goes, entry 1 becomes 0 in both lines and index.
bool IniText::KeepOnly(const std::function<bool(const wxString& group, const Entry& entry)>& keep)
{
    bool dropped = false;
    std::vector<Group> kept;
    for (Group& group : m_groups) {
        Group left;
        left.path = group.path;
        for (const Line& line : group.lines) {
            if (line.entry == kComment) {
                left.lines.push_back(line);
                continue;
            }
            const Entry& entry = group.entries[line.entry];
            if (!keep(group.path, entry)) {
                dropped = true;
                continue;
            }
            left.index.emplace(NameKey(entry.name), left.entries.size());
            left.lines.push_back({left.entries.size(), wxString()});
            left.entries.push_back(entry);
        }
        // The top group stays, as the class always has it.
        if (left.entries.empty() && !left.path.empty()) {
            // A group without entries goes together with its comments, and that counts as a drop.
            // One that held nothing at all does not count, and disappears only along with some
            // other drop.
            dropped = dropped || !group.lines.empty() || !group.entries.empty();
            continue;
        }
        kept.push_back(std::move(left));
    }
    if (!dropped)
        return false;
    m_groups = std::move(kept);
    // Removed groups shift the later ones down, so the old indexes, m_current among them, no
    // longer fit.
    m_groupIndex.clear();
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        m_groupIndex.emplace(NameKey(m_groups[i].path), i);
    m_current = 0;
    m_repaired = true;
    return true;
}

wxString IniText::Format() const
{
    wxString text;
    for (const Group& group : m_groups) {
        if (!group.path.empty())
            text << "[" << EscapeName(group.path) << "]\n";
        for (const Line& line : group.lines) {
            if (line.entry == kComment)
                text << line.comment << "\n";
            else
                text << EscapeName(group.entries[line.entry].name) << "="
                     << EscapeValue(group.entries[line.entry].value) << "\n";
        }
    }
    return text;
}

wxString IniText::EscapeName(const wxString& name)
{
    static const wxString kPlain = "@_/-!.*%()";
    wxString escaped;
    escaped.reserve(name.length());
    for (const wxUniChar c : name) {
        const wxUint32 v = c.GetValue();
        const bool alnum = (v >= '0' && v <= '9') || (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
        if (!alnum && kPlain.Find(c) == wxNOT_FOUND)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

wxString IniText::EscapeValue(const wxString& value)
{
    // An empty value has no first character for the test below.
    if (value.empty())
        return value;
    // AddEntry skips blanks before a value and UnescapedValue takes a leading quote as a
    // delimiter, so a value that starts with either survives only inside quotes.
    const bool quote = IsBlank(value[0]) || value[0] == '"';
    wxString escaped;
    escaped.reserve(value.length() + 2);
    if (quote)
        escaped += '"';
    for (const wxUniChar c : value) {
        switch (c.GetValue()) {
        // A raw line end would split the value, and its rest would be parsed as a line of its own.
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        case '\\': escaped += "\\\\"; break;
        case '"':
            // Within quotes a bare quote would be lost on reading; without them it is read back as
            // it stands.
            escaped += quote ? "\\\"" : "\"";
            break;
        default: escaped += c; break;
        }
    }
    if (quote)
        escaped += '"';
    return escaped;
}
