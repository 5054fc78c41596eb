#include "draw/qt_drawing.h"

#include "draw/learned_line_pixels.h"
#include "draw/line_batch.h"
#include "draw/painter_state.h"
#include "draw/row_column_lines.h"
#include "draw/text_layouts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

namespace {

// The colour with its alpha scaled by an opacity in percent (clamped to 0..100).
QColor withOpacity(QColor c, double percent) {
    const double f = std::clamp(percent, 0.0, 100.0) / 100.0;
    c.setAlphaF(static_cast<float>(c.alphaF() * f));
    return c;
}

// The surface's open painter with its state saved on entry and restored on
// exit, for calls that change state beyond what every call sets for itself
// (clipping, transforms, opacity).
class SavedPainter {
public:
    explicit SavedPainter(QPainter &p) : m_p(p) { m_p.save(); }
    ~SavedPainter() { m_p.restore(); }
    SavedPainter(const SavedPainter &) = delete;
    SavedPainter &operator=(const SavedPainter &) = delete;
    QPainter &operator*() { return m_p; }
    QPainter *operator->() { return &m_p; }

private:
    QPainter &m_p;
};

constexpr double radiansToDegrees = 180.0 / std::numbers::pi;

// Ovals from 3 to 64 pixels on a side are drawn from a cached stamp. Qt's
// antialiased coverage of a 2 x 2 oval differs with its position (its curve
// flattening falls on a tie), so smaller ovals are filled in place; larger
// ones are rare and would make large stamps.
constexpr int minStampSide = 3;
constexpr int maxStampSide = 64;

bool stampSized(int64_t w, int64_t h) {
    return w >= minStampSide && h >= minStampSide && w <= maxStampSide && h <= maxStampSide;
}

// Whether a w x h box at (left, top) reaches a width x height image. The sums
// are taken in 64 bits, since coordinates near the limits of toPixel()
// overflow int.
bool reachesImage(int64_t left, int64_t top, int64_t w, int64_t h, int width, int height) {
    return left < width && top < height && left + w > 0 && top + h > 0;
}
constexpr std::size_t maxOvalStamps = 16;
} // namespace

QtSurface::QtSurface(QImage *image) : m_image(image) {}

QtSurface::~QtSurface() {
    endPainting();
}

void QtSurface::endPainting() {
    if (!m_painter)
        return;
    painter().end();
    m_painter.reset();
}

QPainter &QtSurface::painter(const QColor *addingDotsOf) {
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(m_image);
    QPainter &p = *m_painter;
    if (!m_dots.empty() && !(addingDotsOf && *addingDotsOf == m_dotsColor)) {
        setAntialiasing(p, false);
        p.setPen(QPen(m_dotsColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_dots.draw(p, QRect(0, 0, m_image->width(), m_image->height()));
    }
    return p;
}

int QtSurface::width() const {
    return m_image ? m_image->width() : 0;
}

int QtSurface::height() const {
    return m_image ? m_image->height() : 0;
}

const QFont &QtSurface::currentFont() const {
    // A toolkit font takes its other properties from the application's font,
    // which may change between calls (a default QFont is that font).
    const QFont base;
    if (m_fontName != m_textFont || m_fontSize != m_textSize || !(m_fontBase == base)) {
        const ToolkitFont kept = keptToolkitFont(m_textFont, m_textSize);
        m_font = kept.font;
        m_fontBase = base;
        m_fontName = m_textFont;
        m_fontSize = m_textSize;
        // The kept widths and layouts are keyed by the font drawn with.
        m_textKeyStart = kept.key;
        m_textKeyStart += QChar(0x1f);
        const QFontMetrics metrics(m_font);
        m_fontHeight = metrics.height();
        m_fontAscent = metrics.ascent();
    }
    return m_font;
}

int QtSurface::textHeight() const {
    if (!(m_textSize > 0))
        return 0;
    currentFont();
    return m_fontHeight;
}

int QtSurface::textAscent() const {
    if (!(m_textSize > 0))
        return 0;
    currentFont();
    return m_fontAscent;
}

double QtSurface::stringWidth(const QString &s) const {
    if (!(m_textSize > 0))
        return 0;
    // A plot measures the same titles and tick labels on every paint, and
    // shaping a text costs more than drawing it; the widths measured so far
    // are kept for every surface of the thread.
    const QFont &font = currentFont();
    return keptWidth(textKey(s), font, s);
}

void QtSurface::drawString(const QString &s, double x, double y) {
    if (!allFinite({x, y}) || !(m_textSize > 0) || !m_image || m_image->isNull())
        return;
    QPainter &p = painter();
    setAntialiasing(p, false);
    p.setPen(m_foreColor);
    const QPoint at(toPixel(x), toPixel(y));
    const QFont &font = currentFont();
    if (plainPixelGrid(p)) {
        if (const TextLayout *layout = keptLayout(textKey(s), font, s)) {
            for (const QGlyphRun &run : layout->runs)
                p.drawGlyphRun(QPointF(at.x(), at.y() - layout->ascent), run);
            return;
        }
    }
    p.setFont(font);
    p.drawText(at, s);
}

void QtSurface::drawLine(double x1, double y1, double x2, double y2) {
    if (!allFinite({x1, y1, x2, y2}) || m_penWidth <= 0 || m_penHeight <= 0 || !m_image || m_image->isNull())
        return;
    QPainter &p = painter();
    const QLine line(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2));
    // Grid lines and ticks run along rows and columns; as rectangles they are
    // filled a row at a time instead of a pixel at a time.
    const int width = std::max(m_penWidth, m_penHeight);
    setAntialiasing(p, false);
    if (alongRowOrColumn(line) && linesMayGoAsRects(p, m_foreColor, width)) {
        p.fillRect(coveredRect(line), m_foreColor);
        return;
    }
    setLinePen(p);
    p.drawLine(line);
}

bool QtSurface::coveredPoint(std::span<const QLine> lines, std::size_t i) {
    // An outline starts with a line from its first point to itself, which
    // adds nothing when a line of some length before or after it ends on its
    // point: an opaque pixel drawn again stays as it is, and the other line
    // covers the point's pixels. A one-pixel pen draws both ends of every
    // line. A two-pixel pen draws the point as the 2 x 2 pixels around it,
    // whose centres lie 0.71 from it, and the other line's square cap covers
    // everything within 1 of its end, whatever the line's direction. (At 3
    // pixels Qt's square of the point reaches past the cap.)
    const auto endsOn = [](const QLine &l, QPoint p) {
        return l.p1() != l.p2() && (l.p1() == p || l.p2() == p);
    };
    const QLine &l = lines[i];
    return l.p1() == l.p2() && ((i > 0 && endsOn(lines[i - 1], l.p1())) ||
                                (i + 1 < lines.size() && endsOn(lines[i + 1], l.p1())));
}

void QtSurface::setLinePen(QPainter &p) {
    setAntialiasing(p, false);
    // A square cap includes both end points, as a pen dragged from end to end
    // does. The pen is set only when it changes: outlines draw thousands of
    // lines with one pen.
    // The pen last made is kept, and the painter shares it once set, so that
    // the usual test is of one pointer.
    const int width = std::max(m_penWidth, m_penHeight);
    if (m_linePen.width() != width || m_linePen.color() != m_foreColor)
        m_linePen = QPen(m_foreColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (!(p.pen() == m_linePen))
        p.setPen(m_linePen);
}

void QtSurface::drawLines(std::span<const QLine> lines) {
    if (m_penWidth <= 0 || m_penHeight <= 0 || !m_image || m_image->isNull() || lines.empty())
        return;
    // One pen for all (a map draws thousands of outlines).
    const int width = std::max(m_penWidth, m_penHeight);
    const bool opaqueThin = width <= 2 && m_foreColor.alpha() == 255;
    // Dots of another colour go first; those of this one may wait for more.
    QPainter &p = painter(opaqueThin ? &m_foreColor : nullptr);
    setLinePen(p);
    if (!opaqueThin || !plainPixelGrid(p)) {
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        return;
    }
    // An opaque pen drawn over itself leaves a pixel as it is, so the lines
    // may go in any order and in any grouping. Short lines clear of the
    // edges go as their footprints' pixels, gathered until something else is
    // drawn; a zoomed-out map is mostly such lines. Points that a
    // neighbouring line covers are left out. The other lines go in one call.
    m_dotsColor = m_foreColor;
    LineFootprints &learned = lineFootprints();
    const int left = LineFootprints::clearance, top = LineFootprints::clearance;
    const int right = m_image->width() - 1 - LineFootprints::clearance;
    const int bottom = m_image->height() - 1 - LineFootprints::clearance;
    const auto clear = [&](QPoint q) {
        return q.x() >= left && q.x() <= right && q.y() >= top && q.y() <= bottom;
    };
    std::vector<QLine> &rest = m_restLines;
    rest.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QLine &l = lines[i];
        if (l.p1() == l.p2() && coveredPoint(lines, i))
            continue;
        if (clear(l.p1()) && clear(l.p2()) && LineFootprints::hasFootprint(l)) {
            for (const QPoint d : learned.of(width, l))
                m_dots.add(l.p1() + d);
            continue;
        }
        rest.push_back(l);
    }
    if (!rest.empty())
        p.drawLines(rest.data(), static_cast<int>(rest.size()));
}

namespace {
// The part of the rectangle at (left, top), w x h pixels, that lies on a
// width x height image; empty when none does. The sums are taken in 64 bits,
// since coordinates and sizes near the limits of toPixel() overflow int.
QRect partOnImage(int64_t left, int64_t top, int64_t w, int64_t h, int width, int height) {
    const int64_t x1 = std::max<int64_t>(left, 0), y1 = std::max<int64_t>(top, 0);
    const int64_t x2 = std::min<int64_t>(left + w, width), y2 = std::min<int64_t>(top + h, height);
    if (x2 <= x1 || y2 <= y1)
        return {};
    return QRect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
}
} // namespace

void QtSurface::drawRect(double x, double y, double w, double h) {
    if (!allFinite({x, y, w, h}) || m_penWidth <= 0 || m_penHeight <= 0 || !m_image || m_image->isNull())
        return;
    const int64_t left = toPixel(x), top = toPixel(y), rw = toPixel(w), rh = toPixel(h);
    if (rw <= 0 || rh <= 0)
        return;
    // The outline lies inside the rectangle: pen width thick at the sides,
    // pen height thick at the top and bottom. Only what lies on the image is
    // filled.
    const int64_t pw = std::min<int64_t>(m_penWidth, rw), ph = std::min<int64_t>(m_penHeight, rh);
    const int iw = m_image->width(), ih = m_image->height();
    const QRect bands[] = {partOnImage(left, top, rw, ph, iw, ih),
                           partOnImage(left, top + rh - ph, rw, ph, iw, ih),
                           partOnImage(left, top + ph, pw, rh - 2 * ph, iw, ih),
                           partOnImage(left + rw - pw, top + ph, pw, rh - 2 * ph, iw, ih)};
    QPainter &p = painter();
    setAntialiasing(p, false);
    for (const QRect &band : bands)
        if (!band.isEmpty())
            p.fillRect(band, m_foreColor);
}

void QtSurface::fillRect(double x, double y, double w, double h) {
    if (!allFinite({x, y, w, h}) || !m_image || m_image->isNull())
        return;
    const QRect r =
        partOnImage(toPixel(x), toPixel(y), toPixel(w), toPixel(h), m_image->width(), m_image->height());
    if (r.isEmpty())
        return;
    QPainter &p = painter();
    setAntialiasing(p, false);
    p.fillRect(r, m_foreColor);
}

void QtSurface::fillOval(double x, double y, double w, double h) {
    if (!allFinite({x, y}))
        return;
    const QPointF corner(x, y);
    fillOvals(std::span(&corner, 1), w, h);
}

void QtSurface::fillOvals(std::span<const QPointF> corners, double w, double h) {
    if (!allFinite({w, h}) || !m_image || m_image->isNull() || corners.empty())
        return;
    const int64_t ow = toPixel(w), oh = toPixel(h);
    if (ow <= 0 || oh <= 0)
        return;
    QPainter &p = painter();
    // A track draws thousands of small dots of one size and colour: on a
    // plain pixel grid they are stamped from one image, each at its corner's
    // whole pixel. Other ovals are filled in place.
    const QImage *stamp =
        stampSized(ow, oh) && plainPixelGrid(p) ? &ovalStamp(QSize(int(ow), int(oh)), m_foreColor) : nullptr;
    if (!stamp) {
        setAntialiasing(p, true);
        p.setPen(Qt::NoPen);
        p.setBrush(m_foreColor);
    }
    const int iw = m_image->width(), ih = m_image->height();
    for (const QPointF &c : corners) {
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()))
            continue;
        // An oval wholly off the image draws nothing; one that reaches it
        // stays within the range of int at its far edge.
        const int64_t left = toPixel(c.x()), top = toPixel(c.y());
        if (!reachesImage(left, top, ow, oh, iw, ih))
            continue;
        const QRect box(static_cast<int>(left), static_cast<int>(top), static_cast<int>(ow),
                        static_cast<int>(oh));
        if (stamp)
            p.drawImage(box.topLeft(), *stamp);
        else
            p.drawEllipse(QRectF(box));
    }
}

const QImage &QtSurface::ovalStamp(QSize size, const QColor &color) {
    const auto found = std::find_if(m_ovalStamps.begin(), m_ovalStamps.end(),
                                    [&](const OvalStamp &s) { return s.size == size && s.color == color; });
    if (found != m_ovalStamps.end()) {
        std::rotate(m_ovalStamps.begin(), found, found + 1);
        return m_ovalStamps.front().image;
    }
    if (m_ovalStamps.size() >= maxOvalStamps)
        m_ovalStamps.pop_back();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        setAntialiasing(p, true);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    }
    m_ovalStamps.insert(m_ovalStamps.begin(), OvalStamp{size, color, std::move(image)});
    return m_ovalStamps.front().image;
}

void QtSurface::drawPicture(const Picture &pic, double x, double y) {
    if (!allFinite({x, y}) || !m_image || m_image->isNull())
        return;
    const int px = toPixel(x), py = toPixel(y);
    if (pic.depth() == 0) {
        // A vector picture shows only within its own bounds, like a raster one.
        const QRect shown =
            partOnImage(px, py, pic.width(), pic.height(), m_image->width(), m_image->height());
        if (shown.isEmpty())
            return;
        SavedPainter saved(painter());
        paintShapes(*saved, pic, px, py, shown);
        return;
    }
    if (const auto *q = dynamic_cast<const QtPicture *>(&pic)) {
        // Take the finished source first: reading it closes its painter, which
        // is this surface's own when a picture is drawn onto itself.
        const QImage source = q->image();
        if (source.isNull())
            return;
        SavedPainter saved(painter());
        saved->drawImage(QPoint(px, py), source);
    }
}

void QtSurface::drawShape(const VectorShape &s, double x, double y) {
    if (!allFinite({x, y}) || !isFinite(s) || !m_image || m_image->isNull())
        return;
    SavedPainter saved(painter());
    QPainter &p = *saved;
    paintShape(p, s, toPixel(x), toPixel(y));
}

void QtSurface::paintShapes(QPainter &p, const Picture &picture, double dx, double dy, const QRect &clip) {
    // A plot's series and the axes' grids are runs of lines, the bulk of most
    // pictures. paintShape() would save the state, set a pen, a brush and the
    // hints, draw, and restore; a line's pixels depend only on the pen and the
    // antialiasing hint, and paintShape() restores whatever it changes for
    // other shapes. So consecutive lines of one pen go to the painter together.
    // On a plain pixel grid the lines keep to the clip themselves, so that
    // the painter stays unclipped for their shortcuts, and each other shape
    // is clipped on its own; elsewhere the painter clips everything.
    const bool plain = plainPixelGrid(p);
    if (!plain)
        p.setClipRect(clip, Qt::IntersectClip);
    const QRect *shapeClip = plain ? &clip : nullptr;
    LineBatch batch(p, plain ? std::optional<QRect>(clip) : std::nullopt);
    // The last border colour and opacity seen, and their combination.
    bool haveBorder = false;
    QColor borderColor, lineColor;
    double borderOpacity = 0;
    const std::vector<VectorShape> &shapes = picture.shapes;
    const std::vector<LineRun> &runs = picture.lineRuns;
    std::size_t nextRun = 0;
    const auto drawRunsUpTo = [&](std::size_t position) {
        for (; nextRun < runs.size() && runs[nextRun].position <= position; ++nextRun) {
            const LineRun &run = runs[nextRun];
            if (!(run.width > 0) || run.color.alpha() == 0)
                continue;
            for (std::size_t i = 1; i < run.points.size(); i += 2) {
                const QPoint a = run.points[i - 1], b = run.points[i];
                batch.add(run.color, run.width,
                          QLine(toPixel(dx + a.x()), toPixel(dy + a.y()), toPixel(dx + b.x()),
                                toPixel(dy + b.y())));
            }
        }
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        drawRunsUpTo(i);
        const VectorShape &s = shapes[i];
        if (!isFinite(s))
            continue;
        const double x = dx + s.x, y = dy + s.y;
        if (s.kind != VectorShape::Kind::Line) {
            batch.flush();
            paintShape(p, s, x, y, shapeClip);
            continue;
        }
        if (!haveBorder || s.borderColor != borderColor || s.borderOpacity != borderOpacity) {
            borderColor = s.borderColor;
            borderOpacity = s.borderOpacity;
            lineColor = withOpacity(borderColor, borderOpacity);
            haveBorder = true;
        }
        if (!(s.borderWidth > 0) || lineColor.alpha() == 0)
            continue;
        batch.add(lineColor, s.borderWidth,
                  QLine(toPixel(x), toPixel(y), toPixel(x + (s.x2 - s.x)), toPixel(y + (s.y2 - s.y))));
    }
    drawRunsUpTo(std::numeric_limits<std::size_t>::max());
    batch.flush();
}

void QtSurface::paintShape(QPainter &p, const VectorShape &s, double x, double y, const QRect *clip) {
    p.save();
    if (clip)
        p.setClipRect(*clip, Qt::IntersectClip);
    const QColor fill = withOpacity(s.fillColor, s.fillOpacity);
    QPen border(withOpacity(s.borderColor, s.borderOpacity), s.borderWidth, Qt::SolidLine, Qt::SquareCap,
                Qt::MiterJoin);
    const bool hasBorder = s.borderWidth > 0 && border.color().alpha() > 0;
    p.setPen(hasBorder ? border : QPen(Qt::NoPen));
    p.setBrush(fill.alpha() > 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
    const QRectF centred(x - s.width / 2, y - s.height / 2, s.width, s.height);

    switch (s.kind) {
    case VectorShape::Kind::Text: {
        if (!(s.textSize > 0) || s.text.isEmpty() || fill.alpha() == 0)
            break;
        const QFont font = toolkitFont(s.textFont, s.textSize);
        const double w = QFontMetricsF(font).horizontalAdvance(s.text);
        setAntialiasing(p, true);
        p.translate(x, y);
        p.rotate(s.rotation * radiansToDegrees);
        p.setFont(font);
        p.setPen(fill);
        p.drawText(QPointF(-w / 2, 0), s.text);
        break;
    }
    case VectorShape::Kind::Line:
        if (!hasBorder)
            break;
        setAntialiasing(p, false);
        p.drawLine(QPoint(toPixel(x), toPixel(y)),
                   QPoint(toPixel(x + (s.x2 - s.x)), toPixel(y + (s.y2 - s.y))));
        break;
    case VectorShape::Kind::Figure: {
        if (s.points.empty())
            break;
        QPolygonF poly;
        for (const QPointF &pt : s.points)
            poly << QPointF(x + pt.x(), y + pt.y());
        setAntialiasing(p, true);
        p.drawPolygon(poly);
        break;
    }
    case VectorShape::Kind::Oval:
        setAntialiasing(p, true);
        p.drawEllipse(centred);
        break;
    case VectorShape::Kind::Rect:
        setAntialiasing(p, false);
        p.drawRect(centred);
        break;
    case VectorShape::Kind::Arc: {
        // A wedge from the centre; Qt counts angles counter-clockwise, ours run clockwise.
        QPainterPath path;
        path.moveTo(x, y);
        path.arcTo(centred, -s.startAngle * radiansToDegrees, -s.arcAngle * radiansToDegrees);
        path.closeSubpath();
        setAntialiasing(p, true);
        p.drawPath(path);
        break;
    }
    }
    p.restore();
}

QtPicture::QtPicture(int width, int height, int depth)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_depth(depth) {
    if (depth != 0) {
        if (m_width > 0 && m_height > 0) {
            m_image = QImage(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
            m_image.fill(Qt::transparent);
        }
        m_surface = std::make_unique<QtSurface>(&m_image);
    }
}

QtPicture::QtPicture(const QImage &image)
    : m_width(image.width()), m_height(image.height()), m_depth(32),
      m_image(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      m_surface(std::make_unique<QtSurface>(&m_image)) {}

const QImage &QtPicture::image() const {
    if (m_surface)
        m_surface->endPainting();
    return m_image;
}

QImage QtPicture::toImage() const {
    if (m_depth != 0)
        return image();
    if (m_width <= 0 || m_height <= 0)
        return QImage();
    QImage out(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    QtSurface::paintShapes(p, *this, 0, 0, out.rect());
    return out;
}

std::shared_ptr<Picture> QtPictureFactory::newPicture(int width, int height, int depth) {
    return std::make_shared<QtPicture>(width, height, depth);
}
