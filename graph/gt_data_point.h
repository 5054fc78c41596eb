#pragma once
// A data point of the graph toolkit: a list of X values and a list of Y values
// (the first of each is the plotted one) and an optional text label that the
// point places inside a picture where it fits.

#include "graph/drawing.h"

#include <QColor>
#include <QString>
#include <QVarLengthArray>
#include <memory>

class alignas(64) GTDataPoint {
    // Declared first and aligned to a cache line, so that a range scan reads
    // one line per point. One value each inline: most points carry exactly one
    // X and one Y.
    QVarLengthArray<double, 1> myXValue;
    QVarLengthArray<double, 1> myYvalue;
    int myResolution = 72;

public:
    GTDataPoint(double x, double y);

    // The first X and Y values.
    double XValue() const { return myXValue[0]; }
    double YValue() const { return myYvalue[0]; }
    // Value i counted from 0; 0 for an index outside the list.
    double XValue(int i) const { return i >= 0 && i < myXValue.size() ? myXValue[i] : 0.0; }
    double YValue(int i) const { return i >= 0 && i < myYvalue.size() ? myYvalue[i] : 0.0; }
    int XValueCount() const { return int(myXValue.size()); }
    int YValueCount() const { return int(myYvalue.size()); }
    // Sums of the values, added in list order from 0.
    double XTotal() const;
    double YTotal() const;
    // Append one more value.
    void extraXValue(double v) { myXValue.append(v); }
    void extraYValue(double v) { myYvalue.append(v); }
    // Exchanges the whole X and Y lists.
    void swapXY();

    void Resolution(int r) { myResolution = r; }
    int Resolution() const { return myResolution; }

    // Adds the label to `p` as a text shape placed at the point's pixel position
    // (x, y) so that it fits inside the picture; adds nothing when the text is
    // empty or no place fits.
    void Render(Picture &p, int x, int y) const;

    QString textFont = QStringLiteral("System");
    QString text;
    int textSize = 10;
    QColor textColor{0, 0, 0};
};
using GTDataPointPtr = std::shared_ptr<GTDataPoint>;
