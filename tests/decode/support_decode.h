#pragma once
// Shared fixtures of the decode tests: decode lines built from the values a
// test cares about, and a decode list that records what it is given.

#include "decode/flight_tracker.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// A 13-field decode line; fields a test does not name take fixed values.
QString decodeLine(int64_t frame, double height, double distance = 10, double latitude = 52.5,
                   double longitude = 13.25);

// Keeps every row and the last status texts, and selects each new row.
class RecordingListView : public DecodeDisplay {
public:
    int64_t appendDecodeRow(const QStringList &cells) override;
    void showStatusLabels(const StatusLabelTexts &texts) override;

    QList<QStringList> rows;
    qsizetype selectedRow = -1;
    StatusLabelTexts labels;
    int labelUpdates = 0;
};
