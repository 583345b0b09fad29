/*
 * Keeps the program's single table of display colours and turns its entries into lines of text for
 * the settings and back. All access goes through Table(), so every caller sees the same entries.
 * Writing walks the table by index, formats each key's entry and stores it under the key's number.
 * Reading enumerates the group and hands each value to ParseDisplayColour, which touches the table
 * only once all five fields have parsed. Reading does not reset first, so a key absent from the
 * settings keeps what the table already held.
 */
#include "engine/displaycolours.h"

#include <charconv>
#include <cmath>
#include <string>

#include <wx/config.h>

#include "engine/colourtable.h"
#include "foundation/numbertext.h"

namespace {

const char* const kGroup = "/colors";

// The table is built on the first call, so it does not depend on the order in which static objects
// of other files are initialised.
ColourTable& Table()
{
    static ColourTable table;
    return table;
}

// The CSS form the toolkit writes, but with "." as decimal point whatever the locale.
wxString ColourText(const wxColour& colour)
{
    // A colour that was never set is written as opaque black, so the text form can always be read
    // back.
    const wxColour c = colour.IsOk() ? colour : wxColour(0, 0, 0);
    if (c.Alpha() == wxALPHA_OPAQUE)
        return wxString::Format("rgb(%d, %d, %d)", c.Red(), c.Green(), c.Blue());
    // The alpha is split into whole thousandths so that no floating-point formatting, and with it
    // no decimal comma, is involved. Alpha 128 becomes 502 and is written "0.502"; reading gives
    // 0.502 * 255 = 128.01, which rounds back to 128.
    const int thousandths = static_cast<int>(std::lround(c.Alpha() * 1000.0 / 255.0));
    return wxString::Format("rgba(%d, %d, %d, %d.%03d)", c.Red(), c.Green(), c.Blue(), thousandths / 1000,
                            thousandths % 1000);
}

// The toolkit reads the alpha of "rgba(r, g, b, a)" in the user's locale; ours has a point.
bool ParseRgba(const wxString& text, wxColour& colour)
{
    // The caller has checked for "rgba(", the five characters skipped here. Without a ")" the body
    // is empty and the first channel fails to parse.
    const std::string body = text.Mid(5).BeforeLast(')').ToStdString();
    int rgb[3] = {0, 0, 0};
    const char* p = body.c_str();
    const char* end = p + body.size();
    for (int& channel : rgb) {
        // std::from_chars does not skip blanks itself, and the written form has one after each
        // comma.
        while (p < end && *p == ' ')
            ++p;
        const auto read = std::from_chars(p, end, channel);
        if (read.ec != std::errc() || channel < 0 || channel > 255 || read.ptr >= end || *read.ptr != ',')
            return false;
        p = read.ptr + 1;
    }
    while (p < end && *p == ' ')
        ++p;
    double alpha = 0;
    const auto read = std::from_chars(p, end, alpha);
    // The number must reach the end of the body: even a trailing blank rejects the text.
    if (read.ec != std::errc() || read.ptr != end || alpha < 0 || alpha > 1)
        return false;
    colour.Set(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
               static_cast<unsigned char>(rgb[2]), static_cast<unsigned char>(std::lround(alpha * 255)));
    return true;
}

bool ColourFromText(const wxString& text, wxColour& colour)
{
    if (text.StartsWith("rgba("))
        return ParseRgba(text, colour);
    return colour.Set(text);
}

// Reads a colour up to and including the next ")" and moves past it and its comma.
bool TakeColour(wxString& rest, wxColour& colour)
{
    // A colour contains commas of its own, so the closing bracket marks its end, not the next
    // comma.
    const int close = rest.Find(')');
    if (close == wxNOT_FOUND)
        return false;
    const size_t end = static_cast<size_t>(close) + 1;
    const wxString text = rest.Left(end);
    // In "rgb(0, 0, 0),0" the bracket is at 11 and end is 12, the comma; the rest starts at 13
    // with "0". After the last field the rest becomes empty.
    rest = end + 1 < rest.length() ? rest.Mid(end + 1) : wxString();
    return ColourFromText(text, colour);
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
    // Each call removes its field from the front of rest, so this order must match the one in
    // FormatDisplayColour.
    if (!TakeColour(rest, entry.lineColour) || !TakeIntField(rest, entry.penStyle) || !TakeIntField(rest, entry.lineFlag)
        || !TakeColour(rest, entry.fillColour) || !TakeIntField(rest, entry.fillOpacity))
        return false;
    SetDisplayColour(key, entry);
    return true;
}

void WriteDisplayColours(wxConfigBase& config)
{
    // Without this, keys no longer in the table would stay in the settings and return at the next
    // read.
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
        int key = 0;
        if (!ParseIntText(name, key))
            continue;
        // The result is not needed: a value that does not parse leaves its key's entry alone and
        // the loop goes on to the next.
        ParseDisplayColour(key, config.Read(name, wxString()));
    }
    config.SetPath(oldPath);
}
