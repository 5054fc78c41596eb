#include "draw/row_column_lines.h"

#include <QTransform>
#include <algorithm>

bool linesMayGoAsRects(const QPainter &p, const QColor &color, double width) {
    return color.alpha() == 255 && width == 1 && !p.testRenderHint(QPainter::Antialiasing) &&
           p.transform().type() == QTransform::TxNone && p.opacity() == 1 &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool alongRowOrColumn(const QLine &l) {
    constexpr int limit = 16383;
    const auto near = [](int v) { return v >= -limit && v <= limit; };
    return (l.x1() == l.x2() || l.y1() == l.y2()) && near(l.x1()) && near(l.y1()) && near(l.x2()) &&
           near(l.y2());
}

QRect coveredRect(const QLine &l) {
    return QRect(QPoint(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2())),
                 QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2())));
}

void drawLinesAsRects(QPainter &p, const QColor &color, std::vector<QLine> &lines, RowColumnScratch &s) {
    constexpr int maxDots = 16;
    const auto straight =
        std::partition(lines.begin(), lines.end(), [](const QLine &l) { return !alongRowOrColumn(l); });
    if (straight != lines.begin())
        p.drawLines(lines.data(), static_cast<int>(straight - lines.begin()));
    if (straight == lines.end())
        return;
    s.rects.clear();
    s.dots.clear();
    for (auto l = straight; l != lines.end(); ++l) {
        const QRect r = coveredRect(*l);
        if (r.width() * r.height() > maxDots) {
            s.rects.push_back(r);
            continue;
        }
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                s.dots.add(QPoint(x, y));
    }
    if (!s.dots.empty())
        s.dots.draw(p, p.device()->width(), p.device()->height());
    if (s.rects.empty())
        return;
    const QPen pen = p.pen();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRects(s.rects.data(), static_cast<int>(s.rects.size()));
    p.setPen(pen);
}
