#pragma once
// Texts measured and laid out once, kept for the plots' titles and tick
// labels, which are drawn again on every paint.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

// A text laid out on one line: its glyphs, placed from the line's top left
// corner, and the line's ascent.
struct TextLayout {
    QList<QGlyphRun> runs;
    qreal ascent = 0;
};

// The kept layout of a text in a font, made on first use; none for a text
// that is not plain printable ASCII. `key` names the text in that font.
// Shaping a text costs more than drawing its glyphs. The glyphs and their
// positions are those QPainter::drawText() shapes and places (both lay the
// text out in the same fixed-point units), so drawn at the baseline they give
// its pixels. Layouts are kept per thread.
const TextLayout *keptLayout(const QString &key, const QFont &font, const QString &s);

// The width of a text in a font, as QFontMetricsF measures it, kept per
// thread under `key`, which names the text in that font.
double keptWidth(const QString &key, const QFont &font, const QString &s);
