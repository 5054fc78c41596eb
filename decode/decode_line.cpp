/*
 * Turns engine poll bytes into text, splits one decode line into a record, and formats a record
 * for the decode list and the status labels. parseDecodeLine is the only step that reads line
 * text. decodeListCells and statusLabelTexts both print the record's numbers through integerToText
 * and doubleToText, so a decode's numbers read the same in the list and in the labels.
 */
#include "decode/decode_line.h"

#include "text/numbers.h"

#include <algorithm>
#include <array>

QString decodeTextFromBuffer(const char *buffer, int64_t n) {
    if (buffer == nullptr)
        return {};
    // Clamping keeps a negative count away from fromLatin1 and stops the read at the buffer's
    // size: n = -5 gives empty text, and n = 12000 gives 10000 characters.
    const int64_t count = std::clamp<int64_t>(n, 0, kMaxDecodeTextBytes);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(count));
}

DecodesPtr parseDecodeLine(QStringView line) {
    // Cut at every blank, stopping as soon as a 14th field shows up.
    std::array<QStringView, kDecodeLineFields> fields;
    int count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype blank = line.indexOf(u' ', start);
        // The count is tested before the next store, so a 14th field is caught before it would be
        // written past the 13-slot array: a line with 13 blanks stores 13 fields, then comes back
        // here with count 13 and returns null.
        if (count == kDecodeLineFields)
            return nullptr;
        if (blank < 0) {
            fields[count++] = line.mid(start);
            break;
        }
        fields[count++] = line.mid(start, blank - start);
        start = blank + 1;
    }
    // The loop stops early when it runs out of blanks, so short lines end up here: a line with no
    // blank gives count 1 and null.
    if (count != kDecodeLineFields)
        return nullptr;

    auto d = std::make_shared<DecodesClass>();
    d->ID = fields[0].toString();
    d->frame = textToInteger(fields[1]);
    d->day = fields[2].toString();
    d->timestampString = fields[3].toString();
    d->latitude = textToDouble(fields[4]);
    d->longitude = textToDouble(fields[5]);
    d->height = textToDouble(fields[6]);
    d->velocityH = textToDouble(fields[7]);
    d->velocityDirection = textToInteger(fields[8]);
    d->velocityV = textToDouble(fields[9]);
    d->distance = textToDouble(fields[10]);
    d->direction = textToDouble(fields[11]);
    d->elevation = textToDouble(fields[12]);
    return d;
}

QStringList decodeListHeadings() {
    return {QStringLiteral("ID"),        QStringLiteral("frame"),    QStringLiteral("day"),
            QStringLiteral("timestamp"), QStringLiteral("latitude"), QStringLiteral("longitude"),
            QStringLiteral("meters"),    QStringLiteral("H Vel"),    QStringLiteral("Motion"),
            QStringLiteral("V Vel"),     QStringLiteral("km"),       QStringLiteral("azimuth"),
            QStringLiteral("elevation")};
}

QStringList decodeListCells(const DecodesClass &d, int64_t runningNumber) {
    QStringList cells;
    // The running number is the 14th cell, after the 13 that decodeListHeadings names, so it lines
    // up with no visible heading.
    cells.reserve(kDecodeListColumns);
    cells << d.ID << integerToText(d.frame) << d.day << d.timestampString << doubleToText(d.latitude)
          << doubleToText(d.longitude) << doubleToText(d.height) << doubleToText(d.velocityH)
          << integerToText(d.velocityDirection) << doubleToText(d.velocityV) << doubleToText(d.distance)
          << doubleToText(d.direction) << doubleToText(d.elevation) << integerToText(runningNumber);
    return cells;
}

StatusLabelTexts statusLabelTexts(const DecodesClass &d, int64_t rowCount) {
    const QString degree(QChar(0x00B0));
    StatusLabelTexts t;
    t.sondeID = QStringLiteral("Sonde ID: ") + d.ID;
    // The frame number, then two blanks, then the list's row count in parentheses.
    t.frame = QStringLiteral("Frame: ") + integerToText(d.frame) + QStringLiteral("  (") +
              integerToText(rowCount) + u')';
    t.time = d.day + u' ' + d.timestampString;
    t.latitude = QStringLiteral("Latitude: ") + doubleToText(d.latitude) + degree;
    t.longitude = QStringLiteral("Longitude: ") + doubleToText(d.longitude) + degree;
    t.height = QStringLiteral("Altitude: ") + doubleToText(d.height) + QStringLiteral(" meters");
    t.velocityH = QStringLiteral("Velocity H: ") + doubleToText(d.velocityH) + QStringLiteral(" m/sec");
    t.velocityD = QStringLiteral("Velocity D: ") + integerToText(d.velocityDirection) + degree;
    t.velocityV = QStringLiteral("Velocity V: ") + doubleToText(d.velocityV) + QStringLiteral(" m/sec");
    t.distance = QStringLiteral("Distance: ") + doubleToText(d.distance) + QStringLiteral(" km");
    t.direction = QStringLiteral("Azimuth: ") + doubleToText(d.direction) + degree;
    t.elevation = QStringLiteral("Elevation: ") + doubleToText(d.elevation) + degree;
    return t;
}
