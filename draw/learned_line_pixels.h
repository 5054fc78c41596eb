#pragma once
// The pixels Qt lights for short lines of an opaque pen, learned from Qt once
// per thread, so that such lines can go to the painter as points.

#include <QLine>
#include <QPoint>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The pixels Qt lights for a short line of an opaque pen one or two pixels
// wide, antialiasing off, on a plain pixel grid, relative to the line's first
// end. Qt places a line in fixed point from its ends, so a line between whole
// pixels lights the same pixels wherever it lies, as long as it stays clear
// of the image's edges, where Qt clips it. Each footprint is learned the first time it is
// asked for, by drawing the line on a scratch image with that clearance.
class LineFootprints {
public:
    // Lines reaching up to this far along each axis have a footprint.
    static constexpr int reach = 8;
    // Both ends of a line drawn from its footprint lie at least this far
    // inside the image.
    static constexpr int clearance = 8;

    // The reach is taken in 64 bits: ends near the limits of toPixel() lie
    // farther apart than int holds.
    static bool hasFootprint(const QLine &l) {
        const int64_t dx = int64_t(l.x2()) - l.x1(), dy = int64_t(l.y2()) - l.y1();
        return dx >= -reach && dx <= reach && dy >= -reach && dy <= reach;
    }
    // The footprint of a line with hasFootprint(), for a pen 1 or 2 wide.
    // Inline: a zoomed-out map looks up thousands of lines a paint.
    const std::vector<QPoint> &of(int penWidth, const QLine &l) {
        std::optional<std::vector<QPoint>> &slot =
            m_learned[std::size_t(penWidth - 1)][std::size_t((l.dy() + reach) * side + l.dx() + reach)];
        if (!slot)
            slot = learn(penWidth, QPoint(l.dx(), l.dy()));
        return *slot;
    }

private:
    static constexpr int side = 2 * reach + 1;
    static std::vector<QPoint> learn(int penWidth, QPoint delta);
    std::array<std::array<std::optional<std::vector<QPoint>>, side * side>, 2> m_learned;
};

// The calling thread's footprints: painting is confined to one thread at a
// time, but pictures may be made on any.
LineFootprints &lineFootprints();
