/*
 * A footprint is learned by drawing the line, with the pen the batched path uses and antialiasing
 * off, on a transparent scratch image. The lit pixels are then listed relative to the first end.
 * Each thread gets its own table of learned footprints.
 */
#include "draw/learned_line_pixels.h"

#include <QImage>
#include <QPainter>
#include <QPen>

std::vector<QPoint> LineFootprints::learn(int penWidth, QPoint delta) {
    // size is 33, and the start is at (16,16), so an end within reach 8 stays at least 8 pixels
    // from every edge.
    constexpr int size = 2 * (clearance + reach) + 1;
    const QPoint start(clearance + reach, clearance + reach);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 0, 0), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QLine line(start, start + delta);
        p.drawLines(&line, 1);
    }
    std::vector<QPoint> pixels;
    // The pixels come out in row, then column order.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                pixels.emplace_back(QPoint(x, y) - start);
    return pixels;
}

LineFootprints &lineFootprints() {
    thread_local LineFootprints footprints;
    return footprints;
}
