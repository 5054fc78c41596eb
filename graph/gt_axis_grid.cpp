// Grid lines and baselines of an axis across the plot body.
#include "graph/gt_axis.h"
#include "graph/gt_general_purpose.h"

#include <cstdint>

namespace {
// The body's last column, x + w - 1, where lines across the body end rather
// than one column past it. Summed in 64 bits, as x + w may exceed int.
double lastColumn(int x, int w) {
    return double(int64_t(x) + w - 1);
}
} // namespace

GTAxis::SavedPen::SavedPen(Surface &g)
    : m_g(g), m_color(g.foreColor()), m_penHeight(g.penHeight()), m_penWidth(g.penWidth()) {}

GTAxis::SavedPen::~SavedPen() {
    m_g.setForeColor(m_color);
    m_g.setPenHeight(m_penHeight);
    m_g.setPenWidth(m_penWidth);
}

void GTAxis::useBodyPen(Surface &g, const QColor &color, int penSize) const {
    const int pen = toPixel(penSize * GTGeneralPurpose::GTResolutionScaleFactor(myResolution));
    g.setForeColor(color);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
}

void GTAxis::renderGrid(Surface &g, int x, int y, int w, int h) {
    if (!visible())
        return;
    const SavedPen saved(g);
    useBodyPen(g, myGridPenColor, myGridPenSize);
    if (myType == 2)
        renderXGrid(g, x, y, w, h);
    else
        renderYGrid(g, x, y, w, h);
}

void GTAxis::renderXGrid(Surface &g, int x, int y, int w, int h) {
    if (w == 0)
        return;
    if (myTicksAreValues) {
        for (const TickValueOffset &o : tickValueOffsets(true, w)) {
            const int t = toPixel(x + o.offset);
            g.drawLine(t, y, t, y + h);
        }
        return;
    }

    const GTTickIncrement r = tickLayout(w);
    const double inc = r.increment;
    double step = double(w) / r.count;
    if (step < 1)
        step = 1;
    // Lines step right from the left edge; none beyond the surface is issued.
    const int surfaceWidth = g.width();
    double px = x;
    for (GTTickStepper s(myMin, inc, myMax); s.inRange(); s.next()) {
        const int t = toPixel(px);
        if (t >= surfaceWidth)
            break;
        if (t >= 0)
            g.drawLine(t, y, t, y + h);
        px = px + step;
    }
    // The far edge on the body's last column, which lies inside the picture
    // also when the body reaches its right edge.
    g.drawLine(lastColumn(x, w), y, lastColumn(x, w), y + h);
}

void GTAxis::renderYGrid(Surface &g, int x, int y, int w, int h) {
    if (h == 0)
        return;
    if (myTicksAreValues) {
        for (const TickValueOffset &o : tickValueOffsets(false, h)) {
            const int t = toPixel(y + h - o.offset);
            g.drawLine(x, t, lastColumn(x, w), t);
        }
        return;
    }

    const GTTickIncrement r = tickLayout(h);
    const double inc = r.increment;
    double step = double(h) / r.count;
    if (step < 1)
        step = 1;
    // Lines step up from the bottom edge; none above the surface is issued.
    const int surfaceHeight = g.height();
    double py = y + h;
    for (GTTickStepper s(myMin, inc, myMax); s.inRange(); s.next()) {
        const int t = toPixel(py);
        if (t < 0)
            break;
        if (t < surfaceHeight)
            g.drawLine(x, t, lastColumn(x, w), t);
        py = py - step;
    }
    g.drawLine(x, y, lastColumn(x, w), y);
}

void GTAxis::renderBaseline(Surface &g, int x, int y, int w, int h) {
    if (!myBaselineVisible)
        return;
    const SavedPen saved(g);
    useBodyPen(g, myBaseLineColor, myBaseLinePenSize);
    if (myType == 2)
        renderXbaseLine(g, x, y, w, h);
    else
        renderYBaseline(g, x, y, w, h);
}

void GTAxis::renderXbaseLine(Surface &g, int x, int y, int w, int h) {
    if (!myBaselineVisible || myMax == myMin)
        return;
    const double px = x + (myBaseLine - myMin) * (w / (myMax - myMin));
    if (x <= px && px <= x + w)
        g.drawLine(toPixel(px), y, toPixel(px), y + h);
}

void GTAxis::renderYBaseline(Surface &g, int x, int y, int w, int h) {
    if (!myBaselineVisible || myMax == myMin)
        return;
    const double py = (y + h) - (myBaseLine - myMin) * (h / (myMax - myMin));
    if (y <= py && py <= y + h)
        g.drawLine(x, toPixel(py), lastColumn(x, w), toPixel(py));
}
