/*
 * flush() sends the queued lines of one pen and empties the queue. add() calls it on a pen change
 * or a full slice.
 */
#include "draw/line_batch.h"

#include "draw/painter_state.h"

void LineBatch::flush() {
    if (m_lines.empty())
        return;
    setAntialiasing(m_p, false);
    const QPen &current = m_p.pen();
    // Every pen property is compared, so a pen left with another style, cap or join is replaced,
    // and an unchanged pen is not reset.
    if (current.style() != Qt::SolidLine || current.color() != m_color || current.widthF() != m_width ||
        current.capStyle() != Qt::SquareCap || current.joinStyle() != Qt::MiterJoin)
        m_p.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Unclipped, the painter's own clip applies; clipped, linesMayGoAsRects() chooses the route.
    if (!m_clip)
        m_p.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    else if (linesMayGoAsRects(m_p, m_color, m_width))
        drawLinesAsRects(m_p, m_color, m_lines, m_scratch, *m_clip);
    else
        drawLinesWithin(m_p, m_lines.data(), static_cast<int>(m_lines.size()), *m_clip);
    m_lines.clear();
}
