/*
 * Holds the geometry, scaling and imposition keys of one source page. The current trim box and
 * bleed sit beside source copies, and UpdateModified compares the two pairs after an edit to
 * decide whether the page counts as modified. Both are stored unturned: methods that speak of
 * sides as seen convert through m_rotation on the way in and out. Placement starts at
 * ComputeScale, whose factor GetPlacedMargins applies to size and bleed. Load has to read in an
 * order where the PDF boxes give the source boxes first and the usage keys come last, after the
 * count has been checked.
 */
#include "model/sourcepage.h"

#include <algorithm>

#include "foundation/jobfile.h"
#include "model/pdfpagedescription.h"
#include "model/placementlimits.h"
#include "model/usagekeys.h"

namespace {

// Save and Load share these numbers, so a changed one cuts off the value in existing job files.
// The PDF bleed keys lie apart from the rest, at 239 to 242.
enum PageKey : std::int32_t {
    kPageKeyPath = 92,
    kPageKeyPageNumber = 93,
    kPageKeyBlank = 94,
    kPageKeyScaleMode = 95,
    kPageKeyScaleFactor = 96,
    kPageKeyReservedA = 97,
    kPageKeyRepeat = 98,
    kPageKeyBleedLeft = 99,
    kPageKeyBleedRight = 100,
    kPageKeyBleedTop = 101,
    kPageKeyBleedBottom = 102,
    kPageKeyPdfTrimLeft = 103,
    kPageKeyPdfTrimRight = 104,
    kPageKeyPdfTrimTop = 105,
    kPageKeyPdfTrimBottom = 106,
    kPageKeyMediaLeft = 107,
    kPageKeyMediaRight = 108,
    kPageKeyMediaTop = 109,
    kPageKeyMediaBottom = 110,
    kPageKeyTrimX = 111,
    kPageKeyTrimRight = 112,
    kPageKeyTrimY = 113,
    kPageKeyTrimBottom = 114,
    kPageKeyReservedB = 115,
    kPageKeyReservedC = 116,
    kPageKeyReservedD = 117,
    kPageKeyRotation = 118,
    kPageKeyUsageKeyCount = 119,
    kPageKeyUsageKey = 120,
    kPageKeyPdfBleedLeft = 239,
    kPageKeyPdfBleedRight = 240,
    kPageKeyPdfBleedTop = 241,
    kPageKeyPdfBleedBottom = 242,
};

// The host's fixed boxes go left, top, right, bottom; the block keeps that order.
struct FixedKeys {
    std::int32_t left, top, right, bottom;
};

// The initialisers follow the member order left, top, right, bottom, while the key numbers run
// left, right, top, bottom. The trim keys therefore read 103, 105, 104, 106; sorting them would
// swap top and right.
constexpr FixedKeys kPdfTrimKeys{kPageKeyPdfTrimLeft, kPageKeyPdfTrimTop, kPageKeyPdfTrimRight, kPageKeyPdfTrimBottom};
constexpr FixedKeys kPdfBleedKeys{kPageKeyPdfBleedLeft, kPageKeyPdfBleedTop, kPageKeyPdfBleedRight, kPageKeyPdfBleedBottom};
constexpr FixedKeys kMediaKeys{kPageKeyMediaLeft, kPageKeyMediaTop, kPageKeyMediaRight, kPageKeyMediaBottom};

void WriteKeyedFixedRect(JobFile& writer, const FixedRect& box, const FixedKeys& keys)
{
    writer.WriteInt(box.left, keys.left).WriteInt(box.top, keys.top);
    writer.WriteInt(box.right, keys.right).WriteInt(box.bottom, keys.bottom);
}

// The box's present values are passed in as presets, so an edge missing from the file keeps what
// the box held.
void ReadKeyedFixedRect(JobFile& reader, FixedRect& box, const FixedKeys& keys)
{
    reader.ReadInt(box.left, keys.left, true).ReadInt(box.top, keys.top, true);
    reader.ReadInt(box.right, keys.right, true).ReadInt(box.bottom, keys.bottom, true);
}

// Quarter turns taken into 0..3, whatever the sign.
int NormalisedQuarterTurns(int turns)
{
    // The remainder of a negative number is negative or zero in C++, hence the added 4: -1 gives
    // -1, then 3, and 3 % 4 is 3. A 5 gives 1, then 5, then 1.
    return ((turns % 4) + 4) % 4;
}

// The two modes whose factor follows from the target size and not from a stored number.
bool IsScalingMode(int mode)
{
    return mode == kScaleFit || mode == kScaleFill;
}

} // namespace

SourcePage::SourcePage(bool placeholder) : m_placeholder(placeholder) {}

SourcePage SourcePage::SourcePageForFile(const wxString& path, int pageNumber)
{
    SourcePage page(false);
    page.m_path = path;
    page.m_pageNumber = pageNumber;
    return page;
}

SourcePage SourcePage::InitFromPdfPage(const PdfPageDescription& description)
{
    SourcePage page = SourcePageForFile(description.path, description.pageNumber);
    // A negative usage key means the page starts without any imposition.
    if (description.usageKey >= 0)
        page.Include(description.usageKey);
    page.m_trimBox = description.trimBox;
    // Current and source values are filled from the same description, so UpdateModified finds no
    // difference.
    page.m_sourceTrimBox = description.trimBox;
    page.m_pdfTrimBox = description.pdfTrimBox;
    page.m_pdfBleed = description.pdfBleed;
    page.m_pdfMediaBox = description.pdfMediaBox;
    page.m_bleed = description.bleed;
    page.m_sourceBleed = description.bleed;
    page.m_colourants = description.colourants;
    page.UpdateModified();
    return page;
}

void SourcePage::ReplaceFileName(const wxString& oldPath, const wxString& newPath)
{
    if (m_path == oldPath)
        m_path = newPath;
}

// Returns whether anything changed. Trim box and bleed are stored unturned and need no update; the
// value is kept as given, not brought into 0..3.
bool SourcePage::SetRotation(int rotation)
{
    if (rotation == m_rotation)
        return false;
    m_rotation = rotation;
    return true;
}

bool SourcePage::SetScaleMode(int mode)
{
    if (mode == m_scaleMode)
        return false;
    m_scaleMode = mode;
    return true;
}

bool SourcePage::SetScaleFactor(double factor)
{
    // The same factor still counts as a change if another mode was active: in fit mode with a
    // stored 1.0, setting 1.0 returns true and switches the mode.
    if (m_scaleMode == kScaleOwnFactor && m_scaleFactor == factor)
        return false;
    m_scaleMode = kScaleOwnFactor;
    m_scaleFactor = factor;
    return true;
}

DRect SourcePage::GetRotatedTrimBox() const
{
    return m_trimBox.Rotated(m_rotation);
}

DSize SourcePage::GetRotatedSize() const
{
    return m_trimBox.GetSize().Rotated(m_rotation);
}

void SourcePage::SetTrimBox(const DRect& rect)
{
    m_trimBox = rect;
    m_sourceTrimBox = rect;
    // The trim boxes are now equal, but the page still counts as modified if its bleed differs
    // from the source bleed.
    UpdateModified();
}

// The edge moves; the outer edge of its bleed stays until the bleed is used up.
void SourcePage::SetTrimSide(int side, double offset)
{
    DRect& trim = m_trimBox;
    const DRect& source = m_sourceTrimBox;
    // Turns the side as seen into the stored side. With one quarter turn, the seen top (0) gives
    // -1, which becomes 3, the stored left.
    switch (NormalisedQuarterTurns(side - m_rotation)) {
    case 0: {
        // Y grows upwards and GetY is the top edge. With source and trim top at 800, height 800,
        // top bleed 10 and offset 4, the edge is 804, the bleed drops to 6 and the height becomes
        // 804, so the bottom stays at 0 and the outer bleed edge at 810. Bleed and height need the
        // old Y, so SetY comes last.
        const double edge = source.GetY() + offset;
        m_bleed.AddToSide(0, trim.GetY() - edge);
        trim.SetHeight(trim.GetHeight() + edge - trim.GetY());
        trim.SetY(edge);
        break;
    }
    case 1: {
        // The edge is measured from the source box and not from the current trim, so repeating a
        // call with the same offset changes nothing more. The bleed has to be adjusted before
        // SetWidth replaces the old right edge.
        const double edge = source.GetX() + source.GetWidth() + offset;
        m_bleed.AddToSide(1, trim.GetX() + trim.GetWidth() - edge);
        trim.SetWidth(edge - trim.GetX());
        break;
    }
    case 2: {
        // The bottom edge is Y minus height, so moving outwards means a smaller value: a source
        // bottom of 0 and an offset of 4 give -4, and the bleed changes by -4 - 0 = -4.
        const double edge = source.GetY() - source.GetHeight() - offset;
        m_bleed.AddToSide(2, edge - (trim.GetY() - trim.GetHeight()));
        trim.SetHeight(trim.GetY() - edge);
        break;
    }
    default: {
        // Outwards is towards smaller X here, so the offset is subtracted, and the bleed shrinks
        // by the distance the edge moves left.
        const double edge = source.GetX() - offset;
        m_bleed.AddToSide(3, edge - trim.GetX());
        trim.MoveLeft(edge);
        break;
    }
    }
    UpdateModified();
}

// The counterpart of SetTrimSide: each difference is positive when the trim lies outside the
// source edge. A trim top of 804 over a source top of 800 gives 4. The differences are taken
// unturned and rotated only at the end.
Margins SourcePage::GetTrimOffsets() const
{
    const DRect& trim = m_trimBox;
    const DRect& source = m_sourceTrimBox;
    const double left = source.GetX() - trim.GetX();
    const double right = (trim.GetX() + trim.GetWidth()) - (source.GetX() + source.GetWidth());
    const double top = trim.GetY() - source.GetY();
    const double bottom = (source.GetY() - source.GetHeight()) - (trim.GetY() - trim.GetHeight());
    return Margins(left, right, top, bottom).Rotated(m_rotation, false);
}

Margins SourcePage::GetBleed() const
{
    return m_bleed.Rotated(m_rotation, false);
}

void SourcePage::SetBleed(const Margins& seen)
{
    // Must undo exactly the turn GetBleed makes, with the same arguments; otherwise reading the
    // bleed and setting it again would move values to other sides.
    m_bleed = seen.Unrotated(m_rotation, false);
    UpdateModified();
}

void SourcePage::SetBleedSide(int side, double value)
{
    // Changes one side within the bleed as seen, then stores all four through SetBleed, so the
    // side needs no conversion here.
    Margins seen = GetBleed();
    seen.SetSide(side, value);
    SetBleed(seen);
}

// The box is unturned, like GetTrimBox: both the trim box and the bleed are used as stored,
// without the rotation.
DRect SourcePage::GetBleedBox() const
{
    DRect box = m_trimBox;
    box.InflateBottomUp(m_bleed);
    return box;
}

void SourcePage::SetPdfTrimBox(const FixedRect& box)
{
    m_pdfTrimBox = box;
    UpdateModified();
}

void SourcePage::SetPdfBleed(const FixedRect& widths)
{
    m_pdfBleed = widths;
    UpdateModified();
}

// All four lengths have to change unit together, since UpdateModified compares current with source
// values and mixed units would look like an edit. The PDF boxes are fixed-point and stay out of
// it.
void SourcePage::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    m_bleed.ConvertUnits(fromUnit, toUnit);
    m_trimBox.ConvertUnits(fromUnit, toUnit);
    m_sourceTrimBox.ConvertUnits(fromUnit, toUnit);
    m_sourceBleed.ConvertUnits(fromUnit, toUnit);
}

DSize SourcePage::GetScaledSize(double impoFactor) const
{
    const DSize size = GetRotatedSize();
    if (m_scaleMode == kScaleOwnFactor)
        return size.Scaled(m_scaleFactor);
    if (m_scaleMode == kScaleFit)
        return size;
    return size.Scaled(impoFactor);
}

double SourcePage::ComputeScale(int impoMode, double impoFactor, const DSize& targetSize) const
{
    // The factor depends on the target if the page fits or fills by itself, if it follows an
    // imposition that does, or if it is blank. In other cases the stored or the imposition's
    // factor is returned before the page size is looked at.
    const bool computed =
        IsScalingMode(m_scaleMode) || (m_scaleMode == kScaleAsImposition && IsScalingMode(impoMode)) || m_blank;
    if (!computed)
        return m_scaleMode == kScaleOwnFactor ? m_scaleFactor : impoFactor;

    const DSize size = GetRotatedSize();
    // Guards the divisions below. GetPlacedMargins tests for exactly this -1.0, so the two have to
    // change together.
    if (size.GetWidth() == 0.0 || size.GetHeight() == 0.0)
        return -1.0;
    const int mode = m_scaleMode == kScaleAsImposition ? impoMode : m_scaleMode;
    // A page of 100 x 200 in a target of 150 x 400 gives 1.5 and 2.0. Fit takes 1.5 and places 150
    // x 300 inside the target; fill takes 2.0 and places 200 x 400, wider than the target.
    const double byWidth = targetSize.GetWidth() / size.GetWidth();
    const double byHeight = targetSize.GetHeight() / size.GetHeight();
    // Fit takes the smaller ratio; fill, and a blank page in any other mode, the larger.
    return mode == kScaleFit ? std::min(byWidth, byHeight) : std::max(byWidth, byHeight);
}

// Goes through GetPlacedMargins and drops bleed and factor, so the size always agrees with the one
// returned there.
DSize SourcePage::GetPlacedSize(int impoMode, double impoFactor, const DSize& targetSize) const
{
    Margins bleed;
    double factor = 1.0;
    return GetPlacedMargins(impoMode, impoFactor, targetSize, bleed, factor);
}

DSize SourcePage::GetPlacedMargins(int impoMode, double impoFactor, const DSize& targetSize, Margins& bleed,
                                   double& factor) const
{
    factor = ComputeScale(impoMode, impoFactor, targetSize);
    // A page without extent takes the whole target as its size, and its bleed stays unscaled with
    // a factor of 1.0, so callers never see the -1.
    if (factor == -1.0) {
        factor = 1.0;
        bleed = m_bleed.Rotated(m_rotation, false);
        return targetSize;
    }
    bleed = m_bleed.Scaled(factor).Rotated(m_rotation, false);
    return GetRotatedSize().Scaled(factor);
}

bool SourcePage::IsIncluded(int key) const
{
    return std::find(m_usageKeys.begin(), m_usageKeys.end(), key) != m_usageKeys.end();
}

// A key the page already holds needs no new place, so it is accepted even when the list is full.
// Include does not check the limit itself, and Load rejects a page with more than
// kMaxStoredUsageKeys, so ask here before adding.
bool SourcePage::CanTakeKey(int key) const
{
    return IsIncluded(key) || m_usageKeys.size() < static_cast<std::size_t>(kMaxStoredUsageKeys);
}

void SourcePage::Include(int key)
{
    if (!IsIncluded(key))
        m_usageKeys.push_back(key);
}

void SourcePage::SetIncluded(bool include, int key)
{
    if (include) {
        Include(key);
        return;
    }
    // Removes every occurrence, which matters because SetUsageKeys stores a list as given, without
    // looking for duplicates.
    m_usageKeys.erase(std::remove(m_usageKeys.begin(), m_usageKeys.end(), key), m_usageKeys.end());
}

bool SourcePage::IsIncludedElsewhere(int key) const
{
    return std::any_of(m_usageKeys.begin(), m_usageKeys.end(),
                       [key](int held) { return held != key && held != kCommonUsageKey; });
}

// When another use is found, the key is taken away and not merely withheld, so a page that held it
// before loses it. The common key skips the search and is always included.
void SourcePage::AssignRemaining(int key, const std::vector<ImpoUsagePair>& usagePairs, int groupId)
{
    if (key != kCommonUsageKey) {
        for (const ImpoUsagePair& pair : usagePairs) {
            if (pair.groupId == groupId && IsIncluded(pair.usageKey)) {
                SetIncluded(false, key);
                return;
            }
        }
    }
    Include(key);
}

void SourcePage::AssignRemaining(const std::vector<ImpoInOrder>& impositions, bool common, int groupId)
{
    bool taken = false;
    for (const ImpoInOrder& impo : impositions) {
        // Assigning comes before the test below, so a page just given to one imposition already
        // counts as taken for the next. If two impositions to assign both draw from group 5 and
        // the page is free, the first gets it and the second has its key removed.
        if (impo.assign) {
            if (common)
                Include(kCommonUsageKey);
            else
                SetIncluded(!taken, impo.key);
        }
        // Impositions that are not to be assigned count here too. Holding the page is not enough:
        // the imposition must also draw from this group. Once set, taken stays set for the rest of
        // the walk.
        if (!taken && IsIncluded(impo.key))
            taken = std::find(impo.groupIds.begin(), impo.groupIds.end(), groupId) != impo.groupIds.end();
    }
}

// Compares and does not just set the flag, so moving an edge back to its source position makes the
// page unmodified again.
void SourcePage::UpdateModified()
{
    m_modified = !(m_trimBox.IsEqual(m_sourceTrimBox) && m_bleed.IsEqual(m_sourceBleed));
}

void SourcePage::Save(JobFile& writer) const
{
    writer.WriteString(m_path, kPageKeyPath).WriteInt(m_pageNumber, kPageKeyPageNumber).WriteInt(m_blank, kPageKeyBlank);
    writer.WriteInt(m_scaleMode, kPageKeyScaleMode).WriteDouble(m_scaleFactor, kPageKeyScaleFactor);
    writer.WriteInt(m_reservedA, kPageKeyReservedA).WriteInt(m_repeat, kPageKeyRepeat);
    writer.WriteDouble(m_bleed.GetLeft(), kPageKeyBleedLeft).WriteDouble(m_bleed.GetRight(), kPageKeyBleedRight);
    writer.WriteDouble(m_bleed.GetTop(), kPageKeyBleedTop).WriteDouble(m_bleed.GetBottom(), kPageKeyBleedBottom);
    WriteKeyedFixedRect(writer, m_pdfTrimBox, kPdfTrimKeys);
    WriteKeyedFixedRect(writer, m_pdfBleed, kPdfBleedKeys);
    WriteKeyedFixedRect(writer, m_pdfMediaBox, kMediaKeys);
    writer.WriteDouble(m_trimBox.GetX(), kPageKeyTrimX).WriteDouble(m_trimBox.GetY(), kPageKeyTrimY);
    writer.WriteDouble(m_trimBox.GetX() + m_trimBox.GetWidth(), kPageKeyTrimRight);
    // Bottom is written as Y plus height, unlike the Y minus height of the trim side calculations.
    // Load builds its preset from the same sum before SetBottom, so the two must stay in step.
    writer.WriteDouble(m_trimBox.GetY() + m_trimBox.GetHeight(), kPageKeyTrimBottom);
    writer.WriteInt(m_reservedB, kPageKeyReservedB).WriteInt(m_reservedC, kPageKeyReservedC);
    writer.WriteInt(m_reservedD, kPageKeyReservedD).WriteInt(m_rotation, kPageKeyRotation);
    m_colourants.Save(writer);
    // The count goes before the keys because Load needs it to check the limit and to know how many
    // to read.
    writer.WriteInt(static_cast<std::int32_t>(m_usageKeys.size()), kPageKeyUsageKeyCount);
    for (int key : m_usageKeys)
        writer.WriteInt(key, kPageKeyUsageKey);
}

// Builds the translation anew on each call; when loading many pages, build it once and use the
// other overload.
bool SourcePage::Load(JobFile& reader, const std::vector<int>& storedKeys, const std::vector<int>& newKeys,
                      LengthUnit fileUnit)
{
    return Load(reader, UsageKeyTranslation(storedKeys, newKeys), fileUnit);
}

// Members are overwritten as they are read, so after a false result the page is partly loaded and
// must not be used.
bool SourcePage::Load(JobFile& reader, const UsageKeyTranslation& keys, LengthUnit fileUnit)
{
    reader.ReadString(m_path, kPageKeyPath, true).ReadInt(m_pageNumber, kPageKeyPageNumber, true);
    reader.ReadBool(m_blank, kPageKeyBlank, true).ReadInt(m_scaleMode, kPageKeyScaleMode, true);
    reader.ReadDouble(m_scaleFactor, kPageKeyScaleFactor, true).ReadInt(m_reservedA, kPageKeyReservedA, true);
    reader.ReadInt(m_repeat, kPageKeyRepeat, true);

    double left = m_bleed.GetLeft();
    double right = m_bleed.GetRight();
    double top = m_bleed.GetTop();
    double bottom = m_bleed.GetBottom();
    reader.ReadDouble(left, kPageKeyBleedLeft, true).ReadDouble(right, kPageKeyBleedRight, true);
    reader.ReadDouble(top, kPageKeyBleedTop, true).ReadDouble(bottom, kPageKeyBleedBottom, true);
    m_bleed = Margins(left, right, top, bottom);

    // The source boxes are never stored: they always follow from the PDF's own boxes.
    ReadKeyedFixedRect(reader, m_pdfTrimBox, kPdfTrimKeys);
    // Needs the PDF trim box just read, and the file's unit, because the fixed box is converted
    // into that unit.
    m_sourceTrimBox.SetFromFixedRect(m_pdfTrimBox, fileUnit);
    ReadKeyedFixedRect(reader, m_pdfBleed, kPdfBleedKeys);
    m_sourceBleed.SetFromFixedRect(m_pdfBleed, fileUnit);
    ReadKeyedFixedRect(reader, m_pdfMediaBox, kMediaKeys);

    double x = m_trimBox.GetX();
    double y = m_trimBox.GetY();
    reader.ReadDouble(x, kPageKeyTrimX, true).ReadDouble(y, kPageKeyTrimY, true);
    // The presets are built from the X and Y just read, so a missing right or bottom edge keeps
    // the extent: with a width of 200 and a stored X of 10, the preset is 210. Taking them before
    // the read would stretch or shrink the box.
    double rightEdge = x + m_trimBox.GetWidth();
    double bottomEdge = y + m_trimBox.GetHeight();
    m_trimBox.SetX(x);
    m_trimBox.SetY(y);
    reader.ReadDouble(rightEdge, kPageKeyTrimRight, true).ReadDouble(bottomEdge, kPageKeyTrimBottom, true);
    m_trimBox.SetRight(rightEdge);
    m_trimBox.SetBottom(bottomEdge);

    reader.ReadBool(m_reservedB, kPageKeyReservedB, true).ReadInt(m_reservedC, kPageKeyReservedC, true);
    reader.ReadInt(m_reservedD, kPageKeyReservedD, true);
    int rotation = m_rotation;
    reader.ReadInt(rotation, kPageKeyRotation, true);
    // A value out of range becomes 0 and is not wrapped: 5 gives 0, not 1.
    m_rotation = rotation >= 0 && rotation <= 3 ? rotation : 0;
    m_colourants.Load(reader);

    // Load may run on a page that already has keys, and ReadUsageKeys only adds.
    m_usageKeys.clear();
    // The flag is not stored, so it is worked out here, once the current and source values of trim
    // and bleed are all in place.
    UpdateModified();
    std::int32_t count = 0;
    reader.ReadInt(count, kPageKeyUsageKeyCount, true);
    // Rejecting the count before any key is read keeps a damaged number from driving the loop in
    // ReadUsageKeys.
    if (count < 0 || count > kMaxStoredUsageKeys)
        return false;
    // More uses of the page than any imposition could place are damage, not a setting.
    if (m_repeat > kMaxRepeatCount)
        return false;
    ReadUsageKeys(reader, count, keys);
    return true;
}

void SourcePage::ReadUsageKeys(JobFile& reader, int count, const UsageKeyTranslation& keys)
{
    // A file without imposition keys gives every page the one imposition there now is.
    if (!keys.HasStoredKeys() && !keys.GetNewKeys().empty()) {
        // The count serves only as a yes or no here: a page that had any use gets the first new
        // key, and a page with none stays unused.
        if (count > 0)
            Include(keys.GetNewKeys().front());
        return;
    }
    for (int i = 0; i < count; ++i) {
        std::int32_t stored = 0;
        // A missing key is skipped and the loop goes on, which ends because Load has limited the
        // count.
        if (!reader.ReadIntChecked(stored, kPageKeyUsageKey, true))
            continue;
        // The common key keeps its value from job to job, so it bypasses the translation.
        if (stored == kCommonUsageKey) {
            Include(stored);
            continue;
        }
        int key = 0;
        // A stored key without a counterpart among the present ones is dropped. Two stored keys
        // that lead to the same new key leave one entry, since Include ignores repeats.
        if (keys.Translate(stored, key))
            Include(key);
    }
}
