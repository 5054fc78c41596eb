#include "map/map_drawing.h"

#include <QColor>
#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// How far outside the picture a line still counts as touching it: more than
// the widest pen.
constexpr double kMargin = 4;
// Segments whose ends lie within this many pixels of the picture are drawn
// from their own truncated ends; longer reaches are clipped first, so that no
// coordinate near the integer limits reaches the surface.
constexpr double kNearReach = 4096;

struct Pt {
    double x, y;
};

bool finite(const Pt &p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Clips the segment a-b to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky).
// Returns false when nothing of it lies inside.
bool clipSegment(Pt &a, Pt &b, double x0, double y0, double x1, double y1) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // Only an end that was cut moves, so an end inside keeps its exact value.
    const Pt a0 = a;
    if (t0 > 0)
        a = {a0.x + t0 * dx, a0.y + t0 * dy};
    if (t1 < 1)
        b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

// The line from a to b as the map draws it (ends truncated by the surface),
// clipped when it reaches far; false for a segment that cannot reach the
// picture.
// Whether both ends lie beyond the same side of the picture and its margin.
bool offOneSide(const Pt &a, const Pt &b, double w, double h) {
    return (a.x < -kMargin && b.x < -kMargin) || (a.x > w + kMargin && b.x > w + kMargin) ||
           (a.y < -kMargin && b.y < -kMargin) || (a.y > h + kMargin && b.y > h + kMargin);
}

// Whether a point lies within kNearReach of the picture (false when not finite).
bool near(const Pt &p, double w, double h) {
    return p.x > -kNearReach && p.x < w + kNearReach && p.y > -kNearReach && p.y < h + kNearReach;
}

bool segmentToDraw(Pt a, Pt b, double w, double h, QLineF &line) {
    if (!finite(a) || !finite(b))
        return false;
    if (offOneSide(a, b, w, h))
        return false;
    if (!near(a, w, h) || !near(b, w, h)) {
        if (!clipSegment(a, b, -kMargin, -kMargin, w + kMargin, h + kMargin))
            return false;
    }
    line = QLineF(a.x, a.y, b.x, b.y);
    return true;
}

// Appends the line from a to b in whole pixels, as segmentToDraw() gives it
// and the surface would truncate it; aPixel and bPixel are the ends' pixels.
// Returns whether it appended. Most segments lie near the picture and need no
// clipping: they go straight from their ends' pixels.
bool appendSegment(Pt a, Pt b, QPoint aPixel, QPoint bPixel, double w, double h, std::vector<QLine> &out) {
    if (near(a, w, h) && near(b, w, h)) {
        if (offOneSide(a, b, w, h))
            return false;
        out.emplace_back(aPixel, bPixel);
        return true;
    }
    QLineF line;
    if (!segmentToDraw(a, b, w, h, line))
        return false;
    out.emplace_back(toPixel(line.x1()), toPixel(line.y1()), toPixel(line.x2()), toPixel(line.y2()));
    return true;
}

// Draws the line from a to b as segmentToDraw() gives it. Returns whether it drew.
bool drawSegment(Surface &g, Pt a, Pt b, double w, double h) {
    QLineF line;
    if (!segmentToDraw(a, b, w, h, line))
        return false;
    g.drawLine(line.x1(), line.y1(), line.x2(), line.y2());
    return true;
}

// Whether every point of the polyline, projected, lies within the picture and
// its margin, told from its bounds alone. Projection is monotonic in longitude
// and ordinate (each floating-point step is), so the corners of the bounds
// bound every point; bounds that are not finite say nothing.
bool whollyInside(const MapProjection &proj, const MapLineObject &l, double w, double h) {
    double left, right, top, bottom;
    proj.projectOrdinate(l.maxMercator, l.minLon, left, top);
    proj.projectOrdinate(l.minMercator, l.maxLon, right, bottom);
    return left >= -kMargin && right <= w + kMargin && top >= -kMargin && bottom <= h + kMargin;
}

void drawOutlines(Surface &g, const MapProjection &proj, const MapVisibleRange &range,
                  const MapLineList *lines) {
    if (!lines)
        return;
    const double w = proj.width(), h = proj.height();
    // Each outline's segments reach the surface in one call, in whole pixels.
    std::vector<QLine> segments;
    for (const MapLinePtr &line : *lines) {
        if (!line || !range.shows(*line))
            continue;
        const MapLineObject &l = *line;
        const size_t n =
            std::min({static_cast<size_t>(std::max<int64_t>(l.numCoord, 0)), l.lat.size(), l.lon.size()});
        if (n == 0)
            continue;
        const bool haveOrdinates = l.mercator.size() >= n;
        segments.clear();
        if (haveOrdinates && whollyInside(proj, l, w, h)) {
            // Zoomed out, nearly every outline lies inside the picture: each
            // segment is drawn from its ends' pixels, as below, without the
            // tests for the picture's sides.
            QPoint prev;
            for (size_t i = 0; i < n; ++i) {
                double x, y;
                proj.projectOrdinate(l.mercator[i], l.lon[i], x, y);
                const QPoint cur(static_cast<int>(x), static_cast<int>(y));
                if (i == 0 || cur != prev)
                    segments.emplace_back(cur, i == 0 ? cur : prev);
                prev = cur;
            }
            g.drawLines(segments);
            continue;
        }
        const auto project = [&](size_t i, Pt &p) {
            if (haveOrdinates)
                proj.projectOrdinate(l.mercator[i], l.lon[i], p.x, p.y);
            else
                proj.project(l.lat[i], l.lon[i], p.x, p.y);
        };
        Pt prev;
        project(0, prev);
        int prevX = toPixel(prev.x), prevY = toPixel(prev.y);
        bool prevDrawn = false;
        for (size_t i = 0; i < n; ++i) {
            Pt cur;
            project(i, cur);
            const int curX = toPixel(cur.x), curY = toPixel(cur.y);
            // Where a point falls on the same pixel as the one before, its line
            // has no length and covers the end of the line just drawn: leave it
            // out. Zoomed out, this is a large share of the outline points.
            if (!(i > 0 && prevDrawn && curX == prevX && curY == prevY))
                prevDrawn =
                    appendSegment(cur, prev, QPoint(curX, curY), QPoint(prevX, prevY), w, h, segments);
            prev = cur;
            prevX = curX;
            prevY = curY;
        }
        g.drawLines(segments);
    }
}

void drawTrack(Surface &g, const MapProjection &proj, MapTrack track) {
    const double w = proj.width(), h = proj.height();
    // The dots reach the surface a batch at a time.
    std::array<QPointF, 256> batch;
    std::size_t queued = 0;
    for (const MapPointPtr &p : track) {
        if (!p)
            continue;
        double x, y;
        proj.project(*p, x, y);
        // The 3 x 3 dot's corner is 2 pixels up and left of the point. Dots
        // that cannot touch the picture (or have no finite position) are left out.
        // Every other dot is drawn, also one on the spot of the dot before:
        // the ovals are antialiased, so dots piled on one spot show darker
        // edges than a single dot.
        if (!(x > -4 && x < w + 4 && y > -4 && y < h + 4))
            continue;
        batch[queued++] = QPointF(x - 2, y - 2);
        if (queued == batch.size()) {
            g.fillOvals(batch, 3, 3);
            queued = 0;
        }
    }
    g.fillOvals(std::span(batch.data(), queued), 3, 3);
}

void drawIcon(Surface &g, const MapView &view, double lat, double lon,
              const std::shared_ptr<const Picture> &icon) {
    DrawPicLatLonCircle(g, view, lat, lon, icon.get());
}

} // namespace

void PositionToPoint(const MapView &view, double latitude, double longitude, double &x, double &y,
                     double height, double width) {
    view.projection(width, height).project(latitude, longitude, x, y);
}

std::shared_ptr<Picture> DrawMap(const MapScene &scene, int width, int height) {
    std::shared_ptr<Picture> pic = pictureFactory().newPicture(width, height, 32);
    pic->transparent = true;
    Surface *g = pic->surface();
    if (!g)
        return pic;
    const MapProjection proj = scene.view.projection(width, height);
    const MapVisibleRange range(proj);

    g->setPenWidth(1);
    g->setPenHeight(1);
    g->setForeColor(QColor(100, 100, 100));
    drawOutlines(*g, proj, range, scene.countyLines);

    g->setPenWidth(2);
    g->setPenHeight(2);
    g->setForeColor(QColor(0, 0, 255));
    drawOutlines(*g, proj, range, scene.stateLines);

    g->setPenWidth(1);
    g->setPenHeight(1);
    g->setForeColor(QColor(255, 0, 0));
    drawTrack(*g, proj, scene.track);

    g->setForeColor(QColor(0, 0, 0));
    g->setPenWidth(2);
    g->setPenHeight(2);
    g->drawRect(0, 0, width, height);

    if (scene.launchLat != 0 && scene.launchLon != 0)
        drawIcon(*g, scene.view, scene.launchLat, scene.launchLon, scene.launchIcon);
    if (scene.burstLat != 0 && scene.burstLon != 0)
        drawIcon(*g, scene.view, scene.burstLat, scene.burstLon, scene.burstIcon);
    if (scene.landingLat != 0 && scene.landingLon != 0)
        drawIcon(*g, scene.view, scene.landingLat, scene.landingLon, scene.landingIcon);
    drawIcon(*g, scene.view, scene.homeLat, scene.homeLon, scene.houseIcon);
    return pic;
}

void DrawPicLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude,
                         const Picture *picture) {
    if (!picture)
        return;
    double x, y;
    PositionToPoint(view, latitude, longitude, x, y, g.height(), g.width());
    const double left = x - picture->width() / 2.0;
    const double top = y - picture->height() / 2.0;
    // Left out when it has no finite position or cannot touch the surface.
    if (!(left > -picture->width() - 1.0 && left < g.width() + 1.0 && top > -picture->height() - 1.0 &&
          top < g.height() + 1.0))
        return;
    g.drawPicture(*picture, left, top);
}

namespace {
bool onSurface(const Surface &g, double x, double y, double reach) {
    return x > -reach && x < g.width() + reach && y > -reach && y < g.height() + reach;
}
} // namespace

void DrawLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude) {
    double x, y;
    PositionToPoint(view, latitude, longitude, x, y, g.height(), g.width());
    g.setForeColor(QColor(255, 0, 0));
    if (onSurface(g, x, y, 12))
        g.fillOval(x - 5, y - 5, 11, 11);
}

void DrawSmallLatLonCircle(Surface &g, const MapView &view, double latitude, double longitude) {
    double x, y;
    PositionToPoint(view, latitude, longitude, x, y, g.height(), g.width());
    g.setForeColor(QColor(255, 0, 0));
    if (onSurface(g, x, y, 4))
        g.fillOval(x - 1, y - 1, 3, 3);
}

void DrawToSmallLatLonCircle(Surface &g, const MapView &view, double latitude1, double longitude1,
                             double latitude2, double longitude2) {
    Pt a, b;
    PositionToPoint(view, latitude1, longitude1, a.x, a.y, g.height(), g.width());
    PositionToPoint(view, latitude2, longitude2, b.x, b.y, g.height(), g.width());
    g.setForeColor(QColor(255, 0, 0));
    drawSegment(g, b, a, g.width(), g.height());
    if (onSurface(g, a.x, a.y, 4))
        g.fillOval(a.x - 1, a.y - 1, 3, 3);
}

double GreatCircle(double latitude1, double longitude1, double latitude2, double longitude2,
                   double &azimuth) {
    constexpr double kRad = 0.017453292519943295;
    constexpr double kFullPi = 3.14159265358979323846;
    const double p1 = latitude1 * kRad, p2 = latitude2 * kRad;
    const double l1 = longitude1 * kRad, l2 = longitude2 * kRad;
    // Rounding can push the cosine of a tiny or antipodal angle just past +-1,
    // where acos gives NaN.
    const double cosC =
        std::clamp(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(l1 - l2), -1.0, 1.0);
    const double c = std::acos(cosC);
    const double distance = 6371.2 * c;
    const double denom = std::cos(p2) * std::sin(c);
    const double q = denom == 0 ? 0 : (std::sin(p1) - std::sin(p2) * std::cos(c)) / denom;
    double a;
    if (q >= 1)
        a = 0;
    else if (q <= -1)
        a = kFullPi;
    else
        a = std::acos(q);
    a = a / kRad;
    if (std::sin(l2 - l1) < 0)
        a = 360 - a;
    azimuth = 360 - a;
    return distance;
}
