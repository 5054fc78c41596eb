#pragma once
// Number and text rules used everywhere the application reads or writes numbers.

#include <QString>
#include <QStringView>
#include <cstdint>

// Text to number: a locale-free scan of the longest leading number (optional
// sign, digits, optional '.' and fraction, optional exponent with digits).
// Anything after it is ignored; text that does not start with a number gives 0.
// Never fails. Magnitudes beyond double range give +-infinity.
double textToDouble(QStringView text);
double textToDouble(const QByteArray &text);

// A Double truncated toward zero, saturating at the int64 limits; NaN gives 0.
int64_t doubleToInteger(double v);

// textToDouble then doubleToInteger.
int64_t textToInteger(QStringView text);

// The general form: an Integer in plain decimal; a Double in its shortest
// round-trip form in the C locale (40 -> "40", 0.1 -> "0.1", 1e21 -> "1e+21").
QString integerToText(int64_t v);
QString doubleToText(double v);

// Formats with a pattern such as "00", "#", "#.0", "-#.0#", "###.00": '0' always
// prints a digit, '#' only a significant one, '.' the decimal point, a leading
// '-' a sign shown only for negative values; rounding half away from zero; a
// value that rounds to zero carries no sign.
QString formatNumber(double v, QStringView pattern);
