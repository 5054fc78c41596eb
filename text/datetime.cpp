#include "text/datetime.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace {

// The UTC date and time of a second count; fractions of a second round down,
// so that -0.5 is the last second before the epoch.
QDateTime utcDateTime(double seconds) {
    // About 30 million years either way: well inside what QDateTime holds.
    constexpr double limit = 1e15;
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(seconds)), QTimeZone::utc());
}

} // namespace

QString shortDateText(double secondsSinceEpoch) {
    const QDateTime t = utcDateTime(secondsSinceEpoch);
    return t.isValid() ? QLocale::c().toString(t.date(), QLocale::ShortFormat) : QString();
}

QString shortTimeText(double secondsSinceEpoch) {
    const QDateTime t = utcDateTime(secondsSinceEpoch);
    return t.isValid() ? QLocale::c().toString(t.time(), QLocale::ShortFormat) : QString();
}

QString longDateText(double secondsSinceEpoch) {
    const QDateTime t = utcDateTime(secondsSinceEpoch);
    return t.isValid() ? QLocale::c().toString(t.date(), QLocale::LongFormat) : QString();
}

QString longTimeText(double secondsSinceEpoch) {
    const QDateTime t = utcDateTime(secondsSinceEpoch);
    return t.isValid() ? QLocale::c().toString(t, QLocale::c().timeFormat(QLocale::LongFormat)) : QString();
}
