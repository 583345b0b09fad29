#pragma once

#include <string_view>

#include <wx/string.h>

#include "foundation/lengthunit.h"

// Value of an evaluated expression; on failure the value is what the evaluation got to.
struct ExpressionResult {
    double value = 0.0;
    bool ok = true;
};

// Evaluates typed text ('10cm+5mm', '(210-2*5)/3') in the given unit. Commas become
// points and blanks go, whatever the outcome; on success the text becomes the value
// in "%f" form. The value is written unless the text is empty.
bool EvaluateLengthText(wxString& text, double& value, LengthUnit unit);

// '+' '-' '*' '/', parentheses and unary signs over operands read by ParseNumberWithUnit.
ExpressionResult EvaluateExpression(std::string_view text, LengthUnit unit);

// Reads one operand: a run of digits and points, optionally followed by a unit suffix.
// An empty operand is 0. The value holds the partial reading on failure.
bool ParseNumberWithUnit(std::string_view text, LengthUnit unit, double& value);

// Rounded half upwards to the given decimals, '.' as separator, no trailing zeros.
wxString FormatDecimal(double value, int decimals);

// Locale-independent form for settings files: "%#f" without trailing zeros, '.' separator.
wxString FormatDoubleForFile(double value);

// Reads a plain number with '.' or ',' as separator; the output is untouched on failure.
bool ParseDoubleText(const wxString& text, double& value);

// Reads a base-10 integer that fits an int; the output is untouched on failure.
bool ParseIntText(const wxString& text, int& value);

// Reads the integer before the first comma of a comma-separated list and moves past that
// comma (to the end when there is none), whether or not the integer reads.
bool TakeIntField(wxString& rest, int& value);

