#pragma once
// Values are held as text; these two helpers are the only places where text
// becomes a number for a computation and a computed number becomes text.
#include <QString>

namespace Values {

// Reads text as a decimal number with a period as decimal separator
// (surrounding blanks allowed, nothing else). *ok tells whether it did.
double toNumber(const QString &text, bool *ok = nullptr);

// A computed number as the shortest plain decimal text that reads back as the
// same value, with at most 15 significant digits and no exponent:
// 7.5, 12, 0.001, -3.25.
QString plainDecimal(double value);

} // namespace Values
