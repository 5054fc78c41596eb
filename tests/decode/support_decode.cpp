/*
 * Builds decode lines from the few values a test names, with fixed text in every other field, and
 * implements a decode list that keeps each appended row, selects the newest one and counts how
 * often the status labels were shown.
 */
#include "support_decode.h"

#include "text/numbers.h"

QString decodeLine(int64_t frame, double height, double distance, double latitude, double longitude) {
    return QStringLiteral("S1234567 ") + integerToText(frame) + QStringLiteral(" Mon 12:00:00 ") +
           doubleToText(latitude) + u' ' + doubleToText(longitude) + u' ' + doubleToText(height) +
           QStringLiteral(" 4.5 270 5.2 ") + doubleToText(distance) + QStringLiteral(" 45 3.5");
}

int64_t RecordingListView::appendDecodeRow(const QStringList &cells) {
    rows.append(cells);
    selectedRow = rows.size() - 1;
    return rows.size();
}

void RecordingListView::showStatusLabels(const StatusLabelTexts &texts) {
    labels = texts;
    ++labelUpdates;
}
