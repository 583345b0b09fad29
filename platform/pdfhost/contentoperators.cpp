/*
 * Collects page-content operators as a list of pieces, each either plain text or a resource
 * object, and writes the numbers such text needs. Adjacent text is joined as it is added, so lists
 * built in different steps can still compare equal piece by piece.
 */
#include "platform/pdfhost/contentoperators.h"

#include "platform/pdfhost/decimaltext.h"

ContentOperators& ContentOperators::Add(const std::string& text)
{
    // Text joins only a piece that is text itself; after a resource it starts a new piece, which
    // keeps text and names in their order.
    if (!m_pieces.empty() && m_pieces.back().resourceKind.empty())
        m_pieces.back().text += text;
    else
        m_pieces.push_back({text, std::string(), QPDFObjectHandle()});
    return *this;
}

ContentOperators& ContentOperators::AddResource(const std::string& kind, QPDFObjectHandle object)
{
    m_pieces.push_back({std::string(), kind, object});
    return *this;
}

ContentOperators& ContentOperators::Append(const ContentOperators& other)
{
    // Going through Add joins the first text of other to a last text piece here, as if it had been
    // added directly.
    for (const Piece& piece : other.m_pieces) {
        if (piece.resourceKind.empty())
            Add(piece.text);
        else
            AddResource(piece.resourceKind, piece.resource);
    }
    return *this;
}

bool ContentOperators::SameAs(const ContentOperators& other) const
{
    if (m_pieces.size() != other.m_pieces.size())
        return false;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& mine = m_pieces[i];
        const Piece& theirs = other.m_pieces[i];
        if (mine.text != theirs.text || mine.resourceKind != theirs.resourceKind)
            return false;
        // A direct object has no identity to compare: its name may differ on the page.
        if (!mine.resourceKind.empty() && !(mine.resource.isIndirect() && mine.resource.isSameObjectAs(theirs.resource)))
            return false;
    }
    return true;
}

void AppendContentNumber(std::string& out, double value)
{
    // Only what this call appends is looked at, as out may already hold other text: -0.000001
    // comes back as "-0" and loses its sign.
    const std::size_t start = out.size();
    AppendDecimal(out, value, 5);
    // A negative value that rounds to nothing is written as nothing.
    if (out.size() - start == 2 && out.compare(start, 2, "-0") == 0)
        out.erase(start, 1);
}

void AppendContentNumbers(std::string& out, const double* values, int count)
{
    for (int i = 0; i < count; ++i) {
        AppendContentNumber(out, values[i]);
        out += ' ';
    }
}

std::string ContentNumber(double value)
{
    std::string text;
    AppendContentNumber(text, value);
    return text;
}

std::string ContentNumbers(const double* values, int count)
{
    std::string out;
    AppendContentNumbers(out, values, count);
    return out;
}
