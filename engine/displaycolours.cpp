#include "engine/displaycolours.h"

#include <climits>

#include <wx/config.h>

#include "engine/colourtable.h"

namespace {

const char* const kGroup = "/colors";

ColourTable& Table()
{
    static ColourTable table;
    return table;
}

// The CSS form the toolkit writes, but with "." as decimal point whatever the locale.
wxString ColourText(const wxColour& colour)
{
    const wxColour c = colour.IsOk() ? colour : wxColour(0, 0, 0);
    if (c.Alpha() == wxALPHA_OPAQUE)
        return wxString::Format("rgb(%d, %d, %d)", c.Red(), c.Green(), c.Blue());
    return wxString::Format("rgba(%d, %d, %d, %s)", c.Red(), c.Green(), c.Blue(),
                            wxString::FromCDouble(c.Alpha() / 255.0, 3));
}

// Reads a colour up to and including the next ")" and moves past it and its comma.
bool TakeColour(wxString& rest, wxColour& colour)
{
    const int close = rest.Find(')');
    if (close == wxNOT_FOUND)
        return false;
    const size_t end = static_cast<size_t>(close) + 1;
    const wxString text = rest.Left(end);
    rest = end + 1 < rest.length() ? rest.Mid(end + 1) : wxString();
    return colour.Set(text);
}

// Reads a decimal integer up to the next comma (or the end) and moves past the comma.
bool TakeInt(wxString& rest, int& value)
{
    const wxString part = rest.BeforeFirst(',');
    rest = rest.AfterFirst(',');
    long number = 0;
    if (!part.ToLong(&number, 10) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

void ResetDisplayColours()
{
    Table().SetDefaults();
}

void SetDisplayColour(int key, const ColourEntry& entry)
{
    Table().Set(key, entry);
}

void GetDisplayColour(ColourEntry& out, int key)
{
    out = Table().Get(key);
}

int GetDisplayColourCount()
{
    return Table().GetCount();
}

int GetDisplayColourKey(int index)
{
    return Table().GetKey(index);
}

void FormatDisplayColour(wxString& text, int key)
{
    const ColourEntry entry = Table().Get(key);
    text = wxString::Format("%s,%i,%i,%s,%i", ColourText(entry.lineColour), entry.penStyle, entry.lineFlag,
                            ColourText(entry.fillColour), entry.fillOpacity);
}

bool ParseDisplayColour(int key, const wxString& text)
{
    wxString rest = text;
    ColourEntry entry;
    if (!TakeColour(rest, entry.lineColour) || !TakeInt(rest, entry.penStyle) || !TakeInt(rest, entry.lineFlag)
        || !TakeColour(rest, entry.fillColour) || !TakeInt(rest, entry.fillOpacity))
        return false;
    SetDisplayColour(key, entry);
    return true;
}

void WriteDisplayColours(wxConfigBase& config)
{
    config.DeleteGroup(kGroup);
    for (int i = 0; i < GetDisplayColourCount(); ++i) {
        const int key = GetDisplayColourKey(i);
        wxString text;
        FormatDisplayColour(text, key);
        config.Write(wxString::Format("%s/%i", kGroup, key), text);
    }
}

// A value whose name is not a decimal key is not ours and is left alone.
void ReadDisplayColours(wxConfigBase& config)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kGroup);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        long key = 0;
        if (!name.ToLong(&key, 10) || key < INT_MIN || key > INT_MAX)
            continue;
        ParseDisplayColour(static_cast<int>(key), config.Read(name, wxString()));
    }
    config.SetPath(oldPath);
}
