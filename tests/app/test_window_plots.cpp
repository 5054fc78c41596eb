// The flight plots in the main window: the open handlers build the graphs the
// decode road writes to, paints keep their pictures, moving over a plot reads
// out the track in the title and leaving restores it, and the rebuild refills
// both series from the track.

#include "app/app.h"
#include "app/canvas_widget.h"
#include "app/main_window.h"
#include "graph/gt_graph.h"
#include "graph/gt_series.h"

#include <QMouseEvent>
#include <QtTest>

class TestWindowPlots : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openHandlersBuildThePlots();
    void paintsKeepTheirPictures();
    void readoutAndExit();
    void rebuildAfterDeletion();
};

namespace {

QString decodeLine(int frame, double height) {
    return QStringLiteral("N5130476 ") + QString::number(frame) +
           QStringLiteral(" Sat 13:45:07 52.125 -13.5 ") + QString::number(height) +
           QStringLiteral(" 12.25 270 -5.75 123.5 271.25 -0.5\n");
}

// Three accepted decodes climbing at 10, then 5 metres per frame.
void feedThreeDecodes(Window1 &w) {
    w.ProcessDecodeText(decodeLine(100, 1000) + decodeLine(101, 1005) + decodeLine(102, 1010));
    QCOMPARE(w.mapPoints.size(), size_t(3));
}

void moveTo(QWidget *w, int x) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 50), w->mapToGlobal(QPointF(x, 50)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget *w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

QList<QPointF> values(const GTSeries &s) {
    QList<QPointF> v;
    for (const GTDataPointPtr &p : s.myDataPoints)
        v.append(QPointF(p->XValue(), p->YValue()));
    return v;
}

} // namespace

void TestWindowPlots::init() {
    app().prefsMaximumDistance = 1000;
    app().prefsMaxAltitude = 40000;
}

void TestWindowPlots::openHandlersBuildThePlots() {
    Window1 w;
    QVERIFY(w.grafThing1 && w.grafThing2 && w.aSeries && w.ascentSeries);
    QCOMPARE(w.grafThing1->text(), QStringLiteral("Radiosonde Altitude Plot"));
    QCOMPARE(w.grafThing2->text(), QStringLiteral("Radiosonde Vertical Velocity Plot"));
    QCOMPARE(w.grafThing1->Series(0), w.aSeries);
    QCOMPARE(w.grafThing2->Series(0), w.ascentSeries);
    QVERIFY(w.altitudePicture == nullptr && w.ascentPicture == nullptr);
    // Decodes arrive in the plotted series.
    feedThreeDecodes(w);
    QCOMPARE(values(*w.aSeries), QList<QPointF>({{100, 1000}, {101, 1005}, {102, 1010}}));
    QCOMPARE(values(*w.ascentSeries), QList<QPointF>({{100, 10}, {101, 5}, {102, 5}}));
}

void TestWindowPlots::paintsKeepTheirPictures() {
    Window1 w;
    for (CanvasWidget *canvas : {w.Canvas2, w.Canvas3}) {
        const QImage shown = canvas->grab().toImage();
        const std::shared_ptr<Picture> &kept = canvas == w.Canvas2 ? w.altitudePicture : w.ascentPicture;
        QVERIFY(kept);
        QCOMPARE(kept->width(), canvas->width());
        QCOMPARE(kept->height(), canvas->height());
        QCOMPARE(kept->depth(), 32);
        QVERIFY(kept->transparent);
        QVERIFY(!shown.isNull());
    }
    QVERIFY(w.grafThing1->bodywidth > 0);
    QVERIFY(w.grafThing2->bodywidth > 0);
}

void TestWindowPlots::readoutAndExit() {
    Window1 w;
    feedThreeDecodes(w);

    // Before the first paint there is no plot body to read from.
    w.setWindowTitle(QStringLiteral("before"));
    moveTo(w.Canvas2, 300);
    QCOMPARE(w.windowTitle(), QStringLiteral("before"));

    // The right edge of the body is the end of the X range: the last point,
    // with the mean of the last two.
    w.Canvas2->grab();
    w.Canvas3->grab();
    moveTo(w.Canvas2, w.grafThing1->bodyLeft + w.grafThing1->bodywidth);
    QCOMPARE(w.windowTitle(), QStringLiteral("Frame: 102  Altitude: 1007.5 m"));
    leave(w.Canvas2);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
    moveTo(w.Canvas3, w.grafThing2->bodyLeft);
    QCOMPARE(w.windowTitle(), QStringLiteral("Frame: 100  Vertical Velocity: 7.5 m   at Altitude: 1002.5 m"));
    leave(w.Canvas3);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));

    // An empty track reads out the program's name on either plot.
    w.mapPoints.clear();
    for (CanvasWidget *canvas : {w.Canvas2, w.Canvas3}) {
        w.setWindowTitle(QStringLiteral("before"));
        moveTo(canvas, 300);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
    }
}

void TestWindowPlots::rebuildAfterDeletion() {
    Window1 w;
    feedThreeDecodes(w);
    QCOMPARE(w.FindMessageClosestToXFrameNumber(101), int64_t(1));
    w.mapPoints.erase(w.mapPoints.begin() + 1);
    QCOMPARE(w.FindMessageClosestToXFrameNumber(101), int64_t(0));

    w.RebuildGraphSeries();
    QCOMPARE(values(*w.aSeries), QList<QPointF>({{100, 1000}, {102, 1010}}));
    QCOMPARE(values(*w.ascentSeries), QList<QPointF>({{100, 10}, {102, 5}}));
    // The X range ends at the last frame rounded up to a whole thousand.
    QCOMPARE(w.aSeries->XMax(), 1000.0);
    QCOMPARE(w.ascentSeries->XMax(), 1000.0);
    QCOMPARE(w.aSeries->YMax(), 35000.0);
    QCOMPARE(w.ascentSeries->YMin(), -60.0);
}

QTEST_MAIN(TestWindowPlots)
#include "test_window_plots.moc"
