// The map canvas of the main window: mouse events reach the pan and read-out,
// leaving restores the title, the zoom handlers scale the view, and a paint
// keeps the picture it showed.

#include "app/canvas_widget.h"
#include "app/main_window.h"

#include <QAction>
#include <QMouseEvent>
#include <QtTest>

class TestWindowMap : public QObject {
    Q_OBJECT
private slots:
    void dragPansTheMap();
    void hoverReadoutAndExit();
    void zoomKeepsTheCentre();
    void paintKeepsThePicture();
};

namespace {

void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void openAtWashington(Window1 &w) {
    w.centerLat = 38.9;
    w.centerLon = -77.0;
    w.mapScale = 50000;
}

} // namespace

void TestWindowMap::dragPansTheMap() {
    Window1 w;
    openAtWashington(w);
    mouse(w.Canvas1, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w.lastDragX, 300);
    QCOMPARE(w.lastDragY, 200);
    mouse(w.Canvas1, QEvent::MouseMove, {200, 300}, Qt::NoButton, Qt::LeftButton);
    mouse(w.Canvas1, QEvent::MouseButtonRelease, {200, 300}, Qt::LeftButton, Qt::NoButton);
    // 100 pixels left and down at scale 50,000: 0.72 degrees each way.
    QVERIFY(std::abs(w.centerLon - (-77.0 + 0.72)) < 1e-12);
    QVERIFY(std::abs(w.centerLat - (38.9 + 0.72)) < 1e-12);
    QCOMPARE(w.lastDragX, 200);
    QCOMPARE(w.lastDragY, 300);
}

void TestWindowMap::hoverReadoutAndExit() {
    Window1 w;
    openAtWashington(w);
    auto p = std::make_shared<MapPointClass>();
    p->latitude = 38.9;
    p->longitude = -77.0;
    p->frame = 1200;
    p->height = 8000.5;
    p->timestampString = QStringLiteral("11:22:33");
    w.mapPoints.push_back(p);
    // The centre of the canvas is the map centre.
    const QPoint centre(w.Canvas1->width() / 2, w.Canvas1->height() / 2);
    mouse(w.Canvas1, QEvent::MouseMove, centre + QPoint(3, 2), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.windowTitle(), QStringLiteral("11:22:33 1200 38.9 -77  8000.5"));
    QCOMPARE(w.FindMessageClosestToXY(centre.x(), centre.y()), 0);
    // Empty map keeps the read-out; leaving the canvas restores the name.
    mouse(w.Canvas1, QEvent::MouseMove, centre + QPoint(40, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.windowTitle(), QStringLiteral("11:22:33 1200 38.9 -77  8000.5"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.Canvas1, &leave);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
}

void TestWindowMap::zoomKeepsTheCentre() {
    Window1 w;
    openAtWashington(w);
    // Through the Edit menu's items, as the user gives the commands.
    QVERIFY(w.EditZoomIn() && w.EditZoomOut());
    w.EditZoomIn()->trigger();
    QCOMPARE(w.mapScale, 65000.0);
    w.EditZoomOut()->trigger();
    QCOMPARE(w.mapScale, 50000.0);
    w.EditZoomOut()->trigger();
    QVERIFY(std::abs(w.mapScale - 50000 / 1.3) < 1e-9);
    QVERIFY(w._EditZoomIn_Action());
    QVERIFY(w._EditZoomOut_Action());
    QCOMPARE(w.centerLat, 38.9);
    QCOMPARE(w.centerLon, -77.0);
}

void TestWindowMap::paintKeepsThePicture() {
    Window1 w;
    openAtWashington(w);
    QVERIFY(!w.mapPicture);
    const QImage shown = w.Canvas1->grab().toImage();
    QVERIFY(w.mapPicture);
    QCOMPARE(w.mapPicture->width(), w.Canvas1->width());
    QCOMPARE(w.mapPicture->height(), w.Canvas1->height());
    // The frame is the picture's outermost ring.
    QCOMPARE(shown.pixelColor(0, 0), QColor(0, 0, 0));
    double x, y;
    w.PositionToPoint(38.9, -77.0, x, y, 400, 600);
    QCOMPARE(x, 300.0);
    QCOMPARE(y, 200.0);
}

QTEST_MAIN(TestWindowMap)
#include "test_window_map.moc"
