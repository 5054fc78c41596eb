// The main window as built: every control's kind, page, geometry, texts and
// state against the layout it should have (written out here, not read from the
// window's own table), the geometry after a resize, the minimum size, which
// handlers run while the window is created, and that each bound event reaches
// its handler.

#include "app/control_table.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "tests/support/recording_drawing.h"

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
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

// How a control's rectangle follows a resize of the content area. Fixed keeps its size, Width adds
// the width gained, Both adds the width and height gained. The top-left corner stays put in every
// case (see grownControls).
enum Grow { Fixed, Width, Both };

// One row of the layout the window must have, checked by controls and grownControls and looked up
// by name in everyControlIsBuilt.
struct Expected {
    const char *name;
    const char *qtClass;
    int page; // -1: the window itself (TabPanel1) or none (timers)
    // At the design size, in content-area coordinates as contentRect gives them. Timers leave it
    // empty.
    QRect rect;
    Grow grow;
    // An empty string means no text, or a pop-up with no rows, as for PopupMenuSource.
    const char *text; // caption, text, or pop-up rows separated by '|'
};

// clang-format off
const Expected kExpected[] = {
    {"TabPanel1", "QTabWidget", -1, {20, 0, 1100, 550}, Both, "General|History|Map|Altitude|Ascent"},
    // "General": latest decode
    {"LabelSondeID", "QLabel", 0, {28, 38, 120, 20}, Fixed, "Sonde ID:"},
    {"LabelSondeFrame", "QLabel", 0, {28, 63, 145, 20}, Fixed, "Frame:"},
    {"LabelSondeTime", "QLabel", 0, {28, 87, 120, 20}, Fixed, "Time:"},
    {"LabelSondeLatitude", "QLabel", 0, {188, 38, 160, 20}, Fixed, "Latitude:"},
    {"LabelSondeLongitude", "QLabel", 0, {188, 63, 160, 20}, Fixed, "Longitude:"},
    {"LabelSondeHeight", "QLabel", 0, {188, 87, 180, 20}, Fixed, "Height:"},
    {"LabelSondeVelocityH", "QLabel", 0, {368, 38, 160, 20}, Fixed, "Velocity H:"},
    {"LabelSondeVelocityD", "QLabel", 0, {368, 63, 160, 20}, Fixed, "Velocity D:"},
    {"LabelSondeVelocityV", "QLabel", 0, {368, 87, 160, 20}, Fixed, "Velocity V:"},
    {"LabelSondeDistance", "QLabel", 0, {548, 38, 160, 20}, Fixed, "Distance: "},
    {"LabelSondeDirection", "QLabel", 0, {548, 63, 160, 20}, Fixed, "Direction:"},
    {"LabelSondeElevation", "QLabel", 0, {548, 87, 160, 20}, Fixed, "Elevation:"},
    // "General": audio input
    {"Label8", "QLabel", 0, {728, 38, 88, 20}, Fixed, "Audio Device:"},
    {"PopupMenuSource", "QComboBox", 0, {830, 37, 213, 20}, Fixed, ""},
    {"Label2", "QLabel", 0, {728, 63, 78, 20}, Fixed, "Volume/Gain:"},
    {"VolumeProgressBar", "QProgressBar", 0, {830, 70, 96, 20}, Fixed, ""},
    {"InputGainSlider", "QSlider", 0, {938, 70, 100, 23}, Fixed, ""},
    {"Label3", "QLabel", 0, {728, 90, 80, 20}, Fixed, "Sound Input:"},
    {"PushButtonStart", "QPushButton", 0, {830, 90, 80, 20}, Fixed, "Start"},
    {"PushButtonStop", "QPushButton", 0, {938, 90, 80, 20}, Fixed, "Stop"},
    // "General": status line and demodulator display
    {"LabelStatus", "QLabel", 0, {28, 119, 680, 20}, Fixed, "Status:"},
    {"LabelUtcTime", "QLabel", 0, {1008, 119, 100, 20}, Fixed, "-"},
    {"CanvasDemod", "CanvasWidget", 0, {28, 160, 1080, 100}, Width, ""},
    // "General": home location
    {"Label6", "QLabel", 0, {28, 279, 100, 20}, Fixed, "Latitude:"},
    {"TextFieldLatitude", "QLineEdit", 0, {160, 279, 130, 21}, Fixed, ""},
    {"Label7", "QLabel", 0, {368, 279, 100, 20}, Fixed, "Longitude:"},
    {"TextFieldLongitude", "QLineEdit", 0, {480, 278, 130, 22}, Fixed, ""},
    {"Label9", "QLabel", 0, {728, 279, 100, 20}, Fixed, "Altitude (m):"},
    {"TextFieldAltitude", "QLineEdit", 0, {818, 278, 130, 22}, Fixed, ""},
    // "General": radiosonde type and limits
    {"Label5", "QLabel", 0, {28, 311, 120, 20}, Fixed, "Radiosonde Type:"},
    {"PopupMenuRadiosondeType", "QComboBox", 0, {157, 310, 139, 20}, Fixed, "LMS6|Mark IIa|RS41|Type 4"},
    {"Label1", "QLabel", 0, {368, 310, 100, 20}, Fixed, "Max Distance:"},
    {"TextFieldMaxDistance", "QLineEdit", 0, {480, 310, 130, 22}, Fixed, ""},
    {"Label10", "QLabel", 0, {728, 311, 85, 20}, Fixed, "Max Altitude:"},
    {"TextFieldMaxAltitude", "QLineEdit", 0, {820, 310, 130, 22}, Fixed, ""},
    // "General": Mark IIa group
    {"LabelDemodulator", "QLabel", 0, {28, 355, 100, 20}, Fixed, "Demodulator:"},
    {"PopupMenuDecodeMethod", "QComboBox", 0, {160, 354, 80, 20}, Fixed, "Edge|Level|Pattern"},
    {"LabelThreshold", "QLabel", 0, {28, 387, 100, 20}, Fixed, "Threshold:"},
    {"TextFieldThreshold", "QLineEdit", 0, {160, 386, 80, 22}, Fixed, "5000"},
    {"CheckBoxAutoThreshold", "QCheckBox", 0, {252, 387, 123, 20}, Fixed, "Auto Threshold"},
    {"CheckBoxInvert", "QCheckBox", 0, {28, 419, 100, 20}, Fixed, "Invert"},
    {"CheckBoxUseBad", "QCheckBox", 0, {28, 451, 100, 20}, Fixed, "Use Bad"},
    {"LabelPatternSamples", "QLabel", 0, {28, 483, 110, 20}, Fixed, "Pattern Samples:"},
    {"TextFieldMark2SamplesPerBit", "QLineEdit", 0, {160, 482, 80, 22}, Fixed, "5"},
    {"PushButtonResetStats", "QPushButton", 0, {28, 516, 100, 20}, Fixed, "Reset Stats"},
    {"LabelMark2Status", "QLabel", 0, {160, 516, 188, 20}, Fixed, "--"},
    // The other pages
    {"ListboxDecodes", "DecodeListView", 1, {28, 50, 1080, 480}, Both, ""},
    {"Canvas1", "CanvasWidget", 2, {28, 38, 1072, 492}, Both, ""},
    {"Canvas2", "CanvasWidget", 3, {28, 38, 1082, 505}, Both, ""},
    {"Canvas3", "CanvasWidget", 4, {28, 38, 1082, 505}, Both, ""},
    // The timers
    {"Timer1", "QTimer", -1, {}, Fixed, ""},
    {"Timer2", "QTimer", -1, {}, Fixed, ""},
    {"Timer3", "QTimer", -1, {}, Fixed, ""},
};
// clang-format on

const QSize kGrown{1330, 670};

// The control's rectangle in content-area coordinates.
QRect contentRect(Window1 &w, QWidget *c) {
    // Maps through every parent up to the content area, so controls nested inside tab pages are
    // compared in the same coordinates as TabPanel1.
    return QRect(c->mapTo(w.contentArea(), QPoint(0, 0)), c->size());
}

// Resizes the window so that its content area gets `area`.
void resizeContent(Window1 &w, QSize area) {
    // The window's size minus the content area's size is whatever surrounds the content, such as
    // the menu bar. For example, with a bar of height b, asking for 1330 x 670 resizes the window
    // to 1330 x (670 + b).
    w.resize(w.size() + area - w.contentArea()->size());
    // Polled, because the window system may apply the resize after resize() returns.
    QTRY_COMPARE(w.contentArea()->size(), area);
}

// The names of the handlers that `action` runs.
QStringList handlersRunBy(const std::function<void()> &action) {
    // Held by a shared_ptr so the copy of the lambda stored by setHandlerObserver and this
    // function append to the same list.
    auto seen = std::make_shared<QStringList>();
    setHandlerObserver([seen](const char *name) { seen->append(QString::fromUtf8(name)); });
    action();
    // Clearing the observer before returning keeps handlers that run later from being recorded
    // into a list nobody reads.
    setHandlerObserver({});
    return *seen;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Clears the observer after each test function, so none is left behind if a test stops between
    // setting and clearing it.
    void cleanup() { setHandlerObserver({}); }

    void everyControlIsBuilt();
    void controls_data();
    void controls();
    // The same rows as controls, tagged by control name, checked on the grown window instead.
    void grownControls_data() { controls_data(); }
    void grownControls();
    void windowSettings();
    void cannotShrinkBelowDesignSize();
    void initialState();
    void decodeList();
    void creatingRunsOnlyOpenHandlers();
    void markTwoGroupCanBeHidden();
    void bindings_data();
    void bindings();
    void canvasBindings();

private:
    // Both windows are shared by several test functions. Tests that change a window's state build
    // their own Window1, and decodeList puts the page back when it is done.
    std::unique_ptr<Window1> m_window; // at the design size
    std::unique_ptr<Window1> m_grown;  // content area 1330 x 670
};

// Both windows are shown and exposed before any test, so their layouts and the window system's
// limits are in place. Only m_grown is then resized to kGrown.
void TestMainWindow::initTestCase() {
    m_window = std::make_unique<Window1>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_grown = std::make_unique<Window1>();
    m_grown->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grown.get()));
    resizeContent(*m_grown, kGrown);
}

void TestMainWindow::everyControlIsBuilt() {
    // With 54 rows in each list, checking every table name against the window and against
    // kExpected compares the two lists from the table's side.
    QCOMPARE(std::size(kExpected), size_t(54));
    QCOMPARE(controlTable().size(), size_t(54));
    for (const ControlDesign &s : controlTable()) {
        QVERIFY2(m_window->control(QString::fromUtf8(s.name)), s.name);
        QVERIFY2(std::any_of(std::begin(kExpected), std::end(kExpected),
                             [&](const Expected &e) { return qstrcmp(e.name, s.name) == 0; }),
                 s.name);
    }
    // Creation order: the table lists the controls in the order they are made.
    for (size_t i = 0; i < controlTable().size(); ++i)
        QCOMPARE(controlTable()[i].creation, int(i + 1));
}

void TestMainWindow::controls_data() {
    QTest::addColumn<QString>("qtClass");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("grow");
    QTest::addColumn<QString>("text");
    for (const Expected &e : kExpected)
        QTest::newRow(e.name) << QString::fromUtf8(e.qtClass) << e.page << e.rect << int(e.grow)
                              << QString::fromUtf8(e.text);
}

void TestMainWindow::controls() {
    QFETCH(QString, qtClass);
    QFETCH(int, page);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    // The data tag is the control's name, set by controls_data.
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QObject *o = m_window->control(name);
    QVERIFY(o);
    // inherits() compares class names along the inheritance chain, so this accepts the project's
    // own CanvasWidget and DecodeListView by name as well as Qt classes.
    QVERIFY2(o->inherits(qtClass.toUtf8().constData()), o->metaObject()->className());

    // Timers have no geometry, page or text, so only their repeating is checked here.
    // windowSettings checks their intervals.
    if (auto *t = qobject_cast<QTimer *>(o)) {
        QVERIFY(!t->isSingleShot());
        return;
    }
    auto *w = qobject_cast<QWidget *>(o);
    QVERIFY(w);
    QCOMPARE(contentRect(*m_window, w), rect);
    QVERIFY(!w->isHidden());
    QVERIFY(w->isEnabled());
    // No toolkit tool tip is set. The General page's help comes from the hover handlers instead.
    QVERIFY(w->toolTip().isEmpty());
    if (page < 0) {
        QCOMPARE(w->parentWidget(), m_window->contentArea());
    } else {
        // Checks every page, so a control must lie under its own page and under no other.
        for (int p = 0; p < m_window->TabPanel1->count(); ++p)
            QCOMPARE(m_window->TabPanel1->widget(p)->isAncestorOf(w), p == page);
    }

    if (auto *l = qobject_cast<QLabel *>(w)) {
        QCOMPARE(l->text(), text);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        // Tests the left bit only, so a vertical alignment flag set alongside it does not fail the
        // check.
        QVERIFY(l->alignment() & Qt::AlignLeft);
        QVERIFY(!l->wordWrap());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::black));
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        QCOMPARE(b->text(), text);
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
        QCOMPARE(c->text(), text);
        QVERIFY(!c->isChecked());
    } else if (auto *f = qobject_cast<QLineEdit *>(w)) {
        QCOMPARE(f->text(), text);
        QVERIFY(!f->isReadOnly());
        QCOMPARE(f->echoMode(), QLineEdit::Normal);
        QVERIFY(f->hasFrame());
        QCOMPARE(f->maxLength(), 32767); // Qt's default: no limit of our own
        QVERIFY(f->placeholderText().isEmpty());
        QVERIFY(f->inputMask().isEmpty());
        QCOMPARE(f->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(f->palette().color(QPalette::Base), QColor(Qt::white));
    } else if (auto *p = qobject_cast<QComboBox *>(w)) {
        QStringList rows;
        for (int i = 0; i < p->count(); ++i)
            rows << p->itemText(i);
        QCOMPARE(rows.join(QLatin1Char('|')), text);
        // A pop-up with rows starts on its first row. The empty source pop-up has no current row,
        // which is -1.
        QCOMPARE(p->currentIndex(), p->count() > 0 ? 0 : -1);
        QVERIFY(!p->isEditable());
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions.join(QLatin1Char('|')), text);
    } else if (qobject_cast<CanvasWidget *>(w)) {
        // Canvases take no keyboard focus.
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
}

void TestMainWindow::grownControls() {
    QFETCH(QRect, rect);
    QFETCH(int, grow);
    auto *w = qobject_cast<QWidget *>(m_grown->control(QString::fromUtf8(QTest::currentDataTag())));
    if (!w)
        return; // a timer has no place
    // For the 1130 x 570 design area found by windowSettings, extra is 200 x 100. So CanvasDemod
    // (Width) goes from 1080 x 100 to 1280 x 100, and ListboxDecodes (Both) from 1080 x 480 to
    // 1280 x 580, each at the same top-left corner.
    const QSize extra = kGrown - kDesignContentSize;
    QRect expected = rect;
    if (grow != Fixed)
        expected.setWidth(rect.width() + extra.width());
    if (grow == Both)
        expected.setHeight(rect.height() + extra.height());
    QCOMPARE(contentRect(*m_grown, w), expected);
}

void TestMainWindow::windowSettings() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tolvane"));
    QCOMPARE(m_window->contentArea()->size(), QSize(1130, 570));
    QCOMPARE(m_window->centralWidget(), m_window->contentArea());
    QCOMPARE(m_window->contentArea()->maximumSize(), QSize(32000, 32000));
    // The window's limits, as the window system gets them, are the content
    // area's with the menu bar above it.
    const QSize bar(0, m_window->menuWidget()->height());
    QVERIFY(bar.height() > 0);
    QCOMPARE(m_window->windowHandle()->minimumSize(), QSize(1130, 570) + bar);
    QCOMPARE(m_window->windowHandle()->maximumSize(), QSize(32000, 32000) + bar);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::Window);
    QCOMPARE(m_window->TabPanel1->currentIndex(), 0);

    // Intervals in milliseconds for Timer1, Timer2 and Timer3, in that order.
    const QVector<int> periods = {25, 1000, 500};
    const QVector<QTimer *> timers = {m_window->Timer1, m_window->Timer2, m_window->Timer3};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(timers[i]->interval(), periods[i]);
        QVERIFY(!timers[i]->isSingleShot());
    }
}

void TestMainWindow::cannotShrinkBelowDesignSize() {
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Growing first means the following shrink must move and resize controls back, not merely
    // leave them untouched.
    resizeContent(w, QSize(1200, 600));
    // 600 x 300 is below the minimum size, so the window system is expected to hold the content
    // area at 1130 x 570.
    w.resize(600, 300);
    // Gives the window system time to process the request before the size is read.
    QTest::qWait(20);
    QCOMPARE(w.contentArea()->size(), QSize(1130, 570));
    // Shrinking after growing puts every control back where it was designed.
    for (const Expected &e : kExpected) {
        // Timers give a null cast and are skipped. Every widget must be back at its design
        // rectangle, including those with Width or Both that grew.
        if (auto *c = qobject_cast<QWidget *>(w.control(QString::fromUtf8(e.name))))
            QCOMPARE(contentRect(w, c), e.rect);
    }
}

void TestMainWindow::initialState() {
    Window1 &w = *m_window;
    QCOMPARE(w.InputGainSlider->minimum(), 0);
    QCOMPARE(w.InputGainSlider->maximum(), 100);
    QCOMPARE(w.InputGainSlider->value(), 0);
    QCOMPARE(w.InputGainSlider->singleStep(), 1);
    QCOMPARE(w.InputGainSlider->pageStep(), 20);
    QCOMPARE(w.InputGainSlider->tickPosition(), QSlider::NoTicks);
    // Without tracking, dragging the slider emits valueChanged only when it is released.
    QVERIFY(!w.InputGainSlider->hasTracking());
    QCOMPARE(w.VolumeProgressBar->minimum(), 0);
    QCOMPARE(w.VolumeProgressBar->maximum(), 32767);
    QCOMPARE(w.VolumeProgressBar->value(), 50);

    // Every array exists, empty; every object is still missing.
    QVERIFY(w.decodes.empty() && w.mapPoints.empty() && w.decodeLines.isEmpty());
    QVERIFY(w.soundDevices.empty() && w.soundInputDeviceIDs.empty() && w.soundOutputDeviceIDs.empty());
    QVERIFY(!w.textBuf && !w.ReadStream && !w.decodesStream && !w.decodingFile && !w.demodDisplayMB);
    QVERIFY(!w.mapPicture && !w.altitudePicture && !w.ascentPicture && !w.demodPicture);
    QCOMPARE(w.mapScale, 0.0);
    QCOMPARE(w.lastDecodeUniqueNumber, int64_t(0));
    QVERIFY(!w.isRunning && !w.decodingAFile);

    // Controls that overlap by design: the later one lies on top.
    QWidget *sheet = w.InputGainSlider->parentWidget();
    // In content coordinates the slider (rows 70 to 92) overlaps PushButtonStop (rows 90 to 109),
    // and TextFieldAltitude (from column 818) overlaps Label9 (to column 827). childAt returns the
    // topmost child at a point inside both.
    QCOMPARE(sheet->childAt(950, 91), w.InputGainSlider);
    QCOMPARE(sheet->childAt(820, 285), w.TextFieldAltitude);
}

void TestMainWindow::decodeList() {
    DecodeListView *list = m_window->ListboxDecodes;
    // Fourteen columns. The thirteen visible ones are checked below, and the last, with an empty
    // heading, must be hidden.
    QCOMPARE(list->model()->columnCount(), 14);
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!list->horizontalHeader()->isHidden());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!list->horizontalHeader()->sectionsMovable());
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->selectedRow(), -1);

    const QStringList headings = {"ID",    "frame",  "day",   "timestamp", "latitude", "longitude", "meters",
                                  "H Vel", "Motion", "V Vel", "km",        "azimuth",  "elevation", ""};
    // Widths of the thirteen visible columns. -1 marks column 3, "timestamp", which stretches
    // instead of having a fixed width.
    const QVector<int> widths = {60, 70, 50, -1, 100, 100, 100, 60, 60, 60, 100, 100, 100};
    QHeaderView *header = list->horizontalHeader();
    for (int c = 0; c < 14; ++c)
        QCOMPARE(list->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
    for (int c = 0; c < 13; ++c) {
        QVERIFY(!list->isColumnHidden(c));
        if (widths[c] < 0) {
            QCOMPARE(header->sectionResizeMode(c), QHeaderView::Stretch);
        } else {
            QCOMPARE(header->sectionResizeMode(c), QHeaderView::Fixed);
            QCOMPARE(list->columnWidth(c), widths[c]);
        }
    }
    QVERIFY(list->isColumnHidden(13));
    // The "*" column takes what the others leave of the viewport.
    m_window->TabPanel1->setCurrentIndex(1);
    QTRY_VERIFY(list->isVisible());
    // The sum of the twelve fixed widths: 60 + 70 + 50 + 3 x 100 + 3 x 60 + 3 x 100 = 960.
    const int fixedSum = 960;
    // The stretch width is only laid out once the list is visible, so it is polled after switching
    // to page 1.
    QTRY_COMPARE(list->columnWidth(3), list->viewport()->width() - fixedSum);
    // Puts the shared window back on page 0, which later tests such as markTwoGroupCanBeHidden's
    // counterparts on m_window expect.
    m_window->TabPanel1->setCurrentIndex(0);
}

void TestMainWindow::creatingRunsOnlyOpenHandlers() {
    std::unique_ptr<Window1> w;
    // Only these three handlers may run, in this order, while the window is built. Filling pop-ups
    // and setting initial values during creation must reach no Change or TextChange handler.
    const QStringList seen = handlersRunBy([&] { w = std::make_unique<Window1>(); });
    QCOMPARE(seen, QStringList({"Canvas2_Open", "ListboxDecodes_Open", "Canvas3_Open"}));
}

void TestMainWindow::markTwoGroupCanBeHidden() {
    // Visibility set by code is kept apart from which page is showing.
    Window1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Hidden by code while page 0 shows. The page switches below must not show it again when page
    // 0 returns.
    w.LabelMark2Status->setVisible(false);
    w.TabPanel1->setCurrentIndex(2);
    w.TabPanel1->setCurrentIndex(0);
    QVERIFY(!w.LabelMark2Status->isVisible());
    QVERIFY(w.LabelThreshold->isVisible());
    // Page 2's canvas is hidden while page 0 shows, and the reverse holds once page 2 is current
    // again.
    QVERIFY(!w.Canvas1->isVisible());
    w.TabPanel1->setCurrentIndex(2);
    QVERIFY(w.Canvas1->isVisible());
    QVERIFY(!w.LabelThreshold->isVisible());
}

void TestMainWindow::bindings_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("handler");
    // Each row names the control, how to trigger it, and the handler that must run first.
    const char *changes[][3] = {
        {"PopupMenuSource", "select", "PopupMenuSource_Change"},
        {"PopupMenuDecodeMethod", "select", "PopupMenuDecodeMethod_Change"},
        {"PopupMenuRadiosondeType", "select", "PopupMenuRadiosondeType_Change"},
        {"PushButtonStart", "click", "PushButtonStart_Action"},
        {"PushButtonStop", "click", "PushButtonStop_Action"},
        {"PushButtonResetStats", "click", "PushButtonResetStats_Action"},
        {"CheckBoxAutoThreshold", "toggle", "CheckBoxAutoThreshold_Action"},
        {"CheckBoxInvert", "toggle", "CheckBoxInvert_Action"},
        {"CheckBoxUseBad", "toggle", "CheckBoxUseBad_Action"},
        {"TextFieldThreshold", "text", "TextFieldThreshold_TextChange"},
        {"TextFieldMark2SamplesPerBit", "text", "TextFieldMark2SamplesPerBit_TextChange"},
        {"TextFieldLatitude", "text", "TextFieldLatitude_TextChange"},
        {"TextFieldLongitude", "text", "TextFieldLongitude_TextChange"},
        {"TextFieldAltitude", "text", "TextFieldAltitude_TextChange"},
        {"TextFieldMaxDistance", "text", "TextFieldMaxDistance_TextChange"},
        {"TextFieldMaxAltitude", "text", "TextFieldMaxAltitude_TextChange"},
        {"InputGainSlider", "value", "InputGainSlider_ValueChanged"},
        {"InputGainSlider", "wheel", "InputGainSlider_MouseWheel"},
        {"Timer1", "timer", "Timer1_Action"},
        {"Timer2", "timer", "Timer2_Action"},
        {"Timer3", "timer", "Timer3_Action"},
    };
    // Tagged by handler name, because InputGainSlider appears in two rows.
    for (const auto &c : changes)
        QTest::newRow(c[2]) << c[0] << c[1] << c[2];
    const char *hover[] = {"PopupMenuSource",       "PushButtonStart",
                           "PushButtonStop",        "CanvasDemod",
                           "VolumeProgressBar",     "InputGainSlider",
                           "PopupMenuDecodeMethod", "CheckBoxAutoThreshold",
                           "TextFieldThreshold",    "TextFieldMark2SamplesPerBit",
                           "CheckBoxInvert",        "CheckBoxUseBad",
                           "PushButtonResetStats",  "PopupMenuRadiosondeType",
                           "TextFieldLatitude",     "TextFieldLongitude",
                           "TextFieldAltitude",     "TextFieldMaxDistance",
                           "TextFieldMaxAltitude"};
    // Each of the nineteen hover controls gets one row for entering and one for leaving.
    for (const char *c : hover) {
        const QString enter = QString::fromUtf8(c) + "_MouseEnter";
        const QString exit = QString::fromUtf8(c) + "_MouseExit";
        QTest::newRow(enter.toUtf8().constData()) << c << "enter" << enter;
        QTest::newRow(exit.toUtf8().constData()) << c << "leave" << exit;
    }
    // Only the canvas events the window binds get rows. canvasBindings checks that the others stay
    // unbound.
    QTest::newRow("Canvas1_MouseExit") << "Canvas1"
                                       << "leave"
                                       << "Canvas1_MouseExit";
    QTest::newRow("Canvas2_MouseExit") << "Canvas2"
                                       << "leave"
                                       << "Canvas2_MouseExit";
    QTest::newRow("Canvas3_MouseExit") << "Canvas3"
                                       << "leave"
                                       << "Canvas3_MouseExit";
    QTest::newRow("Canvas1_MouseMove") << "Canvas1"
                                       << "move"
                                       << "Canvas1_MouseMove";
    QTest::newRow("Canvas2_MouseMove") << "Canvas2"
                                       << "move"
                                       << "Canvas2_MouseMove";
    QTest::newRow("Canvas3_MouseMove") << "Canvas3"
                                       << "move"
                                       << "Canvas3_MouseMove";
    QTest::newRow("Canvas1_MouseDown") << "Canvas1"
                                       << "press"
                                       << "Canvas1_MouseDown";
    QTest::newRow("Canvas1_Paint") << "Canvas1"
                                   << "paint"
                                   << "Canvas1_Paint";
    QTest::newRow("Canvas2_Paint") << "Canvas2"
                                   << "paint"
                                   << "Canvas2_Paint";
    QTest::newRow("Canvas3_Paint") << "Canvas3"
                                   << "paint"
                                   << "Canvas3_Paint";
    QTest::newRow("CanvasDemod_Paint") << "CanvasDemod"
                                       << "paint"
                                       << "CanvasDemod_Paint";
}

void TestMainWindow::bindings() {
    QFETCH(QString, control);
    QFETCH(QString, trigger);
    QFETCH(QString, handler);
    // A new window per row, so no trigger from an earlier row leaves state behind.
    Window1 w;
    QObject *o = w.control(control);
    QVERIFY(o);
    auto *widget = qobject_cast<QWidget *>(o);
    const QPointF at(5, 5);

    const QStringList seen = handlersRunBy([&] {
        // An empty pop-up goes from no row to its first by adding one. A filled one moves from its
        // initial row 0 to row 1, so either way the selection changes.
        if (trigger == "select") {
            auto *p = static_cast<QComboBox *>(o);
            if (p->count() == 0)
                p->addItem(QStringLiteral("device")); // the first row selects itself
            else
                p->setCurrentIndex(1);
        } else if (trigger == "click") {
            static_cast<QPushButton *>(o)->click();
        } else if (trigger == "toggle") {
            static_cast<QCheckBox *>(o)->setChecked(true);
        } else if (trigger == "text") {
            // "12" differs from every field's initial text ("", "5000" or "5"), so setText always
            // changes the text and emits the change.
            static_cast<QLineEdit *>(o)->setText(QStringLiteral("12"));
        } else if (trigger == "value") {
            // 37 differs from the initial 0, so valueChanged is emitted.
            static_cast<QSlider *>(o)->setValue(37);
        } else if (trigger == "wheel") {
            // -120 eighths of a degree is one notch turned toward the user. Starting from 0, that
            // must move the slider to 1 (checked below).
            QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(widget, &e);
        } else if (trigger == "timer") {
            auto *t = static_cast<QTimer *>(o);
            // A repeating timer started here fires after its interval. The longest, Timer2's 1000
            // ms, is well within the 3000 ms wait.
            QSignalSpy fired(t, &QTimer::timeout);
            t->start();
            QVERIFY(fired.wait(3000));
            t->stop();
        } else if (trigger == "enter") {
            QEnterEvent e(at, at, widget->mapToGlobal(at));
            QCoreApplication::sendEvent(widget, &e);
        } else if (trigger == "leave") {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &e);
        } else if (trigger == "move") {
            QMouseEvent e(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &e);
        } else if (trigger == "press") {
            QMouseEvent e(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &e);
        } else if (trigger == "paint") {
            // grab() renders the widget, which runs its paint event and so the bound paint
            // handler.
            widget->grab();
        }
    });
    // A trigger may run further handlers after the bound one, so only the first name is compared.
    QVERIFY2(!seen.isEmpty(), "no handler ran");
    QCOMPARE(seen.first(), handler);
    // The slider starts at 0 (see initialState), so 1 means the window handler moved it exactly
    // one step and the slider's own wheel handling added nothing.
    if (trigger == "wheel") // the window's handler alone moves the slider: one notch, one step
        QCOMPARE(static_cast<QSlider *>(o)->value(), 1);
}

void TestMainWindow::canvasBindings() {
    // The drag of the map reaches its handler once a press has claimed it.
    Window1 w;
    // The drag callback exists on the map canvas. Calling it directly with a move of 3, 4 must run
    // exactly one handler.
    QVERIFY(w.Canvas1->onMouseDrag);
    QCOMPARE(handlersRunBy([&] { w.Canvas1->onMouseDrag(3, 4); }), QStringList{"Canvas1_MouseDrag"});
    // Canvases without a handler for an event leave it alone.
    QVERIFY(!w.Canvas2->onMouseDown && !w.Canvas2->onMouseDrag && !w.Canvas2->onMouseEnter);
    QVERIFY(!w.Canvas1->onMouseEnter);
    QVERIFY(!w.CanvasDemod->onMouseMove && !w.CanvasDemod->onMouseDown);
    // A paint handler draws on a surface of the canvas's size.
    RecordingSurface g(w.Canvas2->width(), w.Canvas2->height());
    QCOMPARE(handlersRunBy([&] { w.Canvas2->onPaint(g); }), QStringList{"Canvas2_Paint"});
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
