#pragma once
// A graph: a title, four outer margins, series and free labels. Draw lays them
// out on a surface (title, then the series' axis bands, then the plot body) and
// has each series draw into the body; the labels come last.

#include "draw/drawing.h"
#include "graph/gt_label.h"
#include "graph/gt_series.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

class GTGraph {
public:
    GTGraph();

    // Lays out and draws the whole graph and updates bodyLeft and bodywidth. A
    // plot body of zero or negative width or height draws nothing; bodywidth then
    // holds that width and bodyLeft keeps the value of the last full draw.
    void Draw(Surface &g);

    // Append at the end of the list; no object adds nothing.
    void addSeries(const GTSeriesPtr &s);
    void addLabel(const GTLabelPtr &l);

    // Stored, then handed to every series (with its points and axes) and label.
    void Resolution(int r);
    int Resolution() const { return myResolution; }
    void textSize(int s) { myTextSize = s; }
    int textSize() const { return myTextSize; }
    void titleTopMargin(int v) { myTopTitleMargin = v; }
    int titleTopMargin() const { return myTopTitleMargin; }
    void titleBottomMargin(int v) { myBottomTitleMargin = v; }
    int titleBottomMargin() const { return myBottomTitleMargin; }
    void text(const QString &t) { myTitleText = t; }
    QString text() const { return myTitleText; }

    // The first series of that name (letter case ignored), or none.
    GTSeriesPtr Series(const QString &name) const;
    // The series at a zero-based index, or none outside the list.
    GTSeriesPtr Series(int index) const;
    int count() const { return int(mySeries.size()); }
    // Gives every series the X and Y ranges enclosing the stored ranges of all.
    void NormalizeRanges();

    QColor backColor{255, 255, 255};
    std::shared_ptr<Picture> backdrop;
    QString textFont = QStringLiteral("System");
    QColor textColor{0, 0, 0};
    bool hasBackColor = false;
    int marginTop = 0;
    int marginBottom = 0;
    int marginLeft = 0;
    int marginRight = 0;
    bool titleVisible = false;
    int bodyLeft = 0;
    int bodywidth = 0;

private:
    int measureMyTitleHeight() const;
    void RenderMyTitle(Surface &g, int x, int y, int w, int h) const;
    int measureMyTitleWidth() const;

    QString myTitleText;
    int myTextSize = 12;
    std::vector<GTSeriesPtr> mySeries;
    std::vector<GTLabelPtr> myLabels;
    int myResolution = 72;
    int myTopTitleMargin = 0;
    int myBottomTitleMargin = 0;
};
using GTGraphPtr = std::shared_ptr<GTGraph>;
