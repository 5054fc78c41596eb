#pragma once
// A free text label of a graph, placed at fractions of the plot body's width and
// height and drawn after the graph's series.

#include "draw/drawing.h"

#include <QColor>
#include <QString>
#include <memory>

class GTLabel {
public:
    // The fractions are stored as given; the setters below clamp them to 0..1.
    GTLabel(double x, double y, const QString &text);

    void x(double v);
    void y(double v);
    double x() const { return myX; }
    double y() const { return myY; }

    // Draws the text with its baseline's left end at the label's fractions of
    // the rectangle (left, top, width, height), neither wrapped nor fitted.
    void Render(Surface &g, int left, int top, int width, int height) const;

    void Resolution(int r) { myResolution = r; }
    int Resolution() const { return myResolution; }
    void textSize(int s) { myTextSize = s; }
    int textSize() const { return myTextSize; }

    QString textFont = QStringLiteral("System");
    QColor textColor{0, 0, 0};
    QString text;

private:
    int myTextSize = 12;
    double myX = 0;
    double myY = 0;
    int myResolution = 72;
};
using GTLabelPtr = std::shared_ptr<GTLabel>;
