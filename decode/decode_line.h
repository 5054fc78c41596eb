#pragma once
// The decode line: one decoded frame as the engine writes it, 13 fields
// separated by single blanks. Turns engine bytes into text, a line into a
// record, and a record into the texts the decode list and status labels show.

#include "decode/decodes_class.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The most bytes one engine poll may hand over.
inline constexpr int64_t kMaxDecodeTextBytes = 10000;

// The text of one engine poll: the first n bytes of buffer, with n clamped to
// 0..kMaxDecodeTextBytes so that a wrong count never reads past the poll's
// bytes. Each byte becomes one character (Latin-1, no character-set
// conversion), so the bytes come back unchanged through QString::toLatin1.
// The buffer must hold at least kMaxDecodeTextBytes bytes; a null buffer gives
// empty text.
QString decodeTextFromBuffer(const char *buffer, int64_t n);

// The longest line of decode text, without its line end: what one engine poll
// can deliver. A longer line is never a decode line.
inline constexpr int64_t kMaxDecodeLineBytes = kMaxDecodeTextBytes;

// Number of fields of a decode line.
inline constexpr int kDecodeLineFields = 13;

// Makes a record from one line, or returns null when the line does not have
// exactly 13 blank-separated fields (doubled blanks and blanks at either end
// make empty fields). Numeric fields take their leading number, 0 when there is
// none; frame and velocityDirection are truncated toward zero.
DecodesPtr parseDecodeLine(QStringView line);

// Number of cells of a decode-list row: 13 decode fields and the hidden
// running number.
inline constexpr int kDecodeListColumns = 14;

// Headings of the 13 visible columns of the decode list.
QStringList decodeListHeadings();

// The cells of a decode-list row: ID, frame, day, timestamp, latitude,
// longitude, height, horizontal speed, motion direction, vertical speed,
// distance, azimuth, elevation, then the running number.
QStringList decodeListCells(const DecodesClass &d, int64_t runningNumber);

// The texts of the twelve status labels for one decode. rowCount is the number
// of rows of the decode list once the decode's own row is in it.
struct StatusLabelTexts {
    QString sondeID;
    QString frame;
    QString time;
    QString latitude;
    QString longitude;
    QString height;
    QString velocityH;
    QString velocityD;
    QString velocityV;
    QString distance;
    QString direction;
    QString elevation;
};

StatusLabelTexts statusLabelTexts(const DecodesClass &d, int64_t rowCount);
