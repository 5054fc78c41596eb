#pragma once
// The recording implementation of the drawing layer, for tests: every call is
// logged with its integer coordinates and the colour, pen and font in force, and
// text is measured with fixed metrics (height = trunc(19/16 x size),
// ascent = trunc(7/8 x size), width = 9/16 x size x characters).

#include "draw/drawing.h"

// One logged call. `op` is one of "string", "line", "rect", "fillrect", "filloval",
// "picture", "shape". `args` holds the integer coordinates of the call in its
// argument order (for "picture": x, y, width, height, depth; for "shape": x, y).
struct RecordedCall {
    QString op;
    std::vector<int> args;
    QString text; // string drawn
    QColor color; // foreground colour in force
    int penWidth = 1;
    int penHeight = 1;
    QString font;
    float size = 0;
    // "picture": the picture drawn (null when it was not made by a factory and
    // so cannot be shared).
    std::shared_ptr<const Picture> picture;
    VectorShape shape; // "shape": the shape drawn
    // One-line form used in test comparisons, e.g. "line 1 2 3 4 #000000 1x1".
    QString toString() const;
};

class RecordingSurface : public Surface {
public:
    RecordingSurface(int width, int height);
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int textHeight() const override;
    int textAscent() const override;
    double stringWidth(const QString &s) const override;
    void drawString(const QString &s, double x, double y) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPicture(const Picture &p, double x, double y) override;
    void drawShape(const VectorShape &s, double x, double y) override;

    const std::vector<RecordedCall> &calls() const { return m_calls; }
    // The calls in their one-line form, optionally only those of one op.
    QStringList log(const QString &op = QString()) const;
    void clear() { m_calls.clear(); }

private:
    void record(RecordedCall c);
    // Records `op` with four coordinates; a call with any of them not finite is dropped.
    void recordCoordinates(const QString &op, double a, double b, double c, double d);
    int m_width, m_height;
    std::vector<RecordedCall> m_calls;
};

// A picture whose surface records.
class RecordingPicture : public Picture {
public:
    RecordingPicture(int width, int height, int depth);
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int depth() const override { return m_depth; }
    Surface *surface() override { return m_surface.get(); }
    RecordingSurface *recorder() { return m_surface.get(); }

private:
    int m_width, m_height, m_depth;
    std::unique_ptr<RecordingSurface> m_surface;
};

class RecordingPictureFactory : public PictureFactory {
public:
    std::shared_ptr<Picture> newPicture(int width, int height, int depth) override;
};

// Installs the recording factory for the life of the object (tests).
class ScopedRecordingPictures {
public:
    ScopedRecordingPictures();
    ~ScopedRecordingPictures();
    ScopedRecordingPictures(const ScopedRecordingPictures &) = delete;
    ScopedRecordingPictures &operator=(const ScopedRecordingPictures &) = delete;

private:
    RecordingPictureFactory m_factory;
    PictureFactory *m_previous;
};
