#pragma once
// Lines of a vector picture gathered by pen to reach the painter together.

#include "draw/row_column_lines.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <cstddef>
#include <optional>
#include <vector>

// Lines of one pen waiting to reach the painter in one drawLines() call. The
// pixels are those of one drawLine() per line: Qt draws each line of the call
// on its own, with its own caps, and blends it before the next (so lines of a
// see-through colour darken where they overlap, as separate calls do).
//
// With a clip, a part of the painter's device on a plain pixel grid, the
// lines light pixels only within it, and lines of an opaque one-pixel pen may
// go as rectangles and points. Without one they go to the painter as lines,
// and the caller clips the painter.
class LineBatch {
public:
    LineBatch(QPainter &p, std::optional<QRect> clip) : m_p(p), m_clip(clip) {}
    LineBatch(const LineBatch &) = delete;
    LineBatch &operator=(const LineBatch &) = delete;
    // Queues a line; a pen other than the queued lines' sends those first.
    void add(const QColor &color, double width, const QLine &line) {
        if (!m_lines.empty() && (color != m_color || width != m_width))
            flush();
        if (m_lines.empty()) {
            m_color = color;
            m_width = width;
        }
        m_lines.push_back(line);
        // Sent in slices, so that a long run needs no buffer of its own size.
        if (m_lines.size() >= kSlice)
            flush();
    }
    // Draws the queued lines.
    void flush();

private:
    static constexpr std::size_t kSlice = 4096;
    QPainter &m_p;
    std::optional<QRect> m_clip;
    QColor m_color;
    double m_width = 0;
    std::vector<QLine> m_lines;
    RowColumnScratch m_scratch;
};
