#include "platform/pdfhost/contentoperators.h"

#include <qpdf/QUtil.hh>

ContentOperators& ContentOperators::Add(const std::string& text)
{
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
    for (const Piece& piece : other.m_pieces) {
        if (piece.resourceKind.empty())
            Add(piece.text);
        else
            AddResource(piece.resourceKind, piece.resource);
    }
    return *this;
}

std::string ContentNumber(double value)
{
    std::string text = QUtil::double_to_string(value, 5);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string ContentNumbers(const double* values, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += ContentNumber(values[i]) + " ";
    return out;
}
