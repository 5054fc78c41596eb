#pragma once
// One axis of a data series: its range, its side of the plot body, its title,
// tick marks, tick increment or count, tick labels, grid and baseline settings.
// It measures the depth of its band beside the plot body and draws the band,
// its grid lines and its baseline.

#include "draw/drawing.h"
#include "graph/gt_data_point.h"
#include "graph/gt_ticks.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

class GTAxis {
public:
    // Type 2 is an X axis; 1 a Y axis; any other type measures 0 and draws as a
    // Y axis.
    explicit GTAxis(int type);

    // Depth in pixels of an X axis band (type 2) or a Y axis band (type 1) for
    // an axis `length` pixels long; 0 for a hidden axis or another type. Leaves
    // the depth of the tick-label block for the drawing.
    int height(int length);
    int width(int length);

    // Draws the band with its top-left corner at (x, y); `length` is the plot
    // body's width (X axis) or height (Y axis).
    void render(Surface &g, int x, int y, int length);

    // Sides: `top`/`bottom` view one flag of an X axis, `left`/`right` one flag
    // of a Y axis.
    bool top() const { return onTop; }
    bool bottom() const { return !onTop; }
    bool right() const { return onRight; }
    bool left() const { return !onRight; }
    void top(bool v) { onTop = v; }
    void bottom(bool v) { onTop = !v; }
    void right(bool v) { onRight = v; }
    void left(bool v) { onRight = !v; }
    void visible(bool v) { isVisible = v; }
    bool visible() const { return isVisible; }

    void text(const QString &t) { myText = t; }
    QString text() const { return myText; }
    void majorTickSize(int v) { myMajorTickSize = v; }
    int majorTickSize() const { return myMajorTickSize; }
    void tickSpacing(int v) { myTickSpacing = v; }
    int tickSpacing() const { return myTickSpacing; }
    // Stores the two values unchecked, in the order given.
    void SetRange(double minimum, double maximum) {
        myMin = minimum;
        myMax = maximum;
    }
    double maximum() const { return myMax; }
    double minimum() const { return myMin; }
    void Resolution(int r) { myResolution = r; }
    int Resolution() const { return myResolution; }
    void textSize(int s) { myTextSize = s; }
    int textSize() const { return myTextSize; }

    // A set increment wins over a set tick count and over the automatic one.
    void tickIncrement(double v) {
        myTickIncrement = v;
        myTickIncrementIsSet = true;
    }
    double tickIncrement() const { return myTickIncrement; }
    void clearTickIncrement() { myTickIncrementIsSet = false; }
    bool hasCustomTickIncrement() const { return myTickIncrementIsSet; }
    void tickLabelFormat(const QString &f) { myTickLabelFormat = f; }
    QString tickLabelFormat() const { return myTickLabelFormat; }
    void tickLabelsVisible(bool v) { myTickLabelsVisible = v; }
    bool tickLabelsVisible() const { return myTickLabelsVisible; }

    // Grid and baseline across the plot body (x, y, w, h).
    void renderGrid(Surface &g, int x, int y, int w, int h);
    void renderBaseline(Surface &g, int x, int y, int w, int h);
    void GridPenColor(const QColor &c) { myGridPenColor = c; }
    QColor GridPenColor() const { return myGridPenColor; }
    void GridPenSize(int v) { myGridPenSize = v; }
    int GridPenSize() const { return myGridPenSize; }
    void innerMargin(int v) { myInnerMargin = v; }
    int innerMargin() const { return myInnerMargin; }
    void horizontalTitle(bool v) { myTitleIsHorizontal = v; }
    bool horizontalTitle() const { return myTitleIsHorizontal; }
    void verticalTitle(bool v) { myTitleIsHorizontal = !v; }
    bool verticalTitle() const { return !myTitleIsHorizontal; }
    void baseLine(double v) { myBaseLine = v; }
    double baseLine() const { return myBaseLine; }
    void baseLineVisible(bool v) { myBaselineVisible = v; }
    bool baseLineVisible() const { return myBaselineVisible; }
    void baseLineColor(const QColor &c) { myBaseLineColor = c; }
    QColor baseLineColor() const { return myBaseLineColor; }
    void baseLinePenSize(int v) { myBaseLinePenSize = v; }
    int baselinePenSize() const { return myBaseLinePenSize; }

    void tickType(int t) { myTickType = t; }
    int tickType() const { return myTickType; }
    void tickLabelsVertical(bool v) { myTickLabelsAreVertical = v; }
    bool tickLabelsVertical() const { return myTickLabelsAreVertical; }

    // Stores the formatter (none clears it) and switches to tick type 99.
    void CustomFormatter(GTCustomTickFormatterPtr f) {
        myCustomFormatter = std::move(f);
        myTickType = 99;
    }
    void ticksAreValues(bool v) { myTicksAreValues = v; }
    bool ticksAreValues() const { return myTicksAreValues; }
    // The axis's list becomes a copy of `points`, holding the same objects.
    void TickValues(const std::vector<GTDataPointPtr> &points) { myTickValues = points; }
    void ClearTickValues() { myTickValues.clear(); }
    void tickCount(int n) {
        myTickCount = n;
        myManualTickCount = true;
    }
    int tickCount() const { return myTickCount; }
    void clearTickCount() { myManualTickCount = false; }

    QString textFont = QStringLiteral("System");
    QColor textColor{0, 0, 0};
    bool ticksVisible = true;
    bool skipLastTickLabel = false;

private:
    int measure(bool alongX, int length);
    int widestSteppedLabel(const Surface &m, int length);
    double increment(int length) const;
    GTTickIncrement figureIncrement(double maximum, double minimum, int length) const;
    // The tick increment and tick count over an axis `length` pixels long: a
    // set increment with the count it makes over the range, else the automatic
    // spacing (whose pixels per unit are then filled in too).
    GTTickIncrement tickLayout(int length) const;
    QString formatTickLabel(double v) const;

    // One listed tick value and its distance in pixels from the range's low end.
    struct TickValueOffset {
        double value;
        double offset;
    };
    // The listed tick values that lie within the range (X values when `alongX`,
    // else Y values), in list order, for an axis `length` pixels long.
    std::vector<TickValueOffset> tickValueOffsets(bool alongX, int length) const;

    // Holds the surface's colour and pen size and puts them back when it goes
    // out of scope, so that drawing an axis leaves the surface as it was.
    class SavedPen {
    public:
        explicit SavedPen(Surface &g);
        ~SavedPen();
        SavedPen(const SavedPen &) = delete;
        SavedPen &operator=(const SavedPen &) = delete;

    private:
        Surface &m_g;
        QColor m_color;
        int m_penHeight;
        int m_penWidth;
    };
    // Sets `color` and a square pen of `penSize` points at the axis's
    // resolution, for lines across the plot body.
    void useBodyPen(Surface &g, const QColor &color, int penSize) const;

    // The text and tick sizes an axis band is laid out with.
    struct BandSizes {
        double scale; // resolution scale factor
        int textHeight;
        int textAscent;
        double titleWidth; // width of the axis title
        double majorTick;  // length of a tick mark
        double tickGap;    // space between a tick mark and its label
    };
    // Sets the axis text's font, size and colour on `g` and measures the band.
    BandSizes beginBand(Surface &g) const;
    // `v` moved on past the tick block (`tickGap` and `majorTick`) and the
    // label block, each only when shown.
    double addTickBlocks(double v, double majorTick, double tickGap) const;

    void renderXAxis(Surface &g, int x, int y, int length);
    void renderYAxis(Surface &g, int x, int y, int length);
    void renderTickLabel(Surface &g, const QString &text, int x, int y);
    void renderXTickLabel(Surface &g, const QString &text, double x, double y);
    void renderYTickLabel(Surface &g, const QString &text, double x, double y);
    void renderTurnedText(Surface &g, const QString &text, double rotation, int x, int y);
    void renderXGrid(Surface &g, int x, int y, int w, int h);
    void renderYGrid(Surface &g, int x, int y, int w, int h);
    void renderXbaseLine(Surface &g, int x, int y, int w, int h);
    void renderYBaseline(Surface &g, int x, int y, int w, int h);

    int myType;
    bool onRight = false;
    bool onTop = false;
    bool isVisible = true;
    QString myText;
    int myTextSize = 12;
    int myMajorTickSize = 4;
    int myTickSpacing = 3;
    double myMin = 0;
    double myMax = 0;
    int myResolution = 72;
    double myTickIncrement = 0;
    bool myTickIncrementIsSet = false;
    QString myTickLabelFormat = QStringLiteral("-#.0#");
    bool myTickLabelsVisible = true;
    int myTickLabelSize = 0;
    QColor myGridPenColor{0, 0, 0};
    int myGridPenSize = 0;
    int myInnerMargin = 0;
    bool myTitleIsHorizontal = false;
    double myBaseLine = 0;
    bool myBaselineVisible = false;
    QColor myBaseLineColor{0, 0, 0};
    int myBaseLinePenSize = 1;
    int myTickType = 0;
    bool myTickLabelsAreVertical = false;
    int myWidth = 0;
    int myHeight = 0;
    GTCustomTickFormatterPtr myCustomFormatter;
    bool myTicksAreValues = false;
    std::vector<GTDataPointPtr> myTickValues;
    int myTickCount = 0;
    bool myManualTickCount = false;
};
using GTAxisPtr = std::shared_ptr<GTAxis>;
