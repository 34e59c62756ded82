/*
 * Turns an axis value into text through a picture format. The '0' and '#' after the point set the
 * most decimals, the leading '0's after it set the fewest, the '0's before it set the fewest
 * integer digits, and any ',' turns on groups of three. The value is printed with the most
 * decimals, trimmed back to the fewest, and signed only when a printed digit is non-zero: -0.001
 * in "0.00" gives "0.00".
 */
#include "chart/chart_types.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pinzo {

QString formatChartValue(double value, const QString& format) {
    if (format.isEmpty()) return QString::number(value, 'g', QLocale::FloatingPointShortest);

    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? format : format.left(point);
    const QString fraction = point < 0 ? QString() : format.mid(point + 1);
    const int maxDecimals = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    int minDecimals = 0;
    while (minDecimals < fraction.size() && fraction.at(minDecimals) == QLatin1Char('0')) ++minDecimals;
    const int minDigits = static_cast<int>(whole.count(QLatin1Char('0')));
    const bool grouped = whole.contains(QLatin1Char(','));

    QString digits = QString::number(std::abs(value), 'f', maxDecimals);
    QString intPart = digits;
    QString fracPart;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    while (fracPart.size() > minDecimals && fracPart.endsWith(QLatin1Char('0'))) fracPart.chop(1);
    // "#" shows no zero of its own: 0.5 in "#.0" is ".5".
    if (intPart == QLatin1String("0") && minDigits == 0) intPart.clear();
    while (intPart.size() < minDigits) intPart.prepend(QLatin1Char('0'));
    if (grouped) {
        // Commas are inserted from the right: "1234567" takes one at 4, then at 1, giving
        // "1,234,567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    }

    QString text = intPart;
    if (!fracPart.isEmpty()) text += QLatin1Char('.') + fracPart;
    const bool zero =
        !std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
    if (value < 0 && !zero) text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace pinzo
