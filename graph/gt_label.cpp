/*
 * Implements the free label: setters that clamp its fractional position, and a Render that maps
 * those fractions into the given rectangle and draws the text there.
 */
#include "graph/gt_label.h"

#include "graph/gt_general_purpose.h"

namespace {
// Values above 1 become 1 and values below 0 become 0; NaN fails both tests and is returned
// unchanged.
double clampFraction(double v) {
    if (v > 1)
        return 1;
    if (v < 0)
        return 0;
    return v;
}
} // namespace

GTLabel::GTLabel(double x, double y, const QString &text) {
    myResolution = 72;
    myX = x;
    myY = y;
    this->text = text;
    textColor = QColor(0, 0, 0);
    textFont = QStringLiteral("System");
    textSize(12);
}

void GTLabel::x(double v) {
    myX = clampFraction(v);
}

void GTLabel::y(double v) {
    myY = clampFraction(v);
}

void GTLabel::Render(Surface &g, int left, int top, int width, int height) const {
    g.setTextFont(textFont);
    g.setTextSize(float(myTextSize * GTGeneralPurpose::GTResolutionScaleFactor(myResolution)));
    g.setForeColor(textColor);
    // With a fraction of 0.5, a width of 200 and a left of 10, the x position is 0.5 * 200 + 10 =
    // 110 before toPixel.
    g.drawString(text, toPixel(myX * width + left), toPixel(myY * height + top));
}
