#pragma once
// Pixels of one pen gathered to reach the painter in one point list.

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <vector>

// Pixels waiting to be drawn as points. Qt blends a point list's pixels in
// batches as long as each follows the one before by row, then column, and
// each pixel on its own otherwise, so the list is sorted before it is drawn.
class DotList {
public:
    bool empty() const { return m_dots.empty(); }
    void clear() { m_dots.clear(); }
    void add(QPoint p) { m_dots.push_back(p); }
    // Draws the pixels with the painter's pen, leaving out those outside
    // `within` and repeats of a pixel, then empties the list.
    void draw(QPainter &p, const QRect &within);

private:
    std::vector<QPoint> m_dots, m_sorted;
    std::vector<int> m_counts;
};
