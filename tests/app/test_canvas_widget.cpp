// The canvas passes its events on: paint with a surface of its size whose
// drawing is shown, presses that claim (or do not claim) the drag, pointer moves
// with and without the button, enter and exit.

#include "app/canvas_widget.h"
#include "draw/drawing.h"

#include <QtTest>

namespace {
// Delivers one synthetic mouse event straight to the widget, with the global position mapped from
// the local one. buttons is the button state during the event and button is the one that changed,
// as press and release need.
void send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

class TestCanvasWidget : public QObject {
    Q_OBJECT
private slots:
    void paintShowsWhatTheHandlerDrew();
    void dragFollowsAClaimedPress_data();
    void dragFollowsAClaimedPress();
    void enterAndExit();
};

void TestCanvasWidget::paintShowsWhatTheHandlerDrew() {
    CanvasWidget c;
    c.resize(40, 30);
    QSize surfaceSize;
    c.onPaint = [&](Surface &g) {
        surfaceSize = QSize(g.width(), g.height());
        g.setForeColor(QColor(255, 0, 0));
        g.fillRect(10, 10, 5, 5);
    };
    // grab() renders the widget, which runs onPaint; the 5 by 5 red square at (10, 10) covers (12,
    // 12) but not (2, 2).
    const QImage shot = c.grab().toImage();
    QCOMPARE(surfaceSize, QSize(40, 30));
    QCOMPARE(shot.pixelColor(12, 12), QColor(255, 0, 0));
    QVERIFY(shot.pixelColor(2, 2) != QColor(255, 0, 0));
}

void TestCanvasWidget::dragFollowsAClaimedPress_data() {
    QTest::addColumn<bool>("claim");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("claimed") << true << QStringList{"down 3,4", "drag 5,6", "move 7,8"};
    QTest::newRow("not claimed") << false << QStringList{"down 3,4", "move 7,8"};
}

// With the press claimed, the move with the button held reaches onMouseDrag; unclaimed, it reaches
// neither handler. In both rows the move after release goes to onMouseMove.
void TestCanvasWidget::dragFollowsAClaimedPress() {
    QFETCH(bool, claim);
    QFETCH(QStringList, expected);
    CanvasWidget c;
    c.resize(100, 100);
    QStringList log;
    auto at = [](int x, int y) { return QString::number(x) + "," + QString::number(y); };
    c.onMouseDown = [&](int x, int y) {
        log << "down " + at(x, y);
        return claim;
    };
    c.onMouseDrag = [&](int x, int y) { log << "drag " + at(x, y); };
    c.onMouseMove = [&](int x, int y) { log << "move " + at(x, y); };
    send(&c, QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    send(&c, QEvent::MouseMove, {5, 6}, Qt::LeftButton);
    send(&c, QEvent::MouseButtonRelease, {5, 6}, Qt::NoButton, Qt::LeftButton);
    send(&c, QEvent::MouseMove, {7, 8}, Qt::NoButton);
    QCOMPARE(log, expected);
    QCOMPARE(c.focusPolicy(), Qt::NoFocus);
}

void TestCanvasWidget::enterAndExit() {
    CanvasWidget c;
    QStringList log;
    c.onMouseEnter = [&] { log << "enter"; };
    c.onMouseExit = [&] { log << "exit"; };
    // QEnterEvent takes local, scene and global positions; a plain Leave event is enough to reach
    // the exit handler.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&c, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&c, &leave);
    QCOMPARE(log, QStringList({"enter", "exit"}));
}

QTEST_MAIN(TestCanvasWidget)
#include "test_canvas_widget.moc"
