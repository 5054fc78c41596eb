/*
 * Gathered pixels go to the painter in one drawPoints() call. Those outside the rectangle are
 * removed first, then the rest are sorted by row, then column, and repeats are dropped. m_sorted
 * and m_counts keep their storage between calls.
 */
#include "draw/dot_list.h"

#include <algorithm>
#include <cstddef>

void DotList::draw(QPainter &p, const QRect &within) {
    std::vector<QPoint> &dots = m_dots, &out = m_sorted;
    std::vector<int> &counts = m_counts;
    // Sorted by row, then column, in two stable counting passes keyed by the
    // place within the rectangle.
    if (within.isEmpty()) {
        // An empty rectangle would give no key range, so the pixels are discarded undrawn.
        dots.clear();
        return;
    }
    const int left = within.left(), top = within.top(), right = within.right(), bottom = within.bottom();
    const int w = within.width(), h = within.height();
    const auto outside = [&](QPoint d) {
        return d.x() < left || d.y() < top || d.x() > right || d.y() > bottom;
    };
    dots.erase(std::remove_if(dots.begin(), dots.end(), outside), dots.end());
    out.resize(dots.size());
    const auto pass = [&](const std::vector<QPoint> &from, std::vector<QPoint> &to, int size, auto key) {
        // counts[k + 1] tallies key k; the prefix sums turn counts[k] into the first slot for key
        // k, and placing in input order keeps equal keys in their prior order.
        counts.assign(std::size_t(size) + 1, 0);
        for (const QPoint d : from)
            ++counts[std::size_t(key(d)) + 1];
        for (int i = 0; i < size; ++i)
            counts[std::size_t(i) + 1] += counts[std::size_t(i)];
        for (const QPoint d : from)
            to[std::size_t(counts[std::size_t(key(d))]++)] = d;
    };
    // Sorting by column and then stably by row yields row-major order: (5,2), (3,1), (4,2) become
    // (3,1), (4,2), (5,2).
    pass(dots, out, w, [left](QPoint d) { return d.x() - left; });
    pass(out, dots, h, [top](QPoint d) { return d.y() - top; });
    // Repeats are adjacent only after the sort, which is why unique() works here.
    dots.erase(std::unique(dots.begin(), dots.end()), dots.end());
    if (!dots.empty())
        p.drawPoints(dots.data(), static_cast<int>(dots.size()));
    dots.clear();
}
