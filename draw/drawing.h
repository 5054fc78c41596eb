#pragma once
// The drawing layer: every picture of the application (graphs, map, demodulator
// display) is drawn through these classes so that geometry is exact and testable.
// Two implementations exist: a Qt one (QImage + QPainter) and a recording one for
// tests that logs each call with integer coordinates and measures text with fixed
// metrics.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// The one conversion of a coordinate to an integer: truncation toward zero,
// saturating at +-2^30, NaN gives 0. Inline: chart lines convert every point.
inline int toPixel(double v) {
    constexpr double limit = 1073741824.0; // 2^30
    // NaN fails both tests.
    if (v > -limit && v < limit) [[likely]]
        return static_cast<int>(v);
    if (v >= limit)
        return 1 << 30;
    if (v <= -limit)
        return -(1 << 30);
    return 0;
}

// One vector shape. Rectangles, ovals and arcs are placed by their centre (x, y);
// a text shape by the middle of its baseline, turned about that point by
// `rotation` radians (positive turns clockwise on screen); a line runs from
// (x, y) to (x2, y2); a figure is a closed, filled polygon whose points are
// relative to (x, y). Arc angles are radians measured clockwise from three
// o'clock. Opacities are percentages: 0 shows nothing, 100 is opaque.
struct VectorShape {
    enum class Kind { Text, Line, Figure, Oval, Rect, Arc };
    Kind kind = Kind::Line;
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;
    double width = 0, height = 0;
    double startAngle = 0, arcAngle = 0;
    double rotation = 0;
    std::vector<QPointF> points;
    QString text;
    QString textFont = QStringLiteral("System");
    double textSize = 12;
    QColor borderColor{0, 0, 0};
    QColor fillColor{0, 0, 0};
    double borderWidth = 1;
    double borderOpacity = 100;
    double fillOpacity = 100;
};

// Lines of one pen, kept compactly in a vector picture: a long chart line
// would otherwise take one VectorShape of some 200 bytes per segment. The
// points, taken two at a time, are the ends of the lines, in whole pixels
// relative to the picture's corner; each line is drawn as a line shape of that
// colour and border width would draw it (a line from a point to itself draws
// that pixel).
struct LineRun {
    std::vector<QPoint> points;
    QColor color{0, 0, 0}; // opacity included
    double width = 1;
    // The run is drawn after the picture's first `position` shapes and before
    // the others.
    std::size_t position = 0;
};

class Picture;

// True when every coordinate, size and angle of the shape is finite; a shape
// that is not is dropped by every surface.
bool isFinite(const VectorShape &s);

// Whether every coordinate of a draw call is finite; a call with one that is
// not is dropped.
bool allFinite(std::initializer_list<double> values);

// A drawing surface. Coordinates are Doubles converted with toPixel() where they
// reach the surface; a call with a non-finite coordinate is dropped. Strings are
// drawn with the left end of their baseline at the given point.
class Surface {
public:
    virtual ~Surface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &c) { m_foreColor = c; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int w) { m_penWidth = w; }
    int penHeight() const { return m_penHeight; }
    void setPenHeight(int h) { m_penHeight = h; }
    QString textFont() const { return m_textFont; }
    void setTextFont(const QString &f) { m_textFont = f; }
    float textSize() const { return m_textSize; }
    void setTextSize(float s) { m_textSize = s; }

    // Metrics of the current font and size.
    virtual int textHeight() const = 0;
    virtual int textAscent() const = 0;
    virtual double stringWidth(const QString &s) const = 0;

    virtual void drawString(const QString &s, double x, double y) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void fillOval(double x, double y, double w, double h) = 0;
    // Fills one w x h oval at each corner, in order, as fillOval() would.
    virtual void fillOvals(std::span<const QPointF> corners, double w, double h);
    // Places the picture's top-left corner at (x, y), at its own size.
    virtual void drawPicture(const Picture &p, double x, double y) = 0;
    // Draws a shape with its placement point moved to (x, y).
    virtual void drawShape(const VectorShape &s, double x, double y) = 0;
    // Draws each line, its ends whole pixels already (as toPixel() gives
    // them), in order as drawLine() would; surfaces that can, hand them to the
    // painter at once.
    virtual void drawLines(std::span<const QLine> lines);

protected:
    QColor m_foreColor{0, 0, 0};
    int m_penWidth = 1;
    int m_penHeight = 1;
    QString m_textFont = QStringLiteral("System");
    float m_textSize = 12;
};

// An off-screen picture. Depth 32 gives a raster picture with its own surface;
// depth 0 gives a vector picture that only holds `shapes`, drawn in list order,
// and `lineRuns`, each drawn at its position among the shapes.
// Pictures made by a factory are shared, so a recording surface can keep the
// pictures drawn onto it alive for inspection.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    virtual ~Picture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int depth() const = 0;
    bool transparent = false;
    // The picture's surface; nullptr for a vector picture.
    virtual Surface *surface() = 0;
    std::vector<VectorShape> shapes;
    // In drawing order: positions do not decrease.
    std::vector<LineRun> lineRuns;
};

// Makes pictures of one implementation. The application uses the Qt factory;
// tests install the recording factory so that measurements use fixed metrics.
class PictureFactory {
public:
    virtual ~PictureFactory() = default;
    virtual std::shared_ptr<Picture> newPicture(int width, int height, int depth) = 0;
};

// The factory in force (the Qt one unless a test installed another).
PictureFactory &pictureFactory();
// Installs a factory; nullptr restores the Qt factory. The caller keeps ownership.
void setPictureFactory(PictureFactory *factory);
