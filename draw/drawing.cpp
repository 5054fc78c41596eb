/*
 * These are the finiteness checks surfaces use to drop calls, plus Surface batch defaults that
 * make one single call per item. The factory in force is a non-owned installed pointer, or the Qt
 * factory.
 */
#include "draw/drawing.h"

#include "draw/qt_drawing.h"

#include <cmath>

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool isFinite(const VectorShape &s) {
    // Colours, text and font name are not numeric and are not checked.
    if (!allFinite({s.x, s.y, s.x2, s.y2, s.width, s.height, s.startAngle, s.arcAngle, s.rotation, s.textSize,
                    s.borderWidth, s.borderOpacity, s.fillOpacity}))
        return false;
    for (const QPointF &p : s.points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

void Surface::drawLines(std::span<const QLine> lines) {
    // Whole-pixel ends pass through drawLine()'s toPixel() unchanged.
    for (const QLine &l : lines)
        drawLine(l.x1(), l.y1(), l.x2(), l.y2());
}

void Surface::fillOvals(std::span<const QPointF> corners, double w, double h) {
    for (const QPointF &c : corners)
        fillOval(c.x(), c.y(), w, h);
}

namespace {
PictureFactory *installedFactory = nullptr;

PictureFactory &qtFactory() {
    // The Qt factory is built on first use with none installed.
    static QtPictureFactory factory;
    return factory;
}
} // namespace

PictureFactory &pictureFactory() {
    return installedFactory ? *installedFactory : qtFactory();
}

void setPictureFactory(PictureFactory *factory) {
    installedFactory = factory;
}
