/*
 * Keeps the file page, bleed and boxes of one strip mark and stores them as one group of a job
 * file. Set fills the fields in one call, ConvertUnits changes the lengths kept in the marks'
 * unit, and Save and Load carry the fields through the same key numbers. Load works on top of the
 * current values, so what the file lacks stays as it was before the call.
 */
#include "model/markstrip.h"

#include "foundation/jobfile.h"
#include "model/pathkey.h"

namespace {

constexpr std::int32_t kKeyMode = 215;
constexpr std::int32_t kKeyBleedLeft = 216;
constexpr std::int32_t kKeyBleedRight = 217;
constexpr std::int32_t kKeyBleedTop = 218;
constexpr std::int32_t kKeyBleedBottom = 219;
constexpr std::int32_t kKeyTrimLeft = 220;
constexpr std::int32_t kKeyTrimRight = 221;
constexpr std::int32_t kKeyTrimTop = 222;
constexpr std::int32_t kKeyTrimBottom = 223;
// A box takes four keys in a row from the one named here: 224 covers 224 to 227, so the media box
// can start no lower than 228 and the page number no lower than 232.
constexpr std::int32_t kKeyPdfTrimBox = 224;  // left, right, top, bottom
constexpr std::int32_t kKeyPdfMediaBox = 228; // left, right, top, bottom
constexpr std::int32_t kKeyPageNumber = 232;
constexpr std::int32_t kKeyPath = 233;

void WriteFixedRect(JobFile& writer, const FixedRect& box, std::int32_t firstKey)
{
    writer.WriteInt(box.left, firstKey).WriteInt(box.right, firstKey + 1);
    writer.WriteInt(box.top, firstKey + 2).WriteInt(box.bottom, firstKey + 3);
}

// The sides must be read in the order WriteFixedRect gives them: for the media box, top is 228 + 2
// = 230.
void ReadFixedRect(JobFile& reader, FixedRect& box, std::int32_t firstKey)
{
    reader.ReadInt(box.left, firstKey, true).ReadInt(box.right, firstKey + 1, true);
    reader.ReadInt(box.top, firstKey + 2, true).ReadInt(box.bottom, firstKey + 3, true);
}

// The margins' setters ignore negative values, so a damaged side keeps its width.
void ReadBleed(JobFile& reader, Margins& bleed)
{
    // Starting from the current sides means that a key missing from the file sets its side to the
    // value it already has.
    double left = bleed.GetLeft();
    double right = bleed.GetRight();
    double top = bleed.GetTop();
    double bottom = bleed.GetBottom();
    reader.ReadDouble(left, kKeyBleedLeft, true).ReadDouble(right, kKeyBleedRight, true);
    reader.ReadDouble(top, kKeyBleedTop, true).ReadDouble(bottom, kKeyBleedBottom, true);
    bleed.SetLeft(left);
    bleed.SetRight(right);
    bleed.SetTop(top);
    bleed.SetBottom(bottom);
}

} // namespace

bool MarkStrip::operator==(const MarkStrip& other) const
{
    return m_bleed.IsEqual(other.m_bleed) && m_pdfTrimBox == other.m_pdfTrimBox
        && m_pdfMediaBox == other.m_pdfMediaBox && m_trimBox.IsEqual(other.m_trimBox)
        && IsSamePath(m_path, other.m_path) && m_pageNumber == other.m_pageNumber && m_mode == other.m_mode;
}

void MarkStrip::Set(const wxString& path, const Margins& bleed, const DRect& trimBox, const FixedRect& pdfTrimBox,
                    const FixedRect& pdfMediaBox, int pageNumber, int mode)
{
    m_path = path;
    m_bleed = bleed;
    m_trimBox = trimBox;
    m_pdfTrimBox = pdfTrimBox;
    m_pdfMediaBox = pdfMediaBox;
    m_pageNumber = pageNumber;
    m_mode = mode;
}

// The numbers change in place and Save records no unit, so from must be the unit they are in at
// the time of the call.
void MarkStrip::ConvertUnits(LengthUnit from, LengthUnit to)
{
    m_bleed.ConvertUnits(from, to);
    m_trimBox.ConvertUnits(from, to);
}

void MarkStrip::Save(JobFile& writer) const
{
    // A later Load then finds no group and changes nothing, so a strip that already names a file
    // keeps it.
    if (!HasFile())
        return;
    writer.WriteString("strip", kGroupKey).WriteInt(m_mode, kKeyMode);
    writer.WriteDouble(m_bleed.GetLeft(), kKeyBleedLeft).WriteDouble(m_bleed.GetRight(), kKeyBleedRight);
    writer.WriteDouble(m_bleed.GetTop(), kKeyBleedTop).WriteDouble(m_bleed.GetBottom(), kKeyBleedBottom);
    WriteFixedRect(writer, m_pdfTrimBox, kKeyPdfTrimBox);
    WriteFixedRect(writer, m_pdfMediaBox, kKeyPdfMediaBox);
    writer.WriteDouble(m_trimBox.GetX(), kKeyTrimLeft).WriteDouble(m_trimBox.GetRight(), kKeyTrimRight);
    writer.WriteDouble(m_trimBox.GetY(), kKeyTrimTop).WriteDouble(m_trimBox.GetBottom(), kKeyTrimBottom);
    writer.WriteInt(m_pageNumber, kKeyPageNumber).WriteString(m_path, kKeyPath);
    writer.EndGroup();
}

void MarkStrip::Load(JobFile& reader)
{
    if (!reader.FindKey(kGroupKey, true, true))
        return;
    reader.ReadInt(m_mode, kKeyMode, true);
    ReadBleed(reader, m_bleed);
    ReadFixedRect(reader, m_pdfTrimBox, kKeyPdfTrimBox);
    ReadFixedRect(reader, m_pdfMediaBox, kKeyPdfMediaBox);
    double x = m_trimBox.GetX();
    double right = m_trimBox.GetRight();
    double y = m_trimBox.GetY();
    double bottom = m_trimBox.GetBottom();
    reader.ReadDouble(x, kKeyTrimLeft, true).ReadDouble(right, kKeyTrimRight, true);
    reader.ReadDouble(y, kKeyTrimTop, true).ReadDouble(bottom, kKeyTrimBottom, true);
    // The file holds edges while SetRaw takes a size: x 10 and right 220 give a width of 210. If
    // one of the two is absent, the width runs between the edge just read and the old one.
    m_trimBox.SetRaw(x, y, right - x, bottom - y);
    reader.ReadInt(m_pageNumber, kKeyPageNumber, true).ReadString(m_path, kKeyPath, true);
    reader.LeaveGroup();
}
