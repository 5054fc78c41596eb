#pragma once
// The Qt implementation of the drawing layer: pictures are QImages in
// Format_ARGB32_Premultiplied, filled transparent at creation, drawn with
// QPainter (antialiasing off for lines and rectangles; a pen width of 0 draws
// nothing). Font names map as "System" -> the general system font family,
// "Times" -> Liberation Serif, "Courier" -> a monospace family; sizes are pixels.

#include "draw/dot_list.h"
#include "draw/drawing.h"
#include "draw/toolkit_fonts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

// A surface drawing on a QImage (which must outlive it). Text needs a
// QGuiApplication for the font database. One QPainter stays open on the image
// from the first draw call until endPainting() or the surface's end, because
// opening a painter per call costs more than most calls themselves. Each call
// sets the painter state it uses (antialiasing, pen, brush, font) and restores
// any other state it changes. Short lines of an opaque pen may wait as pixels
// until the next call that draws something else or endPainting(), so the
// image is finished only after endPainting(). The surface's shortcuts apply
// on a plain pixel grid only (see plainPixelGrid()); on an image of another
// format or device pixel ratio it makes plain QPainter calls.
class QtSurface : public Surface {
public:
    explicit QtSurface(QImage *image);
    ~QtSurface() override;
    QtSurface(const QtSurface &) = delete;
    QtSurface &operator=(const QtSurface &) = delete;
    // Closes the open painter, if any, so that the image may be read or copied
    // as finished. The next draw call opens a new one.
    void endPainting();
    int width() const override;
    int height() const override;
    int textHeight() const override;
    int textAscent() const override;
    double stringWidth(const QString &s) const override;
    void drawString(const QString &s, double x, double y) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void fillOvals(std::span<const QPointF> corners, double w, double h) override;
    void drawPicture(const Picture &p, double x, double y) override;
    void drawShape(const VectorShape &s, double x, double y) override;
    void drawLines(std::span<const QLine> lines) override;

    // Draws a shape with its placement point at (x, y), without converting
    // that point to whole pixels (shapes of a vector picture sit at fractional
    // offsets from the picture's corner), showing only within `clip` when one
    // is given.
    static void paintShape(QPainter &painter, const VectorShape &s, double x, double y,
                           const QRect *clip = nullptr);
    // Draws a vector picture's shapes in list order, each placed at its own
    // point offset by (dx, dy), leaving out shapes that are not finite, and its
    // line runs at their places among them, showing only within `clip`, a
    // part of the painter's device. The painter's pen, brush, hints and clip
    // are left changed: the caller saves them.
    static void paintShapes(QPainter &painter, const Picture &picture, double dx, double dy,
                            const QRect &clip);

private:
    // An antialiased filled oval of one size and colour drawn once onto a
    // transparent image. Stamping it at a whole-pixel position gives the same
    // pixels as filling the oval there, at a small part of the cost.
    struct OvalStamp {
        QSize size;
        QColor color;
        QImage image;
    };
    // The font of the text font and size in force, made anew when they or the
    // application's font change.
    const QFont &currentFont() const;
    // The key of a text in the current font to the kept widths and layouts;
    // call currentFont() first.
    QString textKey(const QString &s) const { return m_textKeyStart + s; }
    // The open painter, opened if need be: the one way every call reaches it.
    // The dots that lines left waiting are drawn first, so that what the
    // caller draws comes over them, unless the caller is about to add dots
    // of their colour (`addingDotsOf`), which may then wait for more.
    QPainter &painter(const QColor *addingDotsOf = nullptr);
    // Antialiasing off and the pen of the colour and pen size in force.
    void setLinePen(QPainter &p);
    // Whether lines[i] runs from a point to itself that a neighbouring line
    // covers, for an opaque pen up to two pixels wide.
    static bool coveredPoint(std::span<const QLine> lines, std::size_t i);
    const QImage &ovalStamp(QSize size, const QColor &color);
    QImage *m_image;
    std::unique_ptr<QPainter> m_painter;
    // The font of the last text font and size asked for, and the
    // application's font it was made from, kept because metrics are read many
    // times between changes.
    mutable QString m_fontName;
    mutable float m_fontSize = -1;
    mutable QFont m_font, m_fontBase;
    // The font's key as the start of a key to the kept text widths and
    // layouts, made when the font changes.
    mutable QString m_textKeyStart;
    // The current font's height and ascent, measured when it changes.
    mutable int m_fontHeight = 0, m_fontAscent = 0;
    // The stamps made so far, the most recently used first.
    std::vector<OvalStamp> m_ovalStamps;
    // The pen setLinePen() made last.
    QPen m_linePen{QColor(0, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin};
    // Pixels of short lines of one opaque colour, waiting to be drawn together.
    DotList m_dots;
    QColor m_dotsColor;
    // The lines of a drawLines() call that go to the painter.
    std::vector<QLine> m_restLines;
};

class QtPicture : public Picture {
public:
    QtPicture(int width, int height, int depth);
    // A raster picture (depth 32) holding a copy of the image, converted to the
    // surface format; used for pictures opened from files.
    explicit QtPicture(const QImage &image);
    // The surface points at this picture's own image, so a picture is not copied.
    QtPicture(const QtPicture &) = delete;
    QtPicture &operator=(const QtPicture &) = delete;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int depth() const override { return m_depth; }
    Surface *surface() override { return m_surface.get(); }
    // The raster content (null image for a vector picture), finished: reading
    // it closes the surface's open painter.
    const QImage &image() const;
    // The content as an image: the raster, or the shapes rendered onto a
    // transparent image of the picture's size.
    QImage toImage() const;

private:
    int m_width, m_height, m_depth;
    QImage m_image;
    std::unique_ptr<QtSurface> m_surface;
};

class QtPictureFactory : public PictureFactory {
public:
    std::shared_ptr<Picture> newPicture(int width, int height, int depth) override;
};
