// The receiver settings as wired in the main window, on the recording engine:
// the engine calls and preference of each settings control, the threshold typed
// digit by digit, the eleven Mark IIa controls shown only for "Mark IIa", the
// status poll with its automatic threshold, a missing entry point part-way, and
// the sound devices listed and selected at start, with bounds on what the
// engine reports and names that are not UTF-8.

#include "app/app.h"
#include "app/main_window.h"
#include "engine/guard.h"
#include "tests/support/fake_engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The six Mark IIa settings in the order the engine receives them.
QStringList six(const QString &method, const QString &autoThreshold, const QString &threshold,
                const QString &samplesPerBit, const QString &useBad, const QString &invert) {
    // Each string has the form Name(value) and is compared against m_fake.log, so it must match
    // the fake's text for that call exactly, e.g. six("0", "1", "2750.25", "5", "0", "0") yields
    // "SetMark2AutoThreshold(1)" second and "SetMark2Threshold(2750.25)" third.
    return {"SetMark2DemodType(" + method + ")",        "SetMark2AutoThreshold(" + autoThreshold + ")",
            "SetMark2Threshold(" + threshold + ")",     "SetMark2SamplesPerBit(" + samplesPerBit + ")",
            "SetMark2UseBadCrcPackets(" + useBad + ")", "SetMark2InvertSignal(" + invert + ")"};
}

// The six with the fixture's preferences and one setting replaced.
QStringList sixWith(const QString &name, const QString &value) {
    // The base values are the ones init() writes: method 0, automatic threshold off, threshold
    // 3000, 5 samples per bit, bad packets and inversion off; sixWith("SetMark2Threshold", "0")
    // gives the same six with "SetMark2Threshold(0)" in third place.
    QStringList calls = six("0", "0", "3000", "5", "0", "0");
    // Matching on the name plus "(" keeps a name from matching a longer one that merely starts
    // with it; a name that matches nothing leaves the list as the plain six.
    for (QString &c : calls)
        if (c.startsWith(name + "("))
            c = name + "(" + value + ")";
    return calls;
}

// The object names of the eleven controls that handlerCalls and mark2ControlsShownOnlyForMarkIIa
// expect to appear only while the radiosonde type is row 1.
const QStringList kMark2Controls = {
    "LabelDemodulator",     "PopupMenuDecodeMethod", "LabelThreshold",
    "TextFieldThreshold",   "CheckBoxAutoThreshold", "CheckBoxInvert",
    "CheckBoxUseBad",       "LabelPatternSamples",   "TextFieldMark2SamplesPerBit",
    "PushButtonResetStats", "LabelMark2Status"};

// The preference of that name, as a Double.
double prefValue(const QString &name) {
    // The map is built on each call, so it is a snapshot of the preferences at that moment, taken
    // after the action under test.
    const App &a = app();
    // Integer and flag preferences are widened to double so one double column in the test data can
    // check any of them.
    const std::map<QString, double> prefs = {
        {"prefsOurLat", a.prefsOurLat},
        {"prefsOurLon", a.prefsOurLon},
        {"prefsOurHeight", a.prefsOurHeight},
        {"prefsMaximumDistance", a.prefsMaximumDistance},
        {"prefsMaxAltitude", a.prefsMaxAltitude},
        {"prefsRadiosondeType", double(a.prefsRadiosondeType)},
        {"prefsDecodeMethod", double(a.prefsDecodeMethod)},
        {"prefsMark2Threshold", a.prefsMark2Threshold},
        {"prefsMark2SamplesPerBit", a.prefsMark2SamplesPerBit},
        {"prefsMark2AutoThreshold", double(a.prefsMark2AutoThreshold)},
        {"prefsMark2Invert", double(a.prefsMark2Invert)},
        {"prefsMark2UseBad", double(a.prefsMark2UseBad)},
    };
    const auto it = prefs.find(name);
    // An unknown name gives NaN rather than a real value, so a misspelt preference in a data row
    // cannot compare equal to an ordinary stored number.
    return it == prefs.end() ? qQNaN() : it->second;
}

// Builds a fake device record whose fields all differ, so a field copied into the wrong member
// shows; for example device(5, 1, 2, ...) has inputId 105, outputId 205 and variableGain 1.
FakeEngine::Device device(uint32_t id, uint32_t in, uint32_t out, const char *name) {
    FakeEngine::Device d;
    d.id = id;
    d.inputChannels = in;
    d.outputChannels = out;
    d.inputId = 100 + id;
    d.outputId = 200 + id;
    d.variableGain = id % 2;
    d.name = name;
    return d;
}

} // namespace

// Registers the vector type with the meta-type system so it can serve as a QTest data column and
// be fetched with QFETCH.
Q_DECLARE_METATYPE(std::vector<FakeEngine::Device>)

class TestReceiverSettings : public QObject {
    Q_OBJECT

    FakeEngine m_fake;
    // Rebuilt in init() for every test function and destroyed in cleanup(), so no window state
    // carries from one test to the next.
    std::unique_ptr<Window1> m_w;
    // Collects every line passed to the handler failure sink; tests expect it empty unless an
    // engine entry point is made to fail.
    QStringList m_failures;

    // Runs `change` quietly: the control takes a state without its handler.
    template <class C, class F> static void quietly(C *control, F change) {
        // The blocker stops the control's signals until it leaves scope, so the state set by
        // change reaches neither the handler nor the engine log.
        const QSignalBlocker quiet(control);
        change(control);
    }

private slots:
    // Preferences are written before the window is built and the engine attached, so every test
    // starts from the values six() and sixWith() assume.
    void init() {
        App &a = app();
        a.prefsOurLat = 40;
        a.prefsOurLon = -77;
        a.prefsOurHeight = 100;
        a.prefsMaximumDistance = 250;
        a.prefsMaxAltitude = 40000;
        a.prefsRadiosondeType = 0;
        a.prefsDecodeMethod = 0;
        a.prefsMark2Threshold = 3000;
        a.prefsMark2SamplesPerBit = 5;
        a.prefsMark2AutoThreshold = a.prefsMark2Invert = a.prefsMark2UseBad = 0;
        // The fake is reset in place rather than replaced, so the pointer handed to setEngine
        // stays valid for the member's whole life.
        m_fake = FakeEngine();
        m_w = std::make_unique<Window1>();
        m_w->setEngine(&m_fake);
        m_failures.clear();
        // The sink captures this, which is why cleanup() clears it once the window is gone.
        setHandlerFailureSink(
            [this](const std::string &line) { m_failures << QString::fromStdString(line); });
    }
    void cleanup() {
        // The window is destroyed before the sink is removed, so any failure reported during
        // teardown still lands in m_failures.
        m_w.reset();
        setHandlerFailureSink({});
    }

    // One row per settings control and action; the calls column is the whole engine log expected
    // after that one action, and stored is read only when pref is not empty.
    void handlerCalls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action"); // select, tick, clear, type, click
        QTest::addColumn<QString>("value");  // row to select or text to type
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("pref"); // empty: none written
        QTest::addColumn<double>("stored");

        // Rows 1 to 3 of the type pop-up send only the type; a type change sends none of the six
        // Mark IIa settings.
        QTest::newRow("type Mark IIa")
            << "PopupMenuRadiosondeType"
            << "select"
            << "1" << QStringList{"SetRadiosondeType(1)"} << "prefsRadiosondeType" << 1.0;
        QTest::newRow("type RS41") << "PopupMenuRadiosondeType"
                                   << "select"
                                   << "2" << QStringList{"SetRadiosondeType(2)"} << "prefsRadiosondeType"
                                   << 2.0;
        QTest::newRow("type Type 4") << "PopupMenuRadiosondeType"
                                     << "select"
                                     << "3" << QStringList{"SetRadiosondeType(3)"} << "prefsRadiosondeType"
                                     << 3.0;
        // Selecting row 2 of the method pop-up resends all six settings, with the demodulator type
        // taken from the row number.
        QTest::newRow("method Pattern")
            << "PopupMenuDecodeMethod"
            << "select"
            << "2" << sixWith("SetMark2DemodType", "2") << "prefsDecodeMethod" << 2.0;
        QTest::newRow("auto threshold ticked")
            << "CheckBoxAutoThreshold"
            << "tick"
            << "" << sixWith("SetMark2AutoThreshold", "1") << "prefsMark2AutoThreshold" << 1.0;
        // For "clear" the box is first quietly ticked, so the click clears it and all six go out
        // with their fixture values.
        QTest::newRow("auto threshold cleared")
            << "CheckBoxAutoThreshold"
            << "clear"
            << "" << six("0", "0", "3000", "5", "0", "0") << "prefsMark2AutoThreshold" << 0.0;
        QTest::newRow("invert ticked")
            << "CheckBoxInvert"
            << "tick"
            << "" << sixWith("SetMark2InvertSignal", "1") << "prefsMark2Invert" << 1.0;
        QTest::newRow("invert cleared")
            << "CheckBoxInvert"
            << "clear"
            << "" << six("0", "0", "3000", "5", "0", "0") << "prefsMark2Invert" << 0.0;
        QTest::newRow("use bad ticked")
            << "CheckBoxUseBad"
            << "tick"
            << "" << sixWith("SetMark2UseBadCrcPackets", "1") << "prefsMark2UseBad" << 1.0;
        QTest::newRow("use bad cleared")
            << "CheckBoxUseBad"
            << "clear"
            << "" << six("0", "0", "3000", "5", "0", "0") << "prefsMark2UseBad" << 0.0;
        // The trailing "x" is ignored: "4.5x" is sent and stored as 4.5.
        QTest::newRow("samples per bit with trailing text")
            << "TextFieldMark2SamplesPerBit"
            << "type"
            << "4.5x" << sixWith("SetMark2SamplesPerBit", "4.5") << "prefsMark2SamplesPerBit" << 4.5;
        // A negative value is passed to the engine and the preference as typed.
        QTest::newRow("negative samples per bit sent unchecked")
            << "TextFieldMark2SamplesPerBit"
            << "type"
            << "-2" << sixWith("SetMark2SamplesPerBit", "-2") << "prefsMark2SamplesPerBit" << -2.0;
        // Text with no leading number is sent and stored as 0.
        QTest::newRow("threshold not a number")
            << "TextFieldThreshold"
            << "type"
            << "abc" << sixWith("SetMark2Threshold", "0") << "prefsMark2Threshold" << 0.0;
        // Any location field sends all three coordinates, the other two from the preferences:
        // latitude 52.1 goes out with longitude -77 and height 100.
        QTest::newRow("latitude 52.1N")
            << "TextFieldLatitude"
            << "type"
            << "52.1N" << QStringList{"SetLocation(52.1, -77, 100)"} << "prefsOurLat" << 52.1;
        // Emptying the field sends and stores 0.
        QTest::newRow("latitude emptied")
            << "TextFieldLatitude"
            << "type"
            << "" << QStringList{"SetLocation(0, -77, 100)"} << "prefsOurLat" << 0.0;
        QTest::newRow("latitude out of range sent")
            << "TextFieldLatitude"
            << "type"
            << "123" << QStringList{"SetLocation(123, -77, 100)"} << "prefsOurLat" << 123.0;
        QTest::newRow("longitude") << "TextFieldLongitude"
                                   << "type"
                                   << "-0.0015" << QStringList{"SetLocation(40, -0.0015, 100)"}
                                   << "prefsOurLon" << -0.0015;
        QTest::newRow("altitude") << "TextFieldAltitude"
                                  << "type"
                                  << "46 m" << QStringList{"SetLocation(40, -77, 46)"} << "prefsOurHeight"
                                  << 46.0;
        // The two limits are stored as preferences, yet the engine still receives SetLocation with
        // the unchanged location.
        QTest::newRow("maximum distance stays out of the engine")
            << "TextFieldMaxDistance"
            << "type"
            << "120.5" << QStringList{"SetLocation(40, -77, 100)"} << "prefsMaximumDistance" << 120.5;
        QTest::newRow("maximum altitude stays out of the engine")
            << "TextFieldMaxAltitude"
            << "type"
            << "38000" << QStringList{"SetLocation(40, -77, 100)"} << "prefsMaxAltitude" << 38000.0;
        // An empty pref skips the preference check, so the stored value here is never read.
        QTest::newRow("reset stats") << "PushButtonResetStats"
                                     << "click"
                                     << "" << QStringList{"Mark2ResetGoodBadPackets()"} << "" << 0.0;
    }
    // Drives one control the way a user would and checks the exact engine log, the preference
    // written and that no handler failure was reported.
    void handlerCalls() {
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(QStringList, calls);
        QFETCH(QString, pref);
        QFETCH(double, stored);
        QObject *o = m_w->control(control);
        QVERIFY(o);
        const QString statusBefore = m_w->LabelMark2Status->text();

        if (action == "select") {
            // The fixture's rows 1 to 3 all differ from the start state, so setting the index
            // always counts as a change.
            static_cast<QComboBox *>(o)->setCurrentIndex(value.toInt());
        } else if (action == "tick" || action == "clear") {
            auto *box = static_cast<QCheckBox *>(o);
            // Puts the box quietly in the opposite of the wanted state, so the click that follows
            // always flips it to the state the row names.
            quietly(box, [&](QCheckBox *b) { b->setChecked(action == "clear"); });
            box->click();
        } else if (action == "type") {
            auto *field = static_cast<QLineEdit *>(o);
            // The placeholder text makes the next setText a change even for an empty value, so the
            // handler runs once for every row.
            quietly(field, [&](QLineEdit *f) { f->setText(QStringLiteral("placeholder")); });
            field->setText(value);
        } else {
            static_cast<QPushButton *>(o)->click();
        }
        // The log must match call for call, so an extra or missing engine call fails the row just
        // as a wrong value does.
        QCOMPARE(m_fake.log, calls);
        if (!pref.isEmpty())
            QCOMPARE(prefValue(pref), stored);
        QVERIFY(m_failures.isEmpty());
        // Reset Stats leaves the status for the next poll.
        QCOMPARE(m_w->LabelMark2Status->text(), statusBefore);
    }

    // Each key press changes the text and the handler sends all six settings with the partial
    // number, so four presses give four blocks of six calls: 24 entries.
    void thresholdTypedDigitByDigit() {
        quietly(m_w->TextFieldThreshold, [](QLineEdit *f) { f->clear(); });
        QTest::keyClicks(m_w->TextFieldThreshold, QStringLiteral("3500"));
        QStringList expected;
        for (const char *t : {"3", "35", "350", "3500"})
            expected += sixWith("SetMark2Threshold", t);
        QCOMPARE(m_fake.log, expected);
        // Only the last keystroke's value, 3500, remains in the preference.
        QCOMPARE(app().prefsMark2Threshold, 3500.0);
    }

    void mark2ControlsShownOnlyForMarkIIa() {
        // Every widget's own visibility, so that a change to any other control shows.
        const auto visibility = [this] {
            QMap<QString, bool> shown;
            for (QWidget *c : m_w->findChildren<QWidget *>())
                if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_"))
                    shown[c->objectName()] = !c->isHidden();
            return shown;
        };
        // Before any selection change all eleven are shown.
        const QMap<QString, bool> atStart = visibility();
        for (const QString &name : kMark2Controls)
            QVERIFY2(atStart.value(name), qPrintable(name));

        const QComboBox *type = m_w->PopupMenuRadiosondeType;
        QCOMPARE(type->count(), 4);
        QCOMPARE(type->itemText(1), QStringLiteral("Mark IIa"));
        // The order hides the controls from the start state, shows them, hides them, shows them
        // again and hides them under the last row, so each direction is checked more than once.
        for (int row : {2, 1, 0, 1, 3}) {
            m_w->PopupMenuRadiosondeType->setCurrentIndex(row);
            // Every other widget must keep its starting visibility, so a type change that shows or
            // hides anything outside the eleven fails.
            QMap<QString, bool> expected = atStart;
            for (const QString &name : kMark2Controls)
                expected[name] = row == 1;
            QCOMPARE(visibility(), expected);
            // The selected row is also the stored type preference.
            QCOMPARE(app().prefsRadiosondeType, int64_t(row));
        }
    }

    // Rows for one 500 ms poll: whether the engine's threshold is read and resent, what the
    // threshold field then shows and the good and bad counts in the status label.
    void statusPoll_data() {
        QTest::addColumn<int64_t>("autoFlag");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("engineThreshold");
        QTest::addColumn<int64_t>("good");
        QTest::addColumn<int64_t>("bad");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("label");

        const QStringList counts00 = {"GetMark2GoodPackets() -> 0", "GetMark2BadPackets() -> 0"};
        // With the automatic threshold off the poll reads only the two counts, and the threshold
        // field keeps the text it starts with.
        QTest::newRow("automatic off: the engine's threshold is not read")
            << int64_t(0) << 1 << 1234.5 << int64_t(0) << int64_t(0) << counts00 << "5000"
            << "Good: 0  Bad: 0";
        // Only the value 1 turns the automatic threshold on; 2 behaves as off.
        QTest::newRow("flag 2 counts as off")
            << int64_t(2) << 1 << 1234.5 << int64_t(0) << int64_t(0) << counts00 << "5000"
            << "Good: 0  Bad: 0";
        // With the flag on the poll reads the engine's threshold, resends all six with it and
        // automatic set to 1, and only then reads the counts.
        const QStringList echo = QStringList{"GetMark2Threshold() -> 2750.25"} +
                                 six("0", "1", "2750.25", "5", "0", "0") +
                                 QStringList{"GetMark2GoodPackets() -> 17", "GetMark2BadPackets() -> 4"};
        QTest::newRow("automatic on: the threshold comes back and is resent")
            << int64_t(1) << 1 << 2750.25 << int64_t(17) << int64_t(4) << echo << "2750.25"
            << "Good: 17  Bad: 4";
        // The poll does the same under RS41, even though the Mark IIa controls are hidden there.
        QTest::newRow("automatic on under RS41, controls hidden")
            << int64_t(1) << 2 << 2750.25 << int64_t(17) << int64_t(4) << echo << "2750.25"
            << "Good: 17  Bad: 4";
        // Counts are printed in full as 64-bit values, including a negative one.
        QTest::newRow("large counts")
            << int64_t(0) << 1 << 0.0 << int64_t(123456789012) << int64_t(-1)
            << QStringList{"GetMark2GoodPackets() -> 123456789012", "GetMark2BadPackets() -> -1"} << "5000"
            << "Good: 123456789012  Bad: -1";
    }
    // The flag is written straight into the preference, bypassing its checkbox, so the only engine
    // traffic before the poll is the type change.
    void statusPoll() {
        QFETCH(int64_t, autoFlag);
        QFETCH(int, type);
        QFETCH(double, engineThreshold);
        QFETCH(int64_t, good);
        QFETCH(int64_t, bad);
        QFETCH(QStringList, calls);
        QFETCH(QString, fieldText);
        QFETCH(QString, label);
        app().prefsMark2AutoThreshold = autoFlag;
        m_w->PopupMenuRadiosondeType->setCurrentIndex(type);
        // Clears the SetRadiosondeType call made by the type selection, leaving only the poll's
        // calls in the log.
        m_fake.log.clear();
        m_fake.threshold = engineThreshold;
        m_fake.goodPackets = good;
        m_fake.badPackets = bad;

        // The 500 ms tick runs the poll.
        m_w->Timer3_Action(m_w->Timer3);
        QCOMPARE(m_fake.log, calls);
        QCOMPARE(m_w->TextFieldThreshold->text(), fieldText);
        QCOMPARE(m_w->LabelMark2Status->text(), label);
        // The preference takes the engine's threshold only when the flag is exactly 1; otherwise
        // it keeps the fixture's 3000.
        QCOMPARE(app().prefsMark2Threshold, autoFlag == 1 ? engineThreshold : 3000.0);
    }

    // Each row makes one entry point fail and records how far the handler got before stopping and
    // which preference was already written.
    void missingEntryPointStopsPartWay_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("pref");
        QTest::addColumn<double>("stored");
        // The preference already holds 77, and only the two calls before the failing
        // SetMark2Threshold reach the engine.
        QTest::newRow("six calls end at the missing one")
            << "SetMark2Threshold"
            << "TextFieldThreshold" << QStringList{"SetMark2DemodType(0)", "SetMark2AutoThreshold(0)"}
            << "prefsMark2Threshold" << 77.0;
        // The latitude is stored before the engine call fails, so the preference changes though
        // nothing is logged.
        QTest::newRow("location: preference written first")
            << "SetLocation"
            << "TextFieldLatitude" << QStringList{} << "prefsOurLat" << 77.0;
        // A failing type call leaves the type preference at 0, and the Mark IIa controls stay
        // shown.
        QTest::newRow("type: neither preference nor controls change")
            << "SetRadiosondeType"
            << "PopupMenuRadiosondeType" << QStringList{} << "prefsRadiosondeType" << 0.0;
    }
    void missingEntryPointStopsPartWay() {
        QFETCH(QString, missing);
        QFETCH(QString, control);
        QFETCH(QStringList, calls);
        QFETCH(QString, pref);
        QFETCH(double, stored);
        // The fake treats each name in this set as a missing entry point and reports it instead of
        // logging a call.
        m_fake.missing.insert(missing.toStdString());
        QObject *o = m_w->control(control);
        // Text fields get "77"; the one pop-up row in the data, the type, gets row 2, which would
        // otherwise hide the Mark IIa controls.
        if (auto *field = qobject_cast<QLineEdit *>(o))
            field->setText(QStringLiteral("77"));
        else
            static_cast<QComboBox *>(o)->setCurrentIndex(2);
        QCOMPARE(m_fake.log, calls);
        QCOMPARE(prefValue(pref), stored);
        // The failure is reported once through the sink and names the entry point that was
        // missing.
        QCOMPARE(m_failures.size(), 1);
        QVERIFY(m_failures[0].contains(missing));
        // For the type row this shows the hide step never ran; for the others the label was shown
        // to begin with.
        QVERIFY(!m_w->LabelDemodulator->isHidden());
    }

    void pollFailureLeavesTheLabel() {
        m_fake.missing.insert("GetMark2BadPackets");
        const QString before = m_w->LabelMark2Status->text();
        // Called directly rather than from the timer, so the EngineMissing exception reaches the
        // test instead of going to the failure sink.
        QVERIFY_THROWS_EXCEPTION(EngineMissing, m_w->GetMark2Status());
        // The good count was read and logged before the bad count failed.
        QCOMPARE(m_fake.log, QStringList{"GetMark2GoodPackets() -> 0"});
        // The label is written only after both reads succeed, so a failure leaves the old text.
        QCOMPARE(m_w->LabelMark2Status->text(), before);
    }

    // Each row gives the engine's device list and the saved device name, and expects the source
    // pop-up rows, the selected row and the chosen name that replaces the saved one.
    void devicesListedAndSelected_data() {
        QTest::addColumn<std::vector<FakeEngine::Device>>("devices");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("chosen"); // defaultSoundInputDevice afterwards

        // Only devices 0 and 5 have input channels, so only they become pop-up rows, while the
        // other four are output only.
        const std::vector<FakeEngine::Device> mixed = {device(0, 2, 0, "Built-in Microphone"),
                                                       device(1, 0, 2, "Speakers"),
                                                       device(2, 0, 2, "HDMI"),
                                                       device(3, 0, 8, "Dock"),
                                                       device(4, 0, 2, "Headphones"),
                                                       device(5, 1, 2, "USB Audio CODEC")};
        QTest::newRow("saved name listed, engine device 5 is row 1")
            << mixed << "USB Audio CODEC" << QStringList{"Built-in Microphone", "USB Audio CODEC"} << 1
            << "USB Audio CODEC";
        // A saved name no row carries falls back to row 0, and its name becomes the saved choice.
        QTest::newRow("saved name missing: row 0 becomes the choice")
            << mixed << "Line In" << QStringList{"Built-in Microphone", "USB Audio CODEC"} << 0
            << "Built-in Microphone";
        QTest::newRow("saved name empty")
            << mixed << "" << QStringList{"Built-in Microphone", "USB Audio CODEC"} << 0
            << "Built-in Microphone";
        // With two rows of the saved name, the one further down, row 2, is selected.
        QTest::newRow("two rows of the saved name: the later one")
            << std::vector<FakeEngine::Device>{device(0, 1, 0, "Radio"), device(1, 1, 0, "Mic"),
                                               device(2, 1, 0, "Radio")}
            << "Radio" << QStringList{"Radio", "Mic", "Radio"} << 2 << "Radio";
        // With no input row nothing is selected (-1) and the saved name stays as it was.
        QTest::newRow("no devices: the saved name is kept")
            << std::vector<FakeEngine::Device>{} << "Line In" << QStringList{} << -1 << "Line In";
        QTest::newRow("only output devices") << std::vector<FakeEngine::Device>{device(0, 0, 2, "Speakers")}
                                             << "Line In" << QStringList{} << -1 << "Line In";
    }
    // Runs the start-up device scan and checks the engine calls, the pop-up rows and selection,
    // the stored device records, and that Start and the gain use the pop-up row.
    void devicesListedAndSelected() {
        QFETCH(std::vector<FakeEngine::Device>, devices);
        QFETCH(QString, saved);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        QFETCH(QString, chosen);
        m_fake.devices = devices;
        m_w->defaultSoundInputDevice = saved;
        // Counts index changes from here on, so a selection that passed through row 0 before
        // reaching a later row would count twice.
        QSignalSpy changes(m_w->PopupMenuSource, &QComboBox::currentIndexChanged);

        m_w->InitSoundInput();

        // The scan asks for the count, reads every device by index, output-only ones included, and
        // only then starts the engine's thread.
        QStringList expectedCalls{"BuildSoundDeviceList() -> " + QString::number(devices.size())};
        for (std::size_t i = 0; i < devices.size(); ++i)
            expectedCalls << "GetSoundDeviceInfo(" + QString::number(i) + ")";
        expectedCalls << "CreateRadiosondeBackgroundThread()";
        QCOMPARE(m_fake.log, expectedCalls);
        // The display buffer the window allocates must be the one handed to the engine.
        QVERIFY(m_w->demodDisplayMB);
        QCOMPARE(m_fake.displayBuffer, static_cast<void *>(m_w->demodDisplayMB));

        QStringList shown;
        for (int i = 0; i < m_w->PopupMenuSource->count(); ++i)
            shown << m_w->PopupMenuSource->itemText(i);
        QCOMPARE(shown, rows);
        QCOMPARE(m_w->PopupMenuSource->currentIndex(), selected);
        QCOMPARE(m_w->defaultSoundInputDevice, chosen);
        // The selection changed once, straight to its row: row 0 never passed
        // through on the way to a later row.
        QCOMPARE(changes.size(), selected >= 0 ? 1 : 0);

        // Every device is kept with its record's fields, in the engine's order.
        QCOMPARE(m_w->soundDevices.size(), devices.size());
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const SoundDeviceClass &d = *m_w->soundDevices[i];
            QCOMPARE(d.id, int64_t(devices[i].id));
            QCOMPARE(d.numInputChannels, int64_t(devices[i].inputChannels));
            QCOMPARE(d.numOutputChannels, int64_t(devices[i].outputChannels));
            QCOMPARE(d.inputID, int64_t(devices[i].inputId));
            QCOMPARE(d.outputID, int64_t(devices[i].outputId));
            QCOMPARE(d.variableGain, int64_t(devices[i].variableGain));
            QCOMPARE(d.name, QString::fromStdString(devices[i].name));
        }

        // Start and the gain name the pop-up row, not the engine's device index.
        m_fake.log.clear();
        // Start first stops input and starts it only when a row is selected; the gain slider's 37
        // is sent as 0.37.
        m_w->PushButtonStart->click();
        m_w->InputGainSlider->setValue(37);
        QStringList live{"StopSoundInput()"};
        if (selected >= 0)
            live << "StartSoundInput48000(" + QString::number(selected) + ")";
        // The gain goes out even with nothing selected, then with -1 as the row.
        live << "SetInputGain(" + QString::number(selected) + ", 0.37)";
        QCOMPARE(m_fake.log, live);
    }

    // An engine that reports far more devices than a machine has, or a name
    // that fills its buffer without an ending zero byte: the window takes the
    // first 1,024 devices and the buffer's 1,024 bytes, says what it cut once
    // each, and goes on to start the engine's thread.
    void engineRepliesAreBounded() {
        // The second name is 1,500 bytes, longer than the 1,024-byte buffer, and deviceCount
        // overrides the two-entry list's real count.
        m_fake.devices = {device(0, 1, 0, "Mic"), device(1, 1, 0, std::string(1500, 'n').c_str())};
        m_fake.deviceCount = 2'000'000'000;

        m_w->InitSoundInput();

        // The count is logged as the engine reported it, before any cut is made.
        QCOMPARE(m_fake.log.first(), QStringLiteral("BuildSoundDeviceList() -> 2000000000"));
        // Info calls stop at 1,024 even though 2,000,000,000 devices were reported.
        QCOMPARE(m_fake.callNames().count(QStringLiteral("GetSoundDeviceInfo")), 1024);
        QCOMPARE(m_fake.log.last(), QStringLiteral("CreateRadiosondeBackgroundThread()"));
        QCOMPARE(m_w->soundDevices.size(), std::size_t(1024));
        QCOMPARE(m_w->soundDevices[0]->name, QStringLiteral("Mic"));
        // Devices past the fake's list find the buffers as device 1 left them.
        QCOMPARE(m_w->soundDevices[1]->name, QString(1024, QLatin1Char('n')));
        QCOMPARE(m_w->soundDevices[1023]->name, QString(1024, QLatin1Char('n')));
        // Exactly one message for each cut, in the order they happen: first the device count, then
        // the name.
        QCOMPARE(m_failures,
                 QStringList({"tolvane: InitSoundInput: the engine reported 2000000000 sound devices; only "
                              "the first 1024 are used",
                              "tolvane: InitSoundInput: a sound device name filled its buffer without an "
                              "ending zero byte; it was cut at the buffer's end"}));
    }

    // Device names whose bytes are not UTF-8 show with replacement characters
    // but are told apart and kept by their bytes: the saved bytes select their
    // own device among names that show alike, and the choice keeps its bytes.
    void namesThatAreNotUtf8() {
        // None of the three names is valid UTF-8, and the first two show alike as replacement
        // characters.
        m_fake.devices = {device(0, 1, 0, "\xE9\xE9\xE9"), device(1, 1, 0, "\xEA\xEA\xEA"),
                          device(2, 1, 0, "\xE9\xE9\xE9 \xFF")};
        m_w->defaultSoundInputDevice = QString::fromUtf8("\xEA\xEA\xEA");
        // The saved choice is held as text and as the raw bytes, and it is the bytes that pick the
        // device.
        m_w->defaultSoundInputDeviceBytes = "\xEA\xEA\xEA";

        m_w->InitSoundInput();

        // Rows 0 and 1 display the same text, yet row 1 is selected, since its bytes match the
        // saved ones.
        QCOMPARE(m_w->PopupMenuSource->itemText(0), m_w->PopupMenuSource->itemText(1));
        QVERIFY(m_w->PopupMenuSource->itemText(0).contains(QChar::ReplacementCharacter));
        QCOMPARE(m_w->PopupMenuSource->currentIndex(), 1);
        QCOMPARE(m_w->defaultSoundInputDeviceBytes, QByteArray("\xEA\xEA\xEA"));

        // Choosing another row takes that device's bytes along.
        m_w->PopupMenuSource->setCurrentIndex(2);
        // Choosing row 2 replaces the saved bytes with that device's own bytes, the space and 0xFF
        // included.
        QCOMPARE(m_w->defaultSoundInputDeviceBytes, QByteArray("\xE9\xE9\xE9 \xFF"));
        // Given the chosen name and its bytes, deviceNameBytes returns the device's raw bytes
        // rather than the displayed text re-encoded.
        QCOMPARE(prefs_file::deviceNameBytes(m_w->defaultSoundInputDevice, m_w->defaultSoundInputDeviceBytes),
                 QByteArray("\xE9\xE9\xE9 \xFF"));
    }
};

// QTEST_MAIN supplies main(), which runs each private slot with init() before and cleanup() after
// it; the moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReceiverSettings)
#include "test_receiver_settings.moc"
