/*
 * Holds how an imposition's printing marks look and moves those settings between control ids, the
 * job file and the font. Static tables of member pointers do much of the work: an option, choice
 * or number id leads to a field, and so does a job-file tag, so getters and setters share one
 * lookup, as do reading and writing. Changes to face, size, style or weight go through UpdateFont,
 * which writes back what the font made by the host really has. Lengths and widths carry separate
 * units, each changed by its own convert method.
 */
#include "model/markssettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <wx/fontutil.h>

#include "engine/controlids.h"
#include "foundation/jobfile.h"
#include "foundation/jobmode.h"
#include "foundation/saturatingint.h"
#include "model/hostlink.h"

namespace {

using namespace ControlId;

// Six ids in two triples: 3730 to 3732 for the horizontal lines, 3733 to 3735 for the vertical
// ones. Each id stands for a pair of front and back states.
constexpr int kLineChoiceFirst = 3730;
constexpr int kLineChoiceLast = 3735;

// The m_stripSource value that id 3729 selects, worked out in ChoiceField as 1 + (3729 - 3727).
constexpr int kStripFromFile = 3;

// Both ids of every kind of mark: the kinds are reported off while the marks are off.
bool IsKindSwitch(int id)
{
    // kMarksOn and sub-options such as kInfoDate are not in here, so GetOption reports them as
    // stored even while the marks are off.
    static const int kKindSwitches[] = {
        kTrimMarks,   kTrimDetail,       kBleedMarks, kBleedDetail,   kRegistrationMarks, kRegistrationDetail,
        kInfoLine,    kInfoDetail,       kCentreMarks, kCentreDetail, kInnerMarks,        kInnerDetail,
        kColourBar,   kColourBarDetail,  kGreyBar,    kGreyBarDetail, kStrip,             kStripDetail,
        kCentreLines, kCentreLineDetail,
    };
    return std::find(std::begin(kKindSwitches), std::end(kKindSwitches), id) != std::end(kKindSwitches);
}

bool SameDouble(double a, double b)
{
    // Values that went through a unit conversion and back may differ in the last digits, so an
    // exact comparison would report changes nobody made.
    return FuzzyEqual(a, b);
}

} // namespace

// Option ids.

bool* MarksSettings::SwitchField(int id)
{
    // Two ids may lead to one field, as kTrimMarks and kTrimDetail do, so both show and set the
    // same state. The returned pointer goes into this object and is null for an id that is no
    // switch, which is how the callers tell the kinds of id apart.
    static const struct {
        int id;
        bool MarksSettings::*field;
    } kSwitches[] = {
        {kMarksOn, &MarksSettings::m_enabled},
        {kTrimMarks, &MarksSettings::m_trimMarks},
        {kTrimDetail, &MarksSettings::m_trimMarks},
        {kBleedMarks, &MarksSettings::m_bleedMarks},
        {kBleedDetail, &MarksSettings::m_bleedMarks},
        {kRegistrationMarks, &MarksSettings::m_regMarks},
        {kRegistrationDetail, &MarksSettings::m_regMarks},
        {kInfoLine, &MarksSettings::m_infoLine},
        {kInfoDetail, &MarksSettings::m_infoLine},
        {kCentreMarks, &MarksSettings::m_centreMarks},
        {kCentreDetail, &MarksSettings::m_centreMarks},
        {kInnerMarks, &MarksSettings::m_innerMarks},
        {kInnerDetail, &MarksSettings::m_innerMarks},
        {kColourBar, &MarksSettings::m_colourBar},
        {kColourBarDetail, &MarksSettings::m_colourBar},
        {kGreyBar, &MarksSettings::m_greyBar},
        {kGreyBarDetail, &MarksSettings::m_greyBar},
        {kStrip, &MarksSettings::m_stripOn},
        {kStripDetail, &MarksSettings::m_stripOn},
        {kCentreLines, &MarksSettings::m_centreLines},
        {kCentreLineDetail, &MarksSettings::m_centreLines},
        {kRegistrationPageCentre, &MarksSettings::m_regAtPageCentre},
        {kRegistrationSheetEdge, &MarksSettings::m_regAtSheetEdge},
        {kRegistrationSheetCentre, &MarksSettings::m_regAtSheetCentre},
        {kInnerAtEdges, &MarksSettings::m_innerAtPageEdge},
        {kInnerAtCentres, &MarksSettings::m_innerAtPageCentre},
        {kBleedMarksByBleed, &MarksSettings::m_bleedByPageBleed},
        {kInfoDate, &MarksSettings::m_infoDate},
        {kInfoColourNames, &MarksSettings::m_infoColours},
        {kInfoSheetNumber, &MarksSettings::m_infoNumber},
        {kInfoNumberFrom, &MarksSettings::m_infoNumberFrom},
        {kInfoOwnText, &MarksSettings::m_infoTextOn},
        {kVerticalLines, &MarksSettings::m_verticalLines},
        {kHorizontalLines, &MarksSettings::m_horizontalLines},
        {kCentreMarksSheet, &MarksSettings::m_centreAtSheet},
        {kCentreMarksPages, &MarksSettings::m_centreAtPages},
        {kInfoJobName, &MarksSettings::m_infoName},
    };
    for (const auto& entry : kSwitches) {
        if (entry.id == id)
            return &(this->*entry.field);
    }
    return nullptr;
}

bool* MarksSettings::LockField(int id)
{
    static const struct {
        int id;
        bool MarksSettings::*field;
    } kLocks[] = {
        {4065, &MarksSettings::m_trimLocked},     {4066, &MarksSettings::m_centreLocked},
        {4067, &MarksSettings::m_regLocked},      {4068, &MarksSettings::m_innerLocked},
        {4069, &MarksSettings::m_bleedLocked},    {4070, &MarksSettings::m_stripLocked},
        {4071, &MarksSettings::m_colourBarLocked}, {4072, &MarksSettings::m_greyBarLocked},
        {4073, &MarksSettings::m_infoLocked},
    };
    for (const auto& entry : kLocks) {
        if (entry.id == id)
            return &(this->*entry.field);
    }
    return nullptr;
}

// The field of a choice id over an int and the value that id selects.
int* MarksSettings::ChoiceField(int id, int& value)
{
    // The ids of a range are consecutive and so are their values. Sides count from 0, shapes and
    // the strip source from 1: id 3728 lies in 3727 to 3729 and gives 1 + (3728 - 3727) = 2 for
    // m_stripSource. The ids between the ranges, 3709, 3710, 3719 and 3720, are two-way choices.
    static const struct {
        int first;
        int last;
        int firstValue;
        int MarksSettings::*field;
    } kChoices[] = {
        {3701, 3704, 0, &MarksSettings::m_colourBarSide}, {3705, 3708, 0, &MarksSettings::m_greyBarSide},
        {3711, 3714, 0, &MarksSettings::m_infoSide},      {3715, 3718, 0, &MarksSettings::m_stripSide},
        {3721, 3723, 1, &MarksSettings::m_innerShape},    {3724, 3726, 1, &MarksSettings::m_regShape},
        {3727, 3729, 1, &MarksSettings::m_stripSource},
    };
    for (const auto& entry : kChoices) {
        if (id >= entry.first && id <= entry.last) {
            value = entry.firstValue + (id - entry.first);
            return &(this->*entry.field);
        }
    }
    return nullptr;
}

// The two-way choices over a boolean.
const MarksSettings::BoolChoice* MarksSettings::FindBoolChoice(int id)
{
    // Two ids share a field, one for each value. The order of the values differs: the lower id
    // selects true for m_blackMarks but false for m_infoProcessOnly.
    static const BoolChoice kBoolChoices[] = {
        {3709, &MarksSettings::m_blackMarks, true},       {3710, &MarksSettings::m_blackMarks, false},
        {3719, &MarksSettings::m_infoProcessOnly, false}, {3720, &MarksSettings::m_infoProcessOnly, true},
        {3736, &MarksSettings::m_infoSidesEqual, true},   {3737, &MarksSettings::m_infoSidesEqual, false},
    };
    for (const BoolChoice& entry : kBoolChoices) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

bool MarksSettings::GetChoiceOption(int id, bool& on) const
{
    if (const BoolChoice* choice = FindBoolChoice(id)) {
        on = this->*choice->field == choice->value;
        return true;
    }
    int value = 0;
    if (const int* field = const_cast<MarksSettings*>(this)->ChoiceField(id, value)) {
        on = *field == value;
        return true;
    }
    return false;
}

namespace {

// Front and back states that the centre-line choices select, by offset in their triple.
constexpr bool kLineFront[] = {true, false, true};
// Read in columns with the front states: both sides, back alone, front alone. No column turns both
// sides off; m_horizontalLines and m_verticalLines are the switches for that.
constexpr bool kLineBack[] = {true, true, false};

bool IsLineChoice(int id)
{
    return id >= kLineChoiceFirst && id <= kLineChoiceLast;
}

} // namespace

bool MarksSettings::SetLinePair(int id)
{
    if (!IsLineChoice(id))
        return false;
    // Id 3734 is not below 3733, so it means the vertical lines; its offset is (3734 - 3730) % 3 =
    // 1, which selects front off and back on. Both states are written together, so the result is a
    // pair that an id stands for.
    const bool horizontal = id < kLineChoiceFirst + 3;
    const int offset = (id - kLineChoiceFirst) % 3;
    (horizontal ? m_horizontalOnFront : m_verticalOnFront) = kLineFront[offset];
    (horizontal ? m_horizontalOnBack : m_verticalOnBack) = kLineBack[offset];
    return true;
}

bool MarksSettings::GetOption(int id) const
{
    auto* self = const_cast<MarksSettings*>(this);
    if (const bool* field = self->SwitchField(id))
        return IsKindSwitch(id) ? (m_enabled && *field) : *field;
    if (IsLineChoice(id)) {
        const bool horizontal = id < kLineChoiceFirst + 3;
        const int offset = (id - kLineChoiceFirst) % 3;
        const bool front = horizontal ? m_horizontalOnFront : m_verticalOnFront;
        const bool back = horizontal ? m_horizontalOnBack : m_verticalOnBack;
        // A stored pair with both sides off matches no offset, so all three ids of the triple then
        // read as off.
        return front == kLineFront[offset] && back == kLineBack[offset];
    }
    bool on = false;
    if (GetChoiceOption(id, on))
        return on;
    if (const bool* lock = self->LockField(id))
        return *lock;
    // An id in no table reads as on, so SetOption finds nothing to do when asked to turn one on.
    return true;
}

bool MarksSettings::SetOption(int id, bool on)
{
    // Compared with the reported state, not the stored one. With the marks off, turning off a kind
    // that is stored as on changes nothing, so it comes back when the marks are turned on again;
    // turning it on passes this test even though its field is already true, and then reaches
    // m_enabled below.
    if (on == GetOption(id))
        return false;
    if (bool* field = SwitchField(id)) {
        *field = on;
        // Without this a kind just turned on would still read as off while the marks as a whole
        // are off. Turning a kind off leaves m_enabled alone, even for the last one.
        if (on && IsKindSwitch(id))
            m_enabled = true;
        return true;
    }
    if (SetLinePair(id))
        return true;
    // A choice selects its own value whatever state it is given.
    if (const BoolChoice* choice = FindBoolChoice(id)) {
        this->*choice->field = choice->value;
        return true;
    }
    int value = 0;
    if (int* field = ChoiceField(id, value)) {
        *field = value;
        return true;
    }
    if (bool* lock = LockField(id))
        *lock = on;
    return true;
}

// Numbers.

double* MarksSettings::ValueField(int id)
{
    // Distances, lengths and sizes run from 3900 to 3915 and are in m_lengthUnit; line widths run
    // from 3923 to 3929 and are in m_widthUnit. A new entry also needs its place in ConvertUnits
    // or ConvertWidthUnits, in both comparisons and in FieldTags, or it would keep its old number
    // when units change or be lost on saving.
    static const struct {
        int id;
        double MarksSettings::*field;
    } kValues[] = {
        {3900, &MarksSettings::m_trimDistance},    {3901, &MarksSettings::m_trimLength},
        {3902, &MarksSettings::m_centreDistance},  {3903, &MarksSettings::m_centreLength},
        {3904, &MarksSettings::m_regSize},         {3905, &MarksSettings::m_regDistance},
        {3906, &MarksSettings::m_innerSize},       {3907, &MarksSettings::m_bleedDistance},
        {3908, &MarksSettings::m_bleedLength},     {3909, &MarksSettings::m_bleedDistTop},
        {3910, &MarksSettings::m_bleedDistBottom}, {3911, &MarksSettings::m_bleedDistLeft},
        {3912, &MarksSettings::m_bleedDistRight},  {3913, &MarksSettings::m_commonDistance},
        {3914, &MarksSettings::m_commonLength},    {3915, &MarksSettings::m_lineDistance},
        {3923, &MarksSettings::m_trimWidth},       {3924, &MarksSettings::m_centreWidth},
        {3925, &MarksSettings::m_regWidth},        {3926, &MarksSettings::m_innerWidth},
        {3927, &MarksSettings::m_bleedWidth},      {3928, &MarksSettings::m_commonWidth},
        {3929, &MarksSettings::m_lineWidth},
    };
    for (const auto& entry : kValues) {
        if (entry.id == id)
            return &(this->*entry.field);
    }
    return nullptr;
}

double MarksSettings::GetValue(int id) const
{
    // This number is an int and so not in the table. While numbering from a chosen number is off,
    // 1 is reported and the stored number stays hidden.
    if (id == kMarksFirstNumber)
        return m_infoNumberFrom ? m_infoFirstNumber : 1;
    const double* field = const_cast<MarksSettings*>(this)->ValueField(id);
    return field ? *field : 0;
}

bool MarksSettings::SetValue(int id, double value)
{
    // Measured against the reported value: with m_infoNumberFrom off and 7 stored, setting 1
    // counts as no change and the 7 stays.
    if (FuzzyEqual(value, GetValue(id)))
        return false;
    if (id == kMarksFirstNumber) {
        // A double outside the range of int has no defined conversion in C++, so it is held at the
        // limits instead.
        m_infoFirstNumber = SaturateToInt(value);
        return true;
    }
    double* field = ValueField(id);
    if (!field)
        return false;
    *field = value;
    return true;
}

// Texts and font choices.

bool MarksSettings::GetText(int id, wxString& text) const
{
    switch (id) {
    case kMarksText:
        text = m_infoText;
        return true;
    case kMarksFontFace:
        text = m_fontFace;
        return true;
    case kMarksStripFile:
        // A name kept from an earlier choice of file is held back while the strip has another
        // source; text is then left untouched.
        if (m_stripSource != kStripFromFile || !m_strip.HasFile())
            return false;
        text = m_strip.GetFileName();
        return true;
    default:
        return false;
    }
}

bool MarksSettings::SetText(int id, const wxString& text)
{
    switch (id) {
    case kMarksText:
        if (m_infoText == text)
            return false;
        m_infoText = text;
        return true;
    case kMarksFontFace:
        if (m_fontFace == text)
            return false;
        m_fontFace = text;
        // This may replace the face just stored by the one the host really delivers, so read it
        // back instead of assuming the given text.
        UpdateFont();
        return true;
    case kMarksStripFile:
        // The strip was read through the job before this is called.
        return true;
    default:
        return false;
    }
}

bool MarksSettings::GetChoice(int id, int& value) const
{
    switch (id) {
    case kMarksFontSize:
        value = m_fontSize;
        return true;
    case kMarksFontStyle:
        value = m_fontStyle;
        return true;
    case kMarksFontWeight:
        value = m_fontWeight;
        return true;
    default:
        return false;
    }
}

bool MarksSettings::SetChoice(int id, int value)
{
    int* field = nullptr;
    switch (id) {
    case kMarksFontSize:
        field = &m_fontSize;
        break;
    case kMarksFontStyle:
        field = &m_fontStyle;
        // Brought to the stored code before the comparison, so the toolkit's italic and the code
        // for italic count as the same value. The weight below is handled likewise.
        value = FontStyleCode(value);
        break;
    case kMarksFontWeight:
        field = &m_fontWeight;
        value = FontWeightCode(value);
        break;
    default:
        return false;
    }
    if (*field == value)
        return false;
    *field = value;
    // The adopted font may bring another size, style or weight than the one just stored. A size
    // that is not sensible is stored but gives no font.
    UpdateFont();
    return true;
}

// The font.

int MarksSettings::FontWeightCode(int weight)
{
    // Stored codes come back unchanged, so applying the function twice gives the same result;
    // ReadFields and ToolkitWeight depend on that.
    if (weight == kFontCodeNormal || weight == kFontWeightLight || weight == kFontWeightBold)
        return weight;
    // Toolkit weights are grouped by range, since GetNumericWeight can return numbers between the
    // named ones: 100 to 300 become light, 600 to 1000 bold.
    if (weight >= wxFONTWEIGHT_THIN && weight <= wxFONTWEIGHT_LIGHT)
        return kFontWeightLight;
    if (weight >= wxFONTWEIGHT_SEMIBOLD && weight <= wxFONTWEIGHT_MAX)
        return kFontWeightBold;
    // Takes in 400 and 500, the toolkit's normal and medium, as well as numbers in no range.
    return kFontCodeNormal;
}

int MarksSettings::FontStyleCode(int style)
{
    if (style == kFontStyleItalic || style == wxFONTSTYLE_ITALIC)
        return kFontStyleItalic;
    if (style == kFontStyleSlant || style == wxFONTSTYLE_SLANT)
        return kFontStyleSlant;
    return kFontCodeNormal;
}

wxFontWeight MarksSettings::ToolkitWeight(int code)
{
    // Normalising first lets this take a stored code or a toolkit weight. A weight of 500 comes
    // back as normal, so the finer steps do not survive the trip.
    switch (FontWeightCode(code)) {
    case kFontWeightLight:
        return wxFONTWEIGHT_LIGHT;
    case kFontWeightBold:
        return wxFONTWEIGHT_BOLD;
    default:
        return wxFONTWEIGHT_NORMAL;
    }
}

wxFontStyle MarksSettings::ToolkitStyle(int code)
{
    switch (FontStyleCode(code)) {
    case kFontStyleItalic:
        return wxFONTSTYLE_ITALIC;
    case kFontStyleSlant:
        return wxFONTSTYLE_SLANT;
    default:
        return wxFONTSTYLE_NORMAL;
    }
}

// Through the host, which checks the face against the fonts it can embed.
void MarksSettings::UpdateFont()
{
    // Cleared before the font is made: if that fails, GetFont returns an invalid font instead of
    // one that no longer matches the settings.
    m_fontDescription.clear();
    // The host is not asked for a size out of range; ReadFields replaces such a size beforehand,
    // SetChoice does not.
    if (!IsSensibleFontSize(m_fontSize))
        return;
    AdoptFont(HostLink::Get().CreateCheckedFont(m_fontSize, wxFONTFAMILY_SWISS, ToolkitStyle(m_fontStyle),
                                                ToolkitWeight(m_fontWeight), m_fontFace));
}

void MarksSettings::AdoptFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    // The settings follow the font that was made, so a face the host substituted is what is shown,
    // compared and saved from now on.
    m_fontFace = font.GetFaceName();
    m_fontSize = font.GetPointSize();
    m_fontStyle = FontStyleCode(font.GetStyle());
    m_fontWeight = FontWeightCode(font.GetNumericWeight());
    m_fontDescription = font.GetNativeFontInfoDesc();
}

wxFont MarksSettings::GetFont() const
{
    wxNativeFontInfo info;
    // Callers have to test IsOk: the font is invalid when none could be made or the description
    // cannot be parsed.
    if (m_fontDescription.empty() || !info.FromString(m_fontDescription))
        return wxFont();
    return wxFont(info);
}

void MarksSettings::SetDrawState(const DPoint& origin, bool previews, wxWindow* canvas)
{
    // Neither comparison looks at these three and they have no tag in the job file: they describe
    // a drawing pass, not the settings.
    m_drawOrigin = origin;
    m_drawPreviews = previews;
    m_drawCanvas = canvas;
}

// Units.

void MarksSettings::ConvertUnits(LengthUnit newUnit)
{
    // These are the sixteen fields of ids 3900 to 3915. One left out would keep its number and so
    // change its real size: 5 mm would be read as 5 points after a switch.
    for (double* length : {&m_commonLength, &m_commonDistance, &m_regSize, &m_regDistance, &m_trimLength,
                           &m_trimDistance, &m_bleedLength, &m_bleedDistance, &m_bleedDistLeft, &m_bleedDistTop,
                           &m_bleedDistBottom, &m_bleedDistRight, &m_innerSize, &m_centreLength,
                           &m_centreDistance, &m_lineDistance})
        ConvertLength(*length, m_lengthUnit, newUnit);
    m_strip.ConvertUnits(m_lengthUnit, newUnit);
    // Set last, because the conversions above still need the old unit. A second call with the same
    // unit then converts from that unit to itself.
    m_lengthUnit = newUnit;
}

void MarksSettings::ConvertWidthUnits(LengthUnit newUnit)
{
    for (double* width :
         {&m_lineWidth, &m_commonWidth, &m_regWidth, &m_trimWidth, &m_bleedWidth, &m_innerWidth, &m_centreWidth})
        ConvertLength(*width, m_widthUnit, newUnit);
    m_widthUnit = newUnit;
}

// Comparing.

bool MarksSettings::operator==(const MarksSettings& o) const
{
    // Details count only while their kind is on. The switches are compared first, so on in one
    // object means on in both: two settings without trim marks can be equal even if their trim
    // lengths differ.
    const auto same = [](bool on, bool details) { return !on || details; };
    // With m_enabled off in both, the kinds below are still compared and can make the settings
    // unequal. Lengths are compared as plain numbers, so both objects have to be in the same
    // units. The locks are compared neither here nor in IsSameSettings.
    const bool master = m_enabled == o.m_enabled
        && same(m_enabled,
                SameDouble(m_commonLength, o.m_commonLength) && SameDouble(m_commonWidth, o.m_commonWidth)
                    && SameDouble(m_commonDistance, o.m_commonDistance) && m_blackMarks == o.m_blackMarks);
    const bool reg = m_regMarks == o.m_regMarks
        && same(m_regMarks,
                SameDouble(m_regSize, o.m_regSize) && SameDouble(m_regWidth, o.m_regWidth)
                    && SameDouble(m_regDistance, o.m_regDistance) && m_regShape == o.m_regShape
                    && m_regAtSheetCentre == o.m_regAtSheetCentre && m_regAtPageCentre == o.m_regAtPageCentre
                    && m_regAtSheetEdge == o.m_regAtSheetEdge);
    const bool trim = m_trimMarks == o.m_trimMarks
        && same(m_trimMarks,
                SameDouble(m_trimLength, o.m_trimLength) && SameDouble(m_trimWidth, o.m_trimWidth)
                    && SameDouble(m_trimDistance, o.m_trimDistance));
    const bool bleed = m_bleedMarks == o.m_bleedMarks
        && same(m_bleedMarks,
                SameDouble(m_bleedLength, o.m_bleedLength) && SameDouble(m_bleedWidth, o.m_bleedWidth)
                    && SameDouble(m_bleedDistance, o.m_bleedDistance)
                    && SameDouble(m_bleedDistLeft, o.m_bleedDistLeft) && SameDouble(m_bleedDistTop, o.m_bleedDistTop)
                    && SameDouble(m_bleedDistBottom, o.m_bleedDistBottom)
                    && SameDouble(m_bleedDistRight, o.m_bleedDistRight) && m_bleedByPageBleed == o.m_bleedByPageBleed);
    const bool inner = m_innerMarks == o.m_innerMarks
        && same(m_innerMarks,
                SameDouble(m_innerSize, o.m_innerSize) && SameDouble(m_innerWidth, o.m_innerWidth)
                    && m_innerShape == o.m_innerShape && m_innerAtPageCentre == o.m_innerAtPageCentre
                    && m_innerAtPageEdge == o.m_innerAtPageEdge);
    const bool centre = m_centreMarks == o.m_centreMarks
        && same(m_centreMarks,
                SameDouble(m_centreLength, o.m_centreLength) && SameDouble(m_centreWidth, o.m_centreWidth)
                    && SameDouble(m_centreDistance, o.m_centreDistance) && m_centreAtSheet == o.m_centreAtSheet
                    && m_centreAtPages == o.m_centreAtPages);
    const bool bars = m_colourBar == o.m_colourBar && same(m_colourBar, m_colourBarSide == o.m_colourBarSide)
        && m_greyBar == o.m_greyBar && same(m_greyBar, m_greyBarSide == o.m_greyBarSide);
    const bool strip = m_stripOn == o.m_stripOn
        && same(m_stripOn, m_stripSide == o.m_stripSide && m_stripSource == o.m_stripSource && SameStrip(o));
    const bool lines = m_centreLines == o.m_centreLines
        && same(m_centreLines,
                m_verticalLines == o.m_verticalLines && m_verticalOnFront == o.m_verticalOnFront
                    && m_verticalOnBack == o.m_verticalOnBack && m_horizontalLines == o.m_horizontalLines
                    && m_horizontalOnFront == o.m_horizontalOnFront && m_horizontalOnBack == o.m_horizontalOnBack
                    && SameDouble(m_lineDistance, o.m_lineDistance) && SameDouble(m_lineWidth, o.m_lineWidth));
    // The side goes through GetInfoSide, while IsSameSettings compares the stored field. Text and
    // first number count even when their own sub-switches are off, as long as the info line is on.
    const bool info = m_infoLine == o.m_infoLine
        && same(m_infoLine,
                m_infoName == o.m_infoName && GetInfoSide() == o.GetInfoSide() && m_infoTextOn == o.m_infoTextOn
                    && m_infoText == o.m_infoText && m_infoNumber == o.m_infoNumber
                    && m_infoNumberFrom == o.m_infoNumberFrom && m_infoFirstNumber == o.m_infoFirstNumber
                    && m_infoSidesEqual == o.m_infoSidesEqual && m_infoColours == o.m_infoColours
                    && m_infoProcessOnly == o.m_infoProcessOnly && m_infoDate == o.m_infoDate
                    && m_fontFace == o.m_fontFace && m_fontSize == o.m_fontSize && m_fontStyle == o.m_fontStyle
                    && m_fontWeight == o.m_fontWeight);
    return master && reg && trim && bleed && inner && centre && bars && strip && lines && info;
}

bool MarksSettings::IsSameSettings(const MarksSettings& o) const
{
    // The strict counterpart of operator==: details count also for kinds that are off, so a
    // changed trim length is noticed while trim marks are off. A new setting has to be entered
    // here by hand; one that is missing would be treated as unchanged.
    static const bool MarksSettings::*const kFlags[] = {
        &MarksSettings::m_enabled,           &MarksSettings::m_blackMarks,        &MarksSettings::m_regMarks,
        &MarksSettings::m_trimMarks,         &MarksSettings::m_bleedMarks,        &MarksSettings::m_innerMarks,
        &MarksSettings::m_centreMarks,       &MarksSettings::m_colourBar,         &MarksSettings::m_greyBar,
        &MarksSettings::m_stripOn,           &MarksSettings::m_centreLines,       &MarksSettings::m_infoLine,
        &MarksSettings::m_bleedByPageBleed,  &MarksSettings::m_infoName,          &MarksSettings::m_regAtSheetCentre,
        &MarksSettings::m_regAtPageCentre,   &MarksSettings::m_regAtSheetEdge,    &MarksSettings::m_innerAtPageCentre,
        &MarksSettings::m_innerAtPageEdge,   &MarksSettings::m_verticalLines,     &MarksSettings::m_verticalOnFront,
        &MarksSettings::m_verticalOnBack,    &MarksSettings::m_horizontalLines,   &MarksSettings::m_horizontalOnFront,
        &MarksSettings::m_horizontalOnBack,  &MarksSettings::m_infoTextOn,        &MarksSettings::m_infoNumber,
        &MarksSettings::m_infoNumberFrom,    &MarksSettings::m_infoSidesEqual,    &MarksSettings::m_infoColours,
        &MarksSettings::m_infoProcessOnly,   &MarksSettings::m_infoDate,          &MarksSettings::m_centreAtSheet,
        &MarksSettings::m_centreAtPages,
    };
    static const int MarksSettings::*const kInts[] = {
        &MarksSettings::m_regShape,  &MarksSettings::m_innerShape,      &MarksSettings::m_colourBarSide,
        &MarksSettings::m_greyBarSide, &MarksSettings::m_stripSide,     &MarksSettings::m_infoSide,
        &MarksSettings::m_stripSource, &MarksSettings::m_infoFirstNumber, &MarksSettings::m_fontSize,
        &MarksSettings::m_fontStyle, &MarksSettings::m_fontWeight,
    };
    static const double MarksSettings::*const kDoubles[] = {
        &MarksSettings::m_commonLength,   &MarksSettings::m_commonWidth,    &MarksSettings::m_commonDistance,
        &MarksSettings::m_regSize,        &MarksSettings::m_regWidth,       &MarksSettings::m_regDistance,
        &MarksSettings::m_trimLength,     &MarksSettings::m_trimWidth,      &MarksSettings::m_trimDistance,
        &MarksSettings::m_bleedLength,    &MarksSettings::m_bleedWidth,     &MarksSettings::m_bleedDistance,
        &MarksSettings::m_bleedDistLeft,  &MarksSettings::m_bleedDistTop,   &MarksSettings::m_bleedDistBottom,
        &MarksSettings::m_bleedDistRight, &MarksSettings::m_innerSize,      &MarksSettings::m_innerWidth,
        &MarksSettings::m_centreLength,   &MarksSettings::m_centreWidth,    &MarksSettings::m_centreDistance,
        &MarksSettings::m_lineDistance,   &MarksSettings::m_lineWidth,
    };
    for (const auto flag : kFlags) {
        if (this->*flag != o.*flag)
            return false;
    }
    for (const auto number : kInts) {
        if (this->*number != o.*number)
            return false;
    }
    for (const auto length : kDoubles) {
        if (!SameDouble(this->*length, o.*length))
            return false;
    }
    return m_infoText == o.m_infoText && m_fontFace == o.m_fontFace && SameStrip(o);
}

// The strip page counts only as the strip's source: another source neither saves nor draws it.
bool MarksSettings::SameStrip(const MarksSettings& o) const
{
    return m_stripSource != kStripFromFile || m_strip == o.m_strip;
}

// Quick mode.

bool MarksSettings::IsQuickCompatible(int jobMode) const
{
    if (jobMode != JobMode::kQuick || !m_enabled)
        return true;
    // Registration marks, trim marks and the info line are allowed in quick mode, provided their
    // locks are on.
    return !m_bleedMarks && !m_innerMarks && !m_centreMarks && !m_colourBar && !m_greyBar && !m_stripOn
        && !m_centreLines && m_regLocked && m_trimLocked && m_infoLocked;
}

void MarksSettings::ResetForQuickMode(int jobMode)
{
    if (jobMode != JobMode::kQuick)
        return;
    // Brings the settings to a state IsQuickCompatible accepts. Lengths, shapes, sides and the
    // strip are untouched, so a kind turned on again later has its former details.
    m_regLocked = m_trimLocked = m_infoLocked = true;
    m_bleedMarks = m_innerMarks = m_centreMarks = m_colourBar = m_greyBar = m_stripOn = m_centreLines = false;
}

// The job-file block.

const MarksSettings::FieldTag* MarksSettings::FieldTags(std::size_t& count)
{
    using M = MarksSettings;
    // Each row sets exactly one of the four member pointers, in the order flag, number, length,
    // text, and that choice decides how the field is stored. A tag already in use has to keep its
    // field, since existing job files are read by the same table; 173 is not in it. The row order
    // is the order of writing and reading. The font description has no row, as UpdateFont makes it
    // anew after reading.
    static const FieldTag kTags[] = {
        {121, &M::m_enabled, nullptr, nullptr, nullptr},
        {122, &M::m_trimMarks, nullptr, nullptr, nullptr},
        {123, &M::m_bleedMarks, nullptr, nullptr, nullptr},
        {124, &M::m_regMarks, nullptr, nullptr, nullptr},
        {125, &M::m_infoLine, nullptr, nullptr, nullptr},
        {126, &M::m_blackMarks, nullptr, nullptr, nullptr},
        {127, &M::m_innerMarks, nullptr, nullptr, nullptr},
        {128, &M::m_centreMarks, nullptr, nullptr, nullptr},
        {129, &M::m_colourBar, nullptr, nullptr, nullptr},
        {130, &M::m_greyBar, nullptr, nullptr, nullptr},
        {131, &M::m_stripOn, nullptr, nullptr, nullptr},
        {132, &M::m_centreLines, nullptr, nullptr, nullptr},
        {133, &M::m_regLocked, nullptr, nullptr, nullptr},
        {134, &M::m_trimLocked, nullptr, nullptr, nullptr},
        {135, &M::m_bleedLocked, nullptr, nullptr, nullptr},
        {136, &M::m_innerLocked, nullptr, nullptr, nullptr},
        {137, &M::m_centreLocked, nullptr, nullptr, nullptr},
        {138, &M::m_colourBarLocked, nullptr, nullptr, nullptr},
        {139, &M::m_greyBarLocked, nullptr, nullptr, nullptr},
        {140, &M::m_stripLocked, nullptr, nullptr, nullptr},
        {141, &M::m_spareLock, nullptr, nullptr, nullptr},
        {142, &M::m_infoLocked, nullptr, nullptr, nullptr},
        {143, nullptr, nullptr, &M::m_commonLength, nullptr},
        {144, nullptr, nullptr, &M::m_commonWidth, nullptr},
        {145, nullptr, nullptr, &M::m_commonDistance, nullptr},
        {146, nullptr, nullptr, &M::m_regSize, nullptr},
        {147, nullptr, nullptr, &M::m_regWidth, nullptr},
        {148, nullptr, nullptr, &M::m_regDistance, nullptr},
        {149, nullptr, nullptr, &M::m_trimLength, nullptr},
        {150, nullptr, nullptr, &M::m_trimWidth, nullptr},
        {151, nullptr, nullptr, &M::m_trimDistance, nullptr},
        {152, nullptr, nullptr, &M::m_bleedLength, nullptr},
        {153, nullptr, nullptr, &M::m_bleedWidth, nullptr},
        {154, nullptr, nullptr, &M::m_bleedDistance, nullptr},
        {155, nullptr, nullptr, &M::m_bleedDistLeft, nullptr},
        {156, nullptr, nullptr, &M::m_bleedDistTop, nullptr},
        {157, nullptr, nullptr, &M::m_bleedDistBottom, nullptr},
        {158, nullptr, nullptr, &M::m_bleedDistRight, nullptr},
        {159, nullptr, nullptr, &M::m_innerSize, nullptr},
        {160, nullptr, nullptr, &M::m_innerWidth, nullptr},
        {161, nullptr, nullptr, &M::m_centreLength, nullptr},
        {162, nullptr, nullptr, &M::m_centreWidth, nullptr},
        {163, nullptr, nullptr, &M::m_centreDistance, nullptr},
        {164, &M::m_bleedByPageBleed, nullptr, nullptr, nullptr},
        {165, nullptr, &M::m_regShape, nullptr, nullptr},
        {166, nullptr, &M::m_innerShape, nullptr, nullptr},
        {167, &M::m_regAtSheetCentre, nullptr, nullptr, nullptr},
        {168, &M::m_regAtPageCentre, nullptr, nullptr, nullptr},
        {169, &M::m_regAtSheetEdge, nullptr, nullptr, nullptr},
        {170, &M::m_innerAtPageCentre, nullptr, nullptr, nullptr},
        {171, &M::m_innerAtPageEdge, nullptr, nullptr, nullptr},
        {172, nullptr, &M::m_stripSource, nullptr, nullptr},
        {174, &M::m_verticalLines, nullptr, nullptr, nullptr},
        {175, &M::m_verticalOnFront, nullptr, nullptr, nullptr},
        {176, &M::m_verticalOnBack, nullptr, nullptr, nullptr},
        {177, &M::m_horizontalLines, nullptr, nullptr, nullptr},
        {178, &M::m_horizontalOnFront, nullptr, nullptr, nullptr},
        {179, &M::m_horizontalOnBack, nullptr, nullptr, nullptr},
        {180, nullptr, nullptr, &M::m_lineDistance, nullptr},
        {181, nullptr, nullptr, &M::m_lineWidth, nullptr},
        {182, &M::m_infoTextOn, nullptr, nullptr, nullptr},
        {183, nullptr, nullptr, nullptr, &M::m_infoText},
        {184, &M::m_infoNumber, nullptr, nullptr, nullptr},
        {185, nullptr, &M::m_infoFirstNumber, nullptr, nullptr},
        {186, &M::m_infoSidesEqual, nullptr, nullptr, nullptr},
        {187, &M::m_infoColours, nullptr, nullptr, nullptr},
        {188, &M::m_infoProcessOnly, nullptr, nullptr, nullptr},
        {189, &M::m_infoDate, nullptr, nullptr, nullptr},
        {190, nullptr, nullptr, nullptr, &M::m_fontFace},
        {191, &M::m_infoNumberFrom, nullptr, nullptr, nullptr},
        {192, &M::m_centreAtSheet, nullptr, nullptr, nullptr},
        {193, &M::m_centreAtPages, nullptr, nullptr, nullptr},
        {194, &M::m_infoName, nullptr, nullptr, nullptr},
        {195, nullptr, &M::m_fontSize, nullptr, nullptr},
        {196, nullptr, &M::m_fontStyle, nullptr, nullptr},
        {197, nullptr, &M::m_fontWeight, nullptr, nullptr},
        {198, nullptr, &M::m_colourBarSide, nullptr, nullptr},
        {199, nullptr, &M::m_greyBarSide, nullptr, nullptr},
        {200, nullptr, &M::m_stripSide, nullptr, nullptr},
        {201, nullptr, &M::m_infoSide, nullptr, nullptr},
    };
    count = sizeof kTags / sizeof kTags[0];
    return kTags;
}

void MarksSettings::WriteFields(JobFile& writer) const
{
    std::size_t count = 0;
    const FieldTag* tags = FieldTags(count);
    for (std::size_t i = 0; i < count; ++i) {
        const FieldTag& field = tags[i];
        // The tests rely on unset member pointers being null. The text is not tested: a row
        // without the first three must have it, or the last branch would go through a null
        // pointer.
        if (field.flag)
            writer.WriteInt(this->*field.flag ? 1 : 0, field.tag);
        else if (field.number)
            writer.WriteInt(this->*field.number, field.tag);
        else if (field.length)
            writer.WriteDouble(this->*field.length, field.tag);
        else
            writer.WriteString(this->*field.text, field.tag);
    }
}

void MarksSettings::ReadFields(JobFile& reader)
{
    std::size_t count = 0;
    const FieldTag* tags = FieldTags(count);
    for (std::size_t i = 0; i < count; ++i) {
        const FieldTag& field = tags[i];
        if (field.flag)
            reader.ReadBool(this->*field.flag, field.tag, true);
        else if (field.number)
            reader.ReadInt(this->*field.number, field.tag, true);
        else if (field.length)
            reader.ReadDouble(this->*field.length, field.tag, true);
        else
            reader.ReadString(this->*field.text, field.tag, true);
    }
    // Replaced before ReadBlock calls UpdateFont, which would otherwise make no font at all for a
    // size out of range.
    if (!IsSensibleFontSize(m_fontSize))
        m_fontSize = kDefaultFontSize;
    // A file may hold the toolkit's own values rather than the stored codes.
    m_fontStyle = FontStyleCode(m_fontStyle);
    m_fontWeight = FontWeightCode(m_fontWeight);
}

void MarksSettings::WriteBlock(JobFile& writer, const wxString& name) const
{
    writer.WriteString(name, kBlockKey);
    WriteFields(writer);
    // The strip is written after the fields because ReadBlock has to know m_stripSource before it
    // can tell whether a strip follows.
    if (m_stripSource == kStripFromFile)
        m_strip.Save(writer);
    writer.EndGroup();
}

void MarksSettings::Save(JobFile& writer) const
{
    WriteBlock(writer, "marks");
}

bool MarksSettings::ReadBlock(JobFile& reader, wxString& name, LengthUnit lengthUnit, LengthUnit widthUnit,
                              bool optional)
{
    // Returns before a field is touched, so a failed read leaves the settings as they were.
    if (!reader.ReadStringChecked(name, kBlockKey, true, optional))
        return false;
    ReadFields(reader);
    // Must match WriteBlock: with another source no strip was written, and loading one would look
    // for data that is not in the block.
    if (m_stripSource == kStripFromFile)
        m_strip.Load(reader);
    reader.LeaveGroup();
    // Called once all fields are in, so the font is made a single time from the complete face,
    // size, style and weight.
    UpdateFont();
    // The block holds no units. Its numbers are taken to be in the units the caller passes, so
    // they are labelled here and not converted; calling ConvertUnits instead would change them.
    m_lengthUnit = lengthUnit;
    m_widthUnit = widthUnit;
    return true;
}

bool MarksSettings::Load(JobFile& reader, LengthUnit lengthUnit, LengthUnit widthUnit)
{
    wxString name;
    // The block is not optional for this caller, and the name is of no further use.
    return ReadBlock(reader, name, lengthUnit, widthUnit, false);
}
