/*
 * RecordingSurface turns each draw call into a RecordedCall with integer coordinates from toPixel.
 * In record it stamps the call with the colour, pen and font then in force. Calls with a
 * non-finite coordinate are dropped rather than recorded. log renders the list through
 * RecordedCall::toString for comparison. RecordingPicture gives a picture of non-zero depth its
 * own recording surface, and ScopedRecordingPictures installs a factory that makes such pictures,
 * restoring the earlier factory when it is destroyed.
 */
#include "tests/support/recording_drawing.h"

#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Opaque colours print as #rrggbb and others as #aarrggbb, so a change in alpha shows in the log.
QString colorText(const QColor &c) {
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QString shapeKindText(VectorShape::Kind k) {
    switch (k) {
    case VectorShape::Kind::Text:
        return QStringLiteral("text");
    case VectorShape::Kind::Line:
        return QStringLiteral("line");
    case VectorShape::Kind::Figure:
        return QStringLiteral("figure");
    case VectorShape::Kind::Oval:
        return QStringLiteral("oval");
    case VectorShape::Kind::Rect:
        return QStringLiteral("rect");
    case VectorShape::Kind::Arc:
        return QStringLiteral("arc");
    }
    // Reached only for a value outside the listed kinds, which gives an empty name.
    return QString();
}

} // namespace

// A red fill at 0, 0 of 10 by 5 gives "fillrect 0 0 10 5 #ff0000". A "picture" call prints only
// its five numbers.
QString RecordedCall::toString() const {
    QString out = op;
    for (int a : args)
        out += u' ' + QString::number(a);
    if (op == u"string") {
        out += QStringLiteral(" \"") + text + QStringLiteral("\" ") + colorText(color) + u' ' + font + u' ' +
               doubleToText(size);
    } else if (op == u"line" || op == u"rect") {
        out += u' ' + colorText(color) + u' ' + QString::number(penWidth) + u'x' + QString::number(penHeight);
    } else if (op == u"fillrect" || op == u"filloval") {
        out += u' ' + colorText(color);
    } else if (op == u"shape") {
        out += u' ' + shapeKindText(shape.kind);
        if (shape.kind == VectorShape::Kind::Text)
            out += QStringLiteral(" \"") + shape.text + u'"';
    }
    return out;
}

RecordingSurface::RecordingSurface(int width, int height) : m_width(width), m_height(height) {}

int RecordingSurface::textHeight() const {
    // At size 16 the height is 19 and the ascent 14, and "abc" measures 27.0.
    return toPixel(19.0 / 16.0 * m_textSize);
}

int RecordingSurface::textAscent() const {
    return toPixel(7.0 / 8.0 * m_textSize);
}

double RecordingSurface::stringWidth(const QString &s) const {
    return 9.0 / 16.0 * m_textSize * static_cast<double>(s.size());
}

// Overwrites the state fields, so callers fill in only op, args and the payload.
void RecordingSurface::record(RecordedCall c) {
    c.color = m_foreColor;
    c.penWidth = m_penWidth;
    c.penHeight = m_penHeight;
    c.font = m_textFont;
    c.size = m_textSize;
    m_calls.push_back(std::move(c));
}

void RecordingSurface::drawString(const QString &s, double x, double y) {
    // Nothing is recorded when either coordinate is NaN or infinite.
    if (!allFinite({x, y}))
        return;
    RecordedCall c;
    c.op = QStringLiteral("string");
    c.args = {toPixel(x), toPixel(y)};
    c.text = s;
    record(std::move(c));
}

void RecordingSurface::recordCoordinates(const QString &op, double a, double b, double c, double d) {
    if (!allFinite({a, b, c, d}))
        return;
    RecordedCall call;
    call.op = op;
    call.args = {toPixel(a), toPixel(b), toPixel(c), toPixel(d)};
    record(std::move(call));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2) {
    recordCoordinates(QStringLiteral("line"), x1, y1, x2, y2);
}

void RecordingSurface::drawRect(double x, double y, double w, double h) {
    recordCoordinates(QStringLiteral("rect"), x, y, w, h);
}

void RecordingSurface::fillRect(double x, double y, double w, double h) {
    recordCoordinates(QStringLiteral("fillrect"), x, y, w, h);
}

void RecordingSurface::fillOval(double x, double y, double w, double h) {
    recordCoordinates(QStringLiteral("filloval"), x, y, w, h);
}

void RecordingSurface::drawPicture(const Picture &p, double x, double y) {
    if (!allFinite({x, y}))
        return;
    RecordedCall c;
    c.op = QStringLiteral("picture");
    c.args = {toPixel(x), toPixel(y), p.width(), p.height(), p.depth()};
    // The shared reference keeps the drawn picture alive as long as the call, so a test can still
    // read that picture's own recorder afterwards.
    c.picture = p.weak_from_this().lock();
    record(std::move(c));
}

void RecordingSurface::drawShape(const VectorShape &s, double x, double y) {
    // A shape that isFinite rejects is dropped just like a bad position.
    if (!allFinite({x, y}) || !isFinite(s))
        return;
    RecordedCall c;
    c.op = QStringLiteral("shape");
    c.args = {toPixel(x), toPixel(y)};
    c.shape = s;
    record(std::move(c));
}

// An empty op keeps every call.
QStringList RecordingSurface::log(const QString &op) const {
    QStringList out;
    for (const RecordedCall &c : m_calls)
        if (op.isEmpty() || c.op == op)
            out << c.toString();
    return out;
}

// Negative sizes are clamped to 0. A depth of 0 makes no surface, so surface() and recorder()
// return null.
RecordingPicture::RecordingPicture(int width, int height, int depth)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_depth(depth) {
    if (depth != 0)
        m_surface = std::make_unique<RecordingSurface>(m_width, m_height);
}

std::shared_ptr<Picture> RecordingPictureFactory::newPicture(int width, int height, int depth) {
    return std::make_shared<RecordingPicture>(width, height, depth);
}

// The previous factory is taken before the swap so the destructor can put it back; nested scopes
// restore in reverse order.
ScopedRecordingPictures::ScopedRecordingPictures() : m_previous(&pictureFactory()) {
    setPictureFactory(&m_factory);
}

ScopedRecordingPictures::~ScopedRecordingPictures() {
    setPictureFactory(m_previous);
}
