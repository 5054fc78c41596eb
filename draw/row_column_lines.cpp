/*
 * Draws batches of integer lines on a QPainter, sending opaque one-pixel lines that run along a
 * row or column as pixels or filled rectangles instead of as lines. drawLinesAsRects first hands
 * every other line to drawLinesWithin, then turns each row or column line into dots or a rectangle
 * cut to the clip. The caller checks linesMayGoAsRects before using it.
 */
#include "draw/row_column_lines.h"

#include "draw/painter_state.h"

#include <algorithm>

bool linesMayGoAsRects(const QPainter &p, const QColor &color, double width) {
    return color.alpha() == 255 && width == 1 && !p.testRenderHint(QPainter::Antialiasing) &&
           plainPixelGrid(p);
}

void drawLinesWithin(QPainter &p, const QLine *lines, int count, const QRect &clip) {
    if (count <= 0)
        return;
    // A clip equal to the whole device clips nothing, so the save, clip and restore are skipped.
    if (clip == QRect(0, 0, p.device()->width(), p.device()->height())) {
        p.drawLines(lines, count);
        return;
    }
    p.save();
    p.setClipRect(clip);
    p.drawLines(lines, count);
    p.restore();
}

void drawLinesAsRects(QPainter &p, const QColor &color, std::vector<QLine> &lines, RowColumnScratch &s,
                      const QRect &clip) {
    // A line covering more than 16 pixels goes as a rectangle: a column line from (3,0) to (3,20)
    // covers 21 pixels and becomes a rectangle, while one from (3,0) to (3,15) covers 16 and
    // becomes dots.
    constexpr int maxDots = 16;
    // partition puts the other lines first, so `straight` marks where the row and column lines
    // begin.
    const auto straight =
        std::partition(lines.begin(), lines.end(), [](const QLine &l) { return !alongRowOrColumn(l); });
    drawLinesWithin(p, lines.data(), static_cast<int>(straight - lines.begin()), clip);
    if (straight == lines.end())
        return;
    s.rects.clear();
    s.dots.clear();
    for (auto l = straight; l != lines.end(); ++l) {
        const QRect r = coveredRect(*l);
        if (r.width() * r.height() > maxDots) {
            // A rectangle wholly outside the clip is dropped.
            if (const QRect shown = r & clip; !shown.isEmpty())
                s.rects.push_back(shown);
            continue;
        }
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                s.dots.add(QPoint(x, y));
    }
    // Dots are not cut here; the clip goes to the dot list's draw.
    if (!s.dots.empty())
        s.dots.draw(p, clip);
    if (s.rects.empty())
        return;
    const QPen pen = p.pen();
    // With no pen, the rectangles are filled only by the brush of the pen's colour, covering just
    // their own pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRects(s.rects.data(), static_cast<int>(s.rects.size()));
    p.setPen(pen);
}
