#include "graph/chart_line.h"

#include <algorithm>
#include <cmath>

bool columnReductionKeepsPixels(const QColor &color, double width) {
    return color.alpha() == 255 && width == 1;
}

ChartLineBuilder::ChartLineBuilder(Picture &picture, const QColor &color, double width, bool reduce,
                                   int originX, int originY)
    : m_picture(picture), m_color(color), m_width(width), m_reduce(reduce), m_originX(originX),
      m_originY(originY) {}

void ChartLineBuilder::add(double x, double y) {
    ++m_index;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        endRun();
        return;
    }
    // The pixel relative to the picture's corner, as the surface truncates it
    // when the picture is placed at the origin.
    const QPoint p(toPixel(m_originX + x) - m_originX, toPixel(m_originY + y) - m_originY);
    if (!m_reduce) {
        m_points.push_back(p);
        return;
    }
    if (m_inColumn && p.x() == m_first.p.x()) {
        const Kept k{p, m_index};
        if (p.y() < m_low.p.y())
            m_low = k;
        if (p.y() > m_high.p.y())
            m_high = k;
        m_last = k;
        return;
    }
    flushColumn();
    m_first = m_low = m_high = m_last = Kept{p, m_index};
    m_inColumn = true;
}

void ChartLineBuilder::flushColumn() {
    if (!m_inColumn)
        return;
    m_inColumn = false;
    // The kept points in their order, each once: the segments between them
    // cover the column from the lowest to the highest point, as all the
    // column's segments did, and the line still enters at the first and
    // leaves from the last.
    Kept kept[4] = {m_first, m_low, m_high, m_last};
    std::sort(std::begin(kept), std::end(kept),
              [](const Kept &a, const Kept &b) { return a.index < b.index; });
    std::size_t previous = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0 && kept[i].index == previous)
            continue;
        m_points.push_back(kept[i].p);
        previous = kept[i].index;
    }
}

void ChartLineBuilder::endRun() {
    flushColumn();
    // A run of one point has no segment.
    if (m_points.size() >= 2) {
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
    flushColumn();
    if (m_points.empty())
        return;
    const QPoint last = m_points.back();
    endRun();
    m_points.push_back(last);
}

void ChartLineBuilder::finish() {
    endRun();
}
