#pragma once
// Date and time texts of a count of seconds since 1970-01-01 00:00:00 UTC, in
// UTC and in the C locale, so that labels read the same on every machine.
// A value that is not finite or lies outside the calendar's range gives "".

#include <QString>

// "14 Nov 2023"
QString shortDateText(double secondsSinceEpoch);
// "22:13:20"
QString shortTimeText(double secondsSinceEpoch);
// "Tuesday, 14 November 2023"
QString longDateText(double secondsSinceEpoch);
// "22:13:20 UTC"
QString longTimeText(double secondsSinceEpoch);
