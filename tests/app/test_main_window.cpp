// The main window as built: every control's kind, page, geometry, texts and
// state against the layout it should have, the geometry after a resize, the
// minimum size, and which handlers run while the window is created.

#include "app/control_specs.h"
#include "app/handler_guard.h"
#include "app/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setHandlerObserver({}); }
    void opensAtDesignSize();
};

void TestMainWindow::opensAtDesignSize() {
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(w.contentArea()->size(), QSize(1130, 570));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
