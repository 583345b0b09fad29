/*
 * Keeps an ordered list of inks in three parallel vectors, where one index stands for the same ink
 * in each. Append adds to all three and Clear empties all three, so their lengths stay equal and
 * the single bounds check in IsValidIndex covers every lookup. Save writes a count and then five
 * values per ink. Load reads them back in that order and goes through Append, without the
 * duplicate check that Add makes.
 */
#include "foundation/colourantlist.h"

#include "foundation/jobfile.h"

namespace {

constexpr std::int32_t kCountKey = 204;
constexpr std::int32_t kNameKey = 205;
constexpr std::int32_t kProcessKey = 206;
constexpr std::int32_t kRedKey = 207;
constexpr std::int32_t kGreenKey = 208;
constexpr std::int32_t kBlueKey = 209;

// Keeps the low eight bits, so a number outside 0..255 wraps: 256 gives 0 and -1 gives 255.
unsigned char LowByte(std::int32_t value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

} // namespace

void ColourantList::Append(const wxString& name, int processFlag, const RgbColour& displayColour)
{
    m_names.push_back(name);
    m_processFlags.push_back(processFlag);
    m_displayColours.push_back(displayColour);
}

void ColourantList::Add(const wxString& name, bool isProcess, const wxColour& displayColour)
{
    // The first entry wins: adding "cyan" after "Cyan" leaves the earlier spelling, flag and
    // colour as they are.
    for (const wxString& known : m_names) {
        if (known.IsSameAs(name, false))
            return;
    }
    Append(name, isProcess ? 1 : 0, RgbColour::From(displayColour));
}

wxString ColourantList::GetName(int index) const
{
    return IsValidIndex(index) ? m_names[index] : wxString();
}

bool ColourantList::IsProcess(int index) const
{
    // Any nonzero flag counts as process. The number itself is kept, so Save writes back the one
    // that Load read.
    return IsValidIndex(index) && m_processFlags[index] != 0;
}

wxColour ColourantList::GetDisplayColour(int index) const
{
    return IsValidIndex(index) ? m_displayColours[index].ToWxColour() : wxColour(0, 0, 0, wxALPHA_OPAQUE);
}

CmykColour ColourantList::GetCmyk(int index, double tint) const
{
    CmykColour colour;
    if (!IsValidIndex(index))
        return colour;
    const wxString& name = m_names[index];
    // Unlike in Add, case matters here: "cyan" falls through to the last branch and becomes a
    // separation with its display colour. The tint counts only in that branch.
    if (name == "Cyan")
        colour.Set(1, 0, 0, 0);
    else if (name == "Magenta")
        colour.Set(0, 1, 0, 0);
    else if (name == "Yellow")
        colour.Set(0, 0, 1, 0);
    else if (name == "Black")
        colour.Set(0, 0, 0, 1);
    else
        colour.SetSeparationWithColour(name, m_displayColours[index], tint);
    return colour;
}

void ColourantList::Clear()
{
    m_names.clear();
    m_processFlags.clear();
    m_displayColours.clear();
}

void ColourantList::Save(JobFile& file) const
{
    file.WriteInt(GetCount(), kCountKey);
    for (int i = 0; i < GetCount(); ++i) {
        const RgbColour& colour = m_displayColours[i];
        file.WriteString(m_names[i], kNameKey)
            .WriteInt(m_processFlags[i], kProcessKey)
            .WriteInt(colour.red, kRedKey)
            .WriteInt(colour.green, kGreenKey)
            .WriteInt(colour.blue, kBlueKey);
    }
}

void ColourantList::Load(JobFile& file)
{
    Clear();
    const std::int32_t count = file.GetInt(0, kCountKey, true);
    // A missing value keeps the one of the colourant before.
    std::int32_t processFlag = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        wxString name;
        // The count is only a claim of the file: stop where its colourants end.
        if (!file.ReadStringChecked(name, kNameKey, true))
            break;
        file.ReadInt(processFlag, kProcessKey, true)
            .ReadInt(red, kRedKey, true)
            .ReadInt(green, kGreenKey, true)
            .ReadInt(blue, kBlueKey, true);
        Append(name, processFlag, RgbColour{LowByte(red), LowByte(green), LowByte(blue)});
    }
}
