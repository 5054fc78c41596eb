#include "graph/gt_axis.h"

#include "graph/gt_general_purpose.h"

#include <cmath>

namespace {
// Most stepped labels measured one by one; beyond it only the last value
// below the maximum is measured as well, so that a glitch range does not stall
// the layout.
constexpr int kMaxMeasuredLabels = 4096;
} // namespace

GTAxis::GTAxis(int type) {
    myResolution = 72;
    myType = type;
    textColor = QColor(0, 0, 0);
    textFont = QStringLiteral("System");
    textSize(12);
    visible(true);
    ticksVisible = true;
    tickLabelsVisible(true);
    tickSpacing(3);
    majorTickSize(4);
    myTickLabelFormat = QStringLiteral("-#.0#");
    myTitleIsHorizontal = type == 2;
    baseLinePenSize(toPixel(GTGeneralPurpose::GTResolutionScaleFactor(myResolution)));
    baseLineColor(QColor(0, 0, 0));
}

GTTickIncrement GTAxis::figureIncrement(double maximum, double minimum, int length) const {
    return ::figureIncrement(maximum, minimum, length, myManualTickCount, myTickCount);
}

QString GTAxis::formatTickLabel(double v) const {
    return ::formatTickLabel(v, myTickType, myTickLabelFormat, myCustomFormatter.get());
}

double GTAxis::increment(int length) const {
    return myTickIncrementIsSet ? myTickIncrement : figureIncrement(myMax, myMin, length).increment;
}

GTTickIncrement GTAxis::tickLayout(int length) const {
    if (!myTickIncrementIsSet)
        return figureIncrement(myMax, myMin, length);
    GTTickIncrement r;
    r.increment = myTickIncrement;
    r.count = toPixel((myMax - myMin) / myTickIncrement);
    return r;
}

std::vector<GTAxis::TickValueOffset> GTAxis::tickValueOffsets(bool alongX, int length) const {
    const double range = std::fabs(myMax - myMin);
    const double u = range == 0 ? 0.0 : length / range;
    std::vector<TickValueOffset> out;
    for (const GTDataPointPtr &p : myTickValues) {
        const double v = alongX ? p->XValue() : p->YValue();
        if (v < myMin || v > myMax)
            continue;
        out.push_back({v, (v - myMin) * u});
    }
    return out;
}

int GTAxis::height(int length) {
    myHeight = 0;
    if (!visible())
        return 0;
    if (myType != 2)
        return 0;
    myHeight = measure(true, length);
    return myHeight;
}

int GTAxis::width(int length) {
    myWidth = 0;
    if (!visible())
        return 0;
    if (myType != 1)
        return 0;
    myWidth = measure(false, length);
    return myWidth;
}

// The band depth across an X axis (alongX) or a Y axis: title, ticks, labels
// and inner margin, measured on a 1 x 1 picture.
int GTAxis::measure(bool alongX, int length) {
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const auto picture = GTGeneralPurpose::GTMeasuringPicture(textFont, float(textSize() * s));
    const Surface &m = *picture->surface();
    const int th = m.textHeight();

    // A title lying along the axis takes one text height, a title standing
    // across it takes its width.
    const bool titleAlong = alongX ? myTitleIsHorizontal : !myTitleIsHorizontal;
    int size = titleAlong ? th : toPixel(m.stringWidth(myText));
    if (ticksVisible)
        size = toPixel(size + myTickSpacing * s + myMajorTickSize * s);
    if (myTickLabelsVisible) {
        const bool labelsAlong = alongX ? !myTickLabelsAreVertical : myTickLabelsAreVertical;
        myTickLabelSize = labelsAlong ? th : widestSteppedLabel(m, length);
        size = toPixel(double(size) + myTickLabelSize);
    }
    size = toPixel(size + myInnerMargin * s);
    return size;
}

// The largest truncated width of the labels of min, min + inc, ... below max.
int GTAxis::widestSteppedLabel(const Surface &m, int length) {
    int widest = 0;
    auto consider = [&](double v) {
        const double w = m.stringWidth(formatTickLabel(v));
        if (w > widest)
            widest = toPixel(w);
    };
    const double inc = increment(length);
    GTTickStepper step(myMin, inc, myMax);
    int measured = 0;
    for (; step.inRange() && measured < kMaxMeasuredLabels; step.next(), ++measured)
        consider(step.value());
    if (step.inRange()) {
        // Too many labels to measure each: step on to the end and measure the
        // last value below the maximum, whose label is the longest number.
        step.runToEnd();
        const double last = step.value() - inc;
        if (last < myMax)
            consider(last);
    }
    return widest;
}
