#include "graph/chart_line.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

bool columnReductionKeepsPixels(const QColor &color, double width) {
    return color.alpha() == 255 && width == 1;
}

ChartLineBuilder::ChartLineBuilder(Picture &picture, const QColor &color, double width, bool reduce,
                                   int originX, int originY)
    : m_picture(picture), m_color(color), m_width(width), m_reduce(reduce), m_originX(originX),
      m_originY(originY) {}

// Relative pixels are kept in 64 bits while the stretches are built and are
// stored here as ints, saturated at the int limits. The graph's body edges,
// the origins, lie within +-2^30, as does every pixel toPixel() gives, so a
// relative pixel lies within +-2^31 and only +2^31 is beyond int: a point the
// surface puts at +2^30, seen from an origin at -2^30. It is stored as
// 2^31 - 1, which the picture drawn at that origin puts at 2^30 - 1, the
// nearest pixel to 2^30 that an int reaches from there. That end lies over
// 2^30 pixels beyond the picture, so moving it by one moves the line inside
// the picture by less than a pixel. (An origin beyond +-2^30 is never the
// graph's: the surface places such a picture at the saturated origin, and
// saturating here keeps its pixels defined.)
void ChartLineBuilder::line(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    const auto toInt = [](int64_t v) {
        return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    m_points.emplace_back(toInt(ax), toInt(ay));
    m_points.emplace_back(toInt(bx), toInt(by));
}

void ChartLineBuilder::addPoint(double x, double y) {
    if (!((x - x) + (y - y) == 0)) {
        if (m_reduce && m_havePrevious)
            closeStretch(false, false);
        m_havePrevious = false;
        return;
    }
    const int64_t px = relative(x, m_originX), py = relative(y, m_originY);
    if (!m_reduce) {
        if (m_havePrevious)
            line(m_previousX, m_previousY, px, py);
        m_previousX = px;
        m_previousY = py;
        m_havePrevious = true;
        return;
    }
    bool entered = false, enteredDrawn = false;
    if (m_havePrevious) {
        // The segment from the last stretch: a line between neighbouring
        // pixels covers just its two ends, which the stretches cover.
        entered = true;
        enteredDrawn = std::abs(px - m_column) > 1 || std::abs(py - m_lastY) > 1;
        closeStretch(true, enteredDrawn);
        if (enteredDrawn)
            line(m_column, m_lastY, px, py);
    }
    m_havePrevious = true;
    m_column = px;
    m_lastY = m_lowY = m_highY = py;
    m_several = false;
    m_entered = entered;
    m_enteredDrawn = enteredDrawn;
}

void ChartLineBuilder::closeStretch(bool next, bool nextDrawn) {
    if (m_lowY != m_highY) {
        line(m_column, m_lowY, m_column, m_highY);
        return;
    }
    // One pixel: it shows when some segment reaches it, and is drawn here
    // unless a line drawn for a neighbouring segment covers it.
    if ((m_several || m_entered || next) && !m_enteredDrawn && !nextDrawn)
        line(m_column, m_lowY, m_column, m_lowY);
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
