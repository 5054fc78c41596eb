/*
 * Builds a point's value lists, sums and swaps them, and adds its label to a picture as a text
 * shape, measured on a scratch picture and placed only where it fits inside the picture's bounds.
 */
#include "graph/gt_data_point.h"

#include "graph/gt_general_purpose.h"

#include <utility>

GTDataPoint::GTDataPoint(double x, double y) : myXValue(x), myYvalue(y) {
    myResolution = 72;
    textFont = QStringLiteral("System");
    textSize = 10;
}

double GTDataPoint::XTotal() const {
    double t = 0;
    for (int i = 0; i < myXValue.size(); ++i)
        t += myXValue[i];
    return t;
}

double GTDataPoint::YTotal() const {
    double t = 0;
    for (int i = 0; i < myYvalue.size(); ++i)
        t += myYvalue[i];
    return t;
}

void GTDataPoint::swapXY() {
    std::swap(myXValue, myYvalue);
}

void GTDataPoint::Render(Picture &p, int x, int y) const {
    if (text.isEmpty())
        return;
    const double size = textSize * GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const auto measure = GTGeneralPurpose::GTMeasuringPicture(textFont, float(size));
    const Surface *m = measure->surface();
    const double W = m->stringWidth(text);
    const int A = m->textAscent();
    const int H = m->textHeight();
    const int PW = p.width();
    const int PH = p.height();

    // Left end: starting at the point, ending at it, or centred on it.
    int L;
    // Tried in order: start at x, end at x, centre on x; with x 95, W 20 and PW 100 the first
    // fails and L becomes 75.
    if (x >= 0 && x + W <= PW)
        L = x;
    else if (x - W >= 0 && x <= PW)
        L = toPixel(x - W);
    else if (x - W / 2 >= 0 && x + W / 2 <= PW)
        L = toPixel(x - W / 2);
    else
        return;

    // Baseline: at the point, one ascent above it, or one ascent below it.
    int B;
    // With y 5 and ascent 10 the first two choices fail, as the text would rise above the top, so
    // the baseline moves down to 15.
    if (y - A >= 0 && y + H <= PH)
        B = y;
    else if (y - A >= 0 && y - A + H <= PH)
        B = y - A;
    else if (y >= 0 && y + H <= PH)
        B = y + A;
    else
        return;

    VectorShape s;
    s.kind = VectorShape::Kind::Text;
    s.text = text;
    s.textFont = textFont;
    s.textSize = size;
    s.fillColor = textColor;
    // x is the label's horizontal middle, half a width right of the chosen left end.
    s.x = L + W / 2;
    s.y = B;
    p.shapes.push_back(s);
}
