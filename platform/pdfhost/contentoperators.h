#pragma once

#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

// The operators of one page-content element, with the resources they name still to be given
// names: the page's resource dictionary does that when the content is written back.
class ContentOperators {
public:
    struct Piece {
        std::string text;
        std::string resourceKind; // empty for plain operators
        QPDFObjectHandle resource;
    };

    ContentOperators& Add(const std::string& text);
    // "/Name" of the object in the page's resources of that kind ("XObject", "Font", ...).
    ContentOperators& AddResource(const std::string& kind, QPDFObjectHandle object);
    ContentOperators& Append(const ContentOperators& other);
    const std::vector<Piece>& Pieces() const { return m_pieces; }
    // The same operators naming the same objects: written a second time, they change nothing.
    bool SameAs(const ContentOperators& other) const;

private:
    std::vector<Piece> m_pieces;
};

// A number as content operators write it: at most five decimals, no trailing zeros.
std::string ContentNumber(double value);
// The values, each followed by a space.
std::string ContentNumbers(const double* values, int count);
void AppendContentNumber(std::string& out, double value);
void AppendContentNumbers(std::string& out, const double* values, int count);
