#include "foundation/numbertext.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The number part of an operand was read into a 100-character buffer; longer runs are rejected.
constexpr std::size_t kMaxNumberLength = 99;
// Parentheses and unary signs nest at most this deep, so hostile text cannot exhaust the stack.
constexpr int kMaxNesting = 64;

bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

bool EndsOperand(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

// ASCII only: a locale's case rules must not decide whether "INCH" is a unit.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Suffix blanks consume no text, so " mm" matches the typed "mm" once blanks are gone.
// Text after the suffix is not looked at.
bool MatchesSuffix(std::string_view rest, const char* suffix)
{
    std::size_t at = 0;
    for (const char* s = suffix; *s != '\0'; ++s) {
        if (*s == ' ')
            continue;
        if (at >= rest.size() || LowerAscii(rest[at]) != *s)
            return false;
        ++at;
    }
    return true;
}

// Integer digits, any run of points, fraction digits. A point after fraction digits
// ('1.2.3') fails, leaving the value read so far.
bool ReadNumberPart(std::string_view number, double& value)
{
    value = 0.0;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != '.'; ++i)
        value = value * 10 + (number[i] - '0');
    while (i < number.size() && number[i] == '.')
        ++i;
    for (int k = 1; i < number.size(); ++i, ++k) {
        if (number[i] == '.')
            return false;
        value += (number[i] - '0') * std::pow(10.0, -k);
    }
    return true;
}

class ExpressionParser {
public:
    ExpressionParser(std::string_view text, LengthUnit unit) : m_text(text), m_unit(unit) {}

    ExpressionResult Run()
    {
        double value = ParseSum();
        if (!AtEnd())
            Fail(); // a stray ')' or text right after a closing parenthesis
        if (!std::isfinite(value))
            Fail();
        if (value == 0.0)
            value = 0.0; // never show "-0"
        return {value, m_ok};
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool At(char c) const { return !AtEnd() && m_text[m_pos] == c; }

    bool Accept(char c)
    {
        if (!At(c))
            return false;
        ++m_pos;
        return true;
    }

    void Fail() { m_ok = false; }

    bool Enter()
    {
        if (m_depth >= kMaxNesting) {
            Fail();
            m_stopped = true;
            return false;
        }
        ++m_depth;
        return true;
    }

    void Leave() { --m_depth; }

    double ParseSum()
    {
        double value = ParseProduct();
        while (!m_stopped) {
            if (Accept('+'))
                value += ParseProduct();
            else if (Accept('-'))
                value -= ParseProduct();
            else
                break;
        }
        return value;
    }

    double ParseProduct()
    {
        double value = ParseSigned();
        while (!m_stopped) {
            if (Accept('*'))
                value *= ParseSigned();
            else if (Accept('/'))
                value = Divide(value, ParseSigned());
            else
                break;
        }
        return value;
    }

    // The failed expression still reports the left operand as its value.
    double Divide(double left, double right)
    {
        if (right == 0.0) {
            Fail();
            return left;
        }
        return left / right;
    }

    double ParseSigned()
    {
        if (!At('+') && !At('-'))
            return ParsePrimary();
        const bool negative = At('-');
        ++m_pos;
        if (!Enter())
            return 0.0;
        const double operand = ParseSigned();
        Leave();
        // As if the sign had an empty left operand: '-' alone gives 0, not -0.
        return negative ? 0.0 - operand : operand;
    }

    double ParsePrimary()
    {
        if (Accept('('))
            return ParseGroup();
        const std::size_t start = m_pos;
        while (!AtEnd() && !EndsOperand(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start && (At('*') || At('/'))) {
            Fail(); // '*3', '2**3': the missing operand counts as 0
            return 0.0;
        }
        // An empty operand before ')' or at the end reads as 0.
        double value = 0.0;
        if (!ParseNumberWithUnit(m_text.substr(start, m_pos - start), m_unit, value))
            Fail();
        return value;
    }

    double ParseGroup()
    {
        if (!Enter())
            return 0.0;
        const double value = ParseSum();
        Leave();
        if (!Accept(')'))
            Fail();
        return value;
    }

    std::string_view m_text;
    LengthUnit m_unit;
    std::size_t m_pos = 0;
    int m_depth = 0;
    bool m_ok = true;
    bool m_stopped = false;
};

// Only ASCII characters can form numbers, operators and suffixes; anything else stands
// in as '?', as the code-page conversion marks a character it cannot map.
std::string NarrowCopy(const wxString& text)
{
    std::string narrow;
    narrow.reserve(text.length());
    for (const wxUniChar c : text)
        narrow += c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
    return narrow;
}

// snprintf into a string of the size it needs; it runs in the process locale.
template <typename... Args>
std::string PrintfString(const char* format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::string LocaleDecimalSeparator()
{
    const char* point = std::localeconv()->decimal_point;
    return (point != nullptr && *point != '\0') ? point : ".";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty() || from == to)
        return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void TrimTrailing(std::string& text, char c)
{
    while (!text.empty() && text.back() == c)
        text.pop_back();
}

} // namespace

bool EvaluateLengthText(wxString& text, double& value, LengthUnit unit)
{
    text.Replace(",", ".");
    text.Replace(" ", "");
    if (text.empty())
        return false;
    const ExpressionResult result = EvaluateExpression(NarrowCopy(text), unit);
    value = result.value;
    if (!result.ok)
        return false;
    text = wxString(PrintfString("%f", result.value));
    return true;
}

ExpressionResult EvaluateExpression(std::string_view text, LengthUnit unit)
{
    return ExpressionParser(text, unit).Run();
}

bool ParseNumberWithUnit(std::string_view text, LengthUnit unit, double& value)
{
    std::size_t length = 0;
    while (length < text.size() && IsNumberChar(text[length]))
        ++length;
    value = 0.0;
    if (length == 0)
        return text.empty();
    if (length > kMaxNumberLength)
        return false;
    if (!ReadNumberPart(text.substr(0, length), value))
        return false;
    const std::string_view rest = text.substr(length);
    if (rest.empty())
        return true; // a bare number is already in the field's unit
    if (unit == kUnitNone)
        return false;
    for (LengthUnit source = kFirstSuffixUnit; source <= kLastUnit; ++source) {
        if (MatchesSuffix(rest, GetUnitSuffix(source))) {
            ConvertLength(value, source, unit);
            return true;
        }
    }
    return false;
}

wxString FormatDecimal(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // A value this large has no fraction left to round, and scaling it would overflow.
    const double rounded = std::isfinite(scaled) ? std::floor(scaled + 0.5) / scale : value;
    std::string out = PrintfString("%.*f", decimals, rounded);
    std::replace(out.begin(), out.end(), ',', '.');
    if (out.find('.') != std::string::npos) {
        TrimTrailing(out, '0');
        TrimTrailing(out, '.');
    }
    if (out == "-0")
        out = "0";
    return wxString(out);
}

wxString FormatDoubleForFile(double value)
{
    std::string out = PrintfString("%#f", value);
    // The separator stays, so whole numbers end with it ('210.').
    TrimTrailing(out, '0');
    ReplaceAll(out, LocaleDecimalSeparator(), ".");
    return wxString(out);
}

bool ParseDoubleText(const wxString& text, double& value)
{
    const std::string separator = LocaleDecimalSeparator();
    std::string copy;
    for (const wxUniChar c : text) {
        if (!c.IsAscii())
            return false; // no number holds such a character
        const char narrow = static_cast<char>(c.GetValue());
        if (narrow == '.' || narrow == ',')
            copy += separator;
        else
            copy += narrow;
    }
    if (copy.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}


bool ParseIntText(const wxString& text, int& value)
{
    long number = 0;
    // A number beyond int must fail rather than wrap.
    if (!text.ToLong(&number, 10) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool TakeIntField(wxString& rest, int& value)
{
    const wxString field = rest.BeforeFirst(',');
    rest = rest.AfterFirst(',');
    return ParseIntText(field, value);
}
