/*
 * Reports a size mismatch first. Otherwise it scans the rows top to bottom and names the first
 * differing pixel.
 */
#include "tests/support/image_diff.h"

QString firstDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2 instead of %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    // Pixels print as zero-padded eight-digit hex ARGB, so opaque red is "ffff0000".
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}
