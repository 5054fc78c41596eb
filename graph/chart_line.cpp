#include "graph/chart_line.h"

#include <cstdlib>

bool columnReductionKeepsPixels(const QColor &color, double width) {
    return color.alpha() == 255 && width == 1;
}

ChartLineBuilder::ChartLineBuilder(Picture &picture, const QColor &color, double width, bool reduce,
                                   int originX, int originY)
    : m_picture(picture), m_color(color), m_width(width), m_reduce(reduce), m_originX(originX),
      m_originY(originY) {}

void ChartLineBuilder::line(QPoint a, QPoint b) {
    m_points.push_back(a);
    m_points.push_back(b);
}

void ChartLineBuilder::addPoint(double x, double y) {
    if (!((x - x) + (y - y) == 0)) {
        if (m_reduce && m_havePrevious)
            closeStretch(false, false);
        m_havePrevious = false;
        return;
    }
    // The pixel relative to the picture's corner, as the surface truncates it
    // when the picture is placed at the origin.
    const QPoint p(toPixel(m_originX + x) - m_originX, toPixel(m_originY + y) - m_originY);
    if (!m_reduce) {
        if (m_havePrevious)
            line(m_previous, p);
        m_previous = p;
        m_havePrevious = true;
        return;
    }
    bool entered = false, enteredDrawn = false;
    if (m_havePrevious) {
        // The segment from the last stretch: a line between neighbouring
        // pixels covers just its two ends, which the stretches cover.
        const QPoint last(m_column, m_lastY);
        entered = true;
        enteredDrawn = std::abs(p.x() - last.x()) > 1 || std::abs(p.y() - last.y()) > 1;
        closeStretch(true, enteredDrawn);
        if (enteredDrawn)
            line(last, p);
    }
    m_havePrevious = true;
    m_column = p.x();
    m_lastY = m_lowY = m_highY = p.y();
    m_several = false;
    m_entered = entered;
    m_enteredDrawn = enteredDrawn;
}

void ChartLineBuilder::closeStretch(bool next, bool nextDrawn) {
    if (m_lowY != m_highY) {
        line(QPoint(m_column, m_lowY), QPoint(m_column, m_highY));
        return;
    }
    // One pixel: it shows when some segment reaches it, and is drawn here
    // unless a line drawn for a neighbouring segment covers it.
    if ((m_several || m_entered || next) && !m_enteredDrawn && !nextDrawn)
        line(QPoint(m_column, m_lowY), QPoint(m_column, m_lowY));
}

void ChartLineBuilder::endRun() {
    if (!m_points.empty()) {
        LineRun run;
        run.points = std::move(m_points);
        run.color = m_color;
        run.width = m_width;
        run.position = m_picture.shapes.size();
        m_picture.lineRuns.push_back(std::move(run));
    }
    m_points.clear();
}

void ChartLineBuilder::split() {
    if (!m_reduce)
        endRun();
}

void ChartLineBuilder::finish() {
    if (m_reduce && m_havePrevious)
        closeStretch(false, false);
    m_havePrevious = false;
    endRun();
}
