/*
 * Turns text into numbers and numbers into text using the C locale. toNumber accepts only a
 * trimmed, finite decimal and gives 0 with *ok false for anything else. plainDecimal finds the
 * fewest significant digits that still read back as the 15-digit rounding of the value, then
 * rewrites any exponent form as fixed-point text.
 */
#include "Values.h"

#include <QLocale>

#include <cmath>

namespace Values {

double toNumber(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    bool good = false;
    double v = 0;
    if (!t.isEmpty()) {
        // The C locale fixes the period as decimal separator whatever the user's locale is. A
        // result that is not finite, such as one from overflow, counts as a failure.
        v = QLocale::c().toDouble(t, &good);
        if (good && !std::isfinite(v))
            good = false;
    }
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Shortest of 1..15 significant digits that reads back as the 15-digit
    // rounding of the value.
    const QString target = QString::number(value, 'g', 15);
    const double want = target.toDouble();
    QString best = target;
    for (int digits = 1; digits <= 15; ++digits) {
        const QString s = QString::number(value, 'g', digits);
        if (s.toDouble() == want) {
            best = s;
            break;
        }
    }
    // Write it without an exponent.
    const double shortest = best.toDouble();
    if (!best.contains(u'e'))
        return best == u"-0" ? QStringLiteral("0") : best;
    int decimals = 0;
    const int exp = best.mid(best.indexOf(u'e') + 1).toInt();
    const QString mant = best.left(best.indexOf(u'e'));
    const int fracDigits = mant.contains(u'.') ? int(mant.size() - mant.indexOf(u'.') - 1) : 0;
    // The exponent moves the fraction digits. "1.5e-07" has exp -7 and one fraction digit, so
    // decimals is 1 - (-7) = 8, giving "0.00000015". "1e+20" gets 0 decimals and is written in
    // full.
    decimals = std::max(0, fracDigits - exp);
    QString plain = QString::number(shortest, 'f', decimals);
    return plain == u"-0" ? QStringLiteral("0") : plain;
}

} // namespace Values
