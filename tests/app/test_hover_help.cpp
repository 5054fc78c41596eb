// Hover help: the nineteen controls of the General page show their help text
// below the pointer when it enters and hide it when it leaves, nothing else
// asks for a tip, and the hide-tips preference silences every show request.

#include "app/app.h"
#include "app/desktop_services.h"
#include "app/main_window.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>

namespace {

// Implements ToolTips by recording every request as one string instead of drawing anything, so a
// test can compare the whole sequence of requests with a single QCOMPARE.
struct RecordingTips final : ToolTips {
    // The pointer position reported to the window. helpTexts expects the show request at exactly
    // 300,200, so the tip's point is taken unchanged from pointerPosition().
    QPoint pointer{300, 200};
    QStringList requests;
    QPoint pointerPosition() override { return pointer; }
    // The recorded form matches the strings built in helpTexts, for example: show "Input audio
    // gain" at 300,200.
    void showTip(const QString &text, const QPoint &at) override {
        requests << QStringLiteral("show \"%1\" at %2,%3")
                        .arg(text, QString::number(at.x()), QString::number(at.y()));
    }
    // A hide request carries no text or position, so it is recorded as the bare word "hide".
    void hideTip() override { requests << QStringLiteral("hide"); }
};

void enter(QWidget *w) {
    const QPointF at(3, 3);
    QEnterEvent e(at, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &e);
}

// A move with no buttons held, still inside the control. The tests expect it to add no request at
// all.
void moveWithin(QWidget *w) {
    const QPointF at(4, 4);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A plain Leave event carries no position, which is all a widget receives when the pointer goes
// away.
void leave(QWidget *w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// tips is a single member reused by every test function. init replaces it, so each test starts
// with no requests and the pointer back at 300,200.
class TestHoverHelp : public QObject {
    Q_OBJECT
    RecordingTips tips;

private slots:
    // Runs before each test function and each data row. It installs the recording tips and turns
    // the preference off, because app() is shared state that outlives a single test.
    void init() {
        tips = RecordingTips{};
        setToolTips(&tips);
        app().prefsHideTooltips = false;
    }
    // Passing nullptr sends requests back to Qt's own tool tips, which qtTipShowsAndHides relies
    // on. The preference is reset again because helpTexts leaves it set to true.
    void cleanup() {
        setToolTips(nullptr);
        app().prefsHideTooltips = false;
    }

    void helpTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const char *rows[][2] = {
            {"PopupMenuSource", "Select audio input device"},
            {"PushButtonStart", "Start decoding from live audio"},
            {"PushButtonStop", "Stop decoding from live audio"},
            {"CanvasDemod", "Input audio waveform"},
            {"VolumeProgressBar", "Input audio level"},
            {"InputGainSlider", "Input audio gain"},
            {"PopupMenuDecodeMethod", "Demodulation method"},
            {"CheckBoxAutoThreshold", "Automatically calculate the threshold"},
            {"TextFieldThreshold", "Threshold for 0 or 1"},
            {"TextFieldMark2SamplesPerBit",
             "Number of audio samples per bit, usually in the range of 4.900 to 5.100"},
            {"CheckBoxInvert", "Invert the input signal"},
            {"CheckBoxUseBad", "Use packets with a bad checksum"},
            {"PushButtonResetStats", "Reset good / bad statistics"},
            {"PopupMenuRadiosondeType", "Type of radiosonde to decode"},
            {"TextFieldLatitude", "Your latitude as a decimal number, south is negative"},
            {"TextFieldLongitude", "Your longitude as a decimal number, west is negative"},
            {"TextFieldAltitude", "Your altitude in meters"},
            {"TextFieldMaxDistance", "Maximum allowed distance of received messages, in km"},
            {"TextFieldMaxAltitude", "Maximum allowed altitude of received messages, in m"},
        };
        // The row tag is the control's name, so a failure names the control it happened on.
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
    }
    // One show request on entering, at the pointer, none while moving within
    // the control, one hide request on leaving; with tips turned off only the
    // hide request remains.
    void helpTexts() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Window1 w;
        // control() returns a QObject. The cast is needed because enter and leave events go to
        // widgets, and the QVERIFY fails the row if the name is unknown or not a widget.
        auto *widget = qobject_cast<QWidget *>(w.control(control));
        QVERIFY(widget);
        // Runs the same window twice, first with tips shown and then hidden. This shows that the
        // preference is read each time an event arrives, not when the window is built.
        for (const bool hide : {false, true}) {
            app().prefsHideTooltips = hide;
            tips.requests.clear();
            enter(widget);
            moveWithin(widget);
            leave(widget);
            const QStringList shown{"show \"" + text + "\" at 300,200", "hide"};
            // With the preference set, leaving still asks for a hide, so a tip shown earlier
            // cannot stay up.
            QCOMPARE(tips.requests, hide ? QStringList{"hide"} : shown);
        }
    }

    // The 32 names here and the 19 controls of helpTexts are every widget control of the window.
    // The three timers make up the rest of the 54.
    void noHelpElsewhere() {
        Window1 w;
        const char *others[] = {"TabPanel1",
                                "Canvas1",
                                "Canvas2",
                                "Canvas3",
                                "ListboxDecodes",
                                "LabelSondeID",
                                "LabelSondeFrame",
                                "LabelSondeTime",
                                "LabelSondeLatitude",
                                "LabelSondeLongitude",
                                "LabelSondeHeight",
                                "LabelSondeVelocityH",
                                "LabelSondeVelocityD",
                                "LabelSondeVelocityV",
                                "LabelSondeDistance",
                                "LabelSondeDirection",
                                "LabelSondeElevation",
                                "LabelStatus",
                                "LabelUtcTime",
                                "LabelPatternSamples",
                                "LabelMark2Status",
                                "LabelDemodulator",
                                "LabelThreshold",
                                "Label1",
                                "Label2",
                                "Label3",
                                "Label5",
                                "Label6",
                                "Label7",
                                "Label8",
                                "Label9",
                                "Label10"};
        // requests is never cleared in this loop, so the check after each control covers all
        // controls so far and fails at the first one that asks for anything. The preference is off
        // (from init), so silence here cannot come from it.
        for (const char *name : others) {
            auto *widget = qobject_cast<QWidget *>(w.control(QString::fromUtf8(name)));
            QVERIFY2(widget, name);
            enter(widget);
            moveWithin(widget);
            leave(widget);
            QVERIFY2(tips.requests.isEmpty(), name);
        }
        // No control carries a help text of the toolkit's own.
        for (QWidget *widget : w.findChildren<QWidget *>())
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }

    // Through Qt's tool tips: the tip is up after entering and gone after leaving.
    void qtTipShowsAndHides() {
        // Undoes init's recording tips so that the window's request reaches QToolTip. The window
        // must also be shown and exposed, because Qt only places a tip over a visible window.
        setToolTips(nullptr);
        Window1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Calls the handlers directly rather than sending events, so only the path from handler to
        // Qt's tip is tested here.
        w.PushButtonResetStats_MouseEnter(w.PushButtonResetStats);
        // QTRY_VERIFY polls the event loop, because Qt shows and hides its tip through queued
        // events.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Reset good / bad statistics"));
        w.PushButtonResetStats_MouseExit(w.PushButtonResetStats);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestHoverHelp)
#include "test_hover_help.moc"
