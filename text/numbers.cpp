#include "text/numbers.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Scans the longest leading number of a character sequence. `at(i)` gives the
// i-th character as a char (0 past the end or for non-ASCII characters). The
// scan is done by hand so that only this exact grammar is accepted; the
// validated digits are then handed to std::from_chars for correct rounding.
template <typename At> double scanNumber(qsizetype length, At at) {
    qsizetype i = 0;
    bool negative = false;
    if (i < length && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    std::string buf;
    if (negative)
        buf.push_back('-');

    // Integer digits; leading zeros are counted so that an out-of-range result
    // can be told apart as overflow or underflow.
    qsizetype intDigits = 0;
    qsizetype significantIntDigits = 0;
    while (i < length && at(i) >= '0' && at(i) <= '9') {
        if (significantIntDigits > 0 || at(i) != '0')
            ++significantIntDigits;
        buf.push_back(at(i));
        ++intDigits;
        ++i;
    }
    qsizetype fracDigits = 0;
    qsizetype fracLeadingZeros = 0;
    bool fracSignificant = false;
    if (i < length && at(i) == '.') {
        qsizetype j = i + 1;
        std::string frac;
        while (j < length && at(j) >= '0' && at(j) <= '9') {
            if (!fracSignificant && at(j) == '0')
                ++fracLeadingZeros;
            else
                fracSignificant = true;
            frac.push_back(at(j));
            ++j;
        }
        fracDigits = j - i - 1;
        // "5." and ".5" are numbers; "." alone is not.
        if (intDigits > 0 || fracDigits > 0) {
            buf.push_back('.');
            buf += frac;
            i = j;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return 0.0;

    // An exponent counts only when at least one digit follows the 'e' and its sign.
    long long exponent = 0;
    if (i < length && (at(i) == 'e' || at(i) == 'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < length && (at(j) == '+' || at(j) == '-')) {
            expNegative = at(j) == '-';
            ++j;
        }
        const qsizetype digitsStart = j;
        std::string expText;
        while (j < length && at(j) >= '0' && at(j) <= '9') {
            // Saturate: any exponent this large is out of range either way.
            if (exponent < 1000000000)
                exponent = exponent * 10 + (at(j) - '0');
            expText.push_back(at(j));
            ++j;
        }
        if (j > digitsStart) {
            buf.push_back('e');
            if (expNegative)
                buf.push_back('-');
            buf += expText;
            if (expNegative)
                exponent = -exponent;
        }
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Decimal position of the first significant digit decides between a
        // value too large (infinity) and one too small (zero).
        const long long magnitude =
            significantIntDigits > 0 ? significantIntDigits - 1 + exponent : exponent - fracLeadingZeros - 1;
        const double big = std::numeric_limits<double>::infinity();
        value = magnitude >= 0 ? big : 0.0;
        if (negative)
            value = -value;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return value;
}

// The shortest decimal digits that read back as `v` (finite, non-negative),
// and the decimal exponent of the first digit: v = 0.d1d2d3... x 10^(point).
struct Decimal {
    std::string digits; // no leading zeros, except "0" for zero
    int point = 0;      // digits[0] stands for 10^(point - 1)
};

Decimal shortestDecimal(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    Decimal d;
    for (size_t k = 0; k < e; ++k)
        if (text[k] != '.')
            d.digits.push_back(text[k]);
    const int exp10 = std::stoi(text.substr(e + 1));
    d.point = exp10 + 1;
    // Trailing zeros carry no information ("1e+21" gives "1").
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits == "0")
        d.point = 1;
    return d;
}

QString nonFiniteText(double v) {
    if (std::isnan(v))
        return QStringLiteral("nan");
    return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
}

} // namespace

double textToDouble(QStringView text) {
    return scanNumber(text.size(), [&](qsizetype i) {
        const char16_t c = text[i].unicode();
        return c < 128 ? static_cast<char>(c) : '\0';
    });
}

double textToDouble(const QByteArray &text) {
    return scanNumber(text.size(), [&](qsizetype i) { return text[i]; });
}

int64_t doubleToInteger(double v) {
    if (std::isnan(v))
        return 0;
    // 2^63 is exactly representable; every double below it and at or above -2^63
    // truncates into range.
    constexpr double limit = 9223372036854775808.0;
    if (v >= limit)
        return std::numeric_limits<int64_t>::max();
    if (v < -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

int64_t textToInteger(QStringView text) {
    return doubleToInteger(textToDouble(text));
}

QString integerToText(int64_t v) {
    return QString::number(static_cast<qlonglong>(v));
}

// Plain decimal for magnitudes from 1e-6 up to below 1e21, exponent form
// (mantissa, 'e', signed exponent without padding) outside that band.
QString doubleToText(double v) {
    if (!std::isfinite(v))
        return nonFiniteText(v);
    if (v == 0)
        return QStringLiteral("0");
    const Decimal d = shortestDecimal(std::fabs(v));
    const int k = static_cast<int>(d.digits.size());
    const int n = d.point;
    std::string out;
    if (v < 0)
        out.push_back('-');
    if (k <= n && n <= 21) {
        out += d.digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += d.digits.substr(0, static_cast<size_t>(n));
        out.push_back('.');
        out += d.digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += d.digits;
    } else {
        out.push_back(d.digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += d.digits.substr(1);
        }
        out.push_back('e');
        out.push_back(n - 1 < 0 ? '-' : '+');
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString formatNumber(double v, QStringView pattern) {
    if (!std::isfinite(v))
        return nonFiniteText(v);

    // Read the pattern: an optional leading '-', digit places before the point,
    // the point, digit places after it. Other characters are not understood and
    // are skipped.
    qsizetype pos = 0;
    if (pos < pattern.size() && pattern[pos] == u'-')
        ++pos;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool afterPoint = false;
    for (; pos < pattern.size(); ++pos) {
        const QChar c = pattern[pos];
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u'0') {
            if (afterPoint) {
                ++minFrac;
                ++maxFrac;
            } else {
                ++minInt;
            }
        } else if (c == u'#') {
            if (afterPoint)
                ++maxFrac;
        }
    }

    // Work on the shortest decimal digits of the magnitude, so that a value typed
    // as 1.005 rounds as 1.005 and not as its binary neighbour 1.00499...
    Decimal d = shortestDecimal(std::fabs(v));
    std::string intPart;
    std::string fracPart;
    if (d.digits != "0") {
        const int k = static_cast<int>(d.digits.size());
        if (d.point > 0) {
            if (d.point >= k) {
                intPart = d.digits + std::string(static_cast<size_t>(d.point - k), '0');
            } else {
                intPart = d.digits.substr(0, static_cast<size_t>(d.point));
                fracPart = d.digits.substr(static_cast<size_t>(d.point));
            }
        } else {
            fracPart = std::string(static_cast<size_t>(-d.point), '0') + d.digits;
        }
    }

    // Round half away from zero at maxFrac decimals (on the magnitude).
    if (static_cast<int>(fracPart.size()) > maxFrac) {
        const bool roundUp = fracPart[static_cast<size_t>(maxFrac)] >= '5';
        fracPart.resize(static_cast<size_t>(maxFrac));
        if (roundUp) {
            std::string all = intPart + fracPart;
            int carry = 1;
            for (auto it = all.rbegin(); it != all.rend() && carry; ++it) {
                if (*it == '9') {
                    *it = '0';
                } else {
                    ++*it;
                    carry = 0;
                }
            }
            if (carry)
                all.insert(all.begin(), '1');
            const size_t intLen = all.size() - fracPart.size();
            intPart = all.substr(0, intLen);
            fracPart = all.substr(intLen);
        }
    }
    // Drop insignificant zeros: leading ones of the integer part, trailing
    // decimals beyond the always-shown places.
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0')
        fracPart.pop_back();
    if (static_cast<int>(fracPart.size()) < minFrac)
        fracPart.append(static_cast<size_t>(minFrac) - fracPart.size(), '0');
    const bool isZero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(intPart.size()) < minInt)
        intPart.insert(0, static_cast<size_t>(minInt) - intPart.size(), '0');

    std::string out;
    if (v < 0 && !isZero)
        out.push_back('-');
    out += intPart;
    if (!fracPart.empty())
        out += "." + fracPart;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}
