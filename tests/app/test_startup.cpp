// Start-up and quit: what the main window's open handler sends the decoder
// engine and in which order, the first-run message, the controls it leaves set,
// the preferences file the close writes (and the message when it cannot), and
// the application's open handler.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/prefs_file.h"
#include "app/process_activity.h"
#include "engine/guard.h"
#include "tests/support/fake_engine.h"
#include "tests/support/prefs_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <ctime>
#include <sys/resource.h>

namespace {

const QString kFirstRun =
    QStringLiteral("Please be sure to set your location, as well as any other important values");

// Answers every message box at once and notes it in the engine's log, so the
// test sees where the message fell among the engine calls.
class RecordingDialogs final : public Dialogs {
public:
    explicit RecordingDialogs(QStringList &log) : m_log(log) {}
    void showMessage(const QString &text) override {
        bool windowShown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            windowShown = windowShown || (qobject_cast<Window1 *>(w) && w->isVisible());
        m_log << QStringLiteral("message: ") + text + (windowShown ? QStringLiteral(" (window shown)") : "");
    }

private:
    QStringList &m_log;
};

// Every preference back to the value the application object starts with.
void resetAppPrefs() {
    App &a = app();
    a.prefsOurLat = a.prefsOurLon = a.prefsOurHeight = 0;
    a.prefsMaximumDistance = a.prefsMaxAltitude = 0;
    a.prefsRadiosondeType = a.prefsDecodeMethod = 0;
    a.prefsMark2Threshold = a.prefsMark2SamplesPerBit = 0;
    a.prefsMark2AutoThreshold = a.prefsMark2Invert = a.prefsMark2UseBad = 0;
    a.prefsHideTooltips = a.prefsInvertScrollWheelPolarity = false;
}

// Two input devices around one output-only device: the pop-up lists the
// input devices only, so "USB Audio CODEC" is row 1 although the engine's 2.
std::vector<FakeEngine::Device> threeDevices() {
    FakeEngine::Device mic;
    mic.id = 10;
    mic.inputChannels = 2;
    mic.name = "Built-in Microphone";
    FakeEngine::Device speakers;
    speakers.id = 11;
    speakers.outputChannels = 2;
    speakers.name = "Speakers";
    FakeEngine::Device usb;
    usb.id = 12;
    usb.inputChannels = 1;
    usb.outputChannels = 2;
    usb.name = "USB Audio CODEC";
    return {mic, speakers, usb};
}

// The six Mark IIa settings as the engine receives them.
QStringList six(const char *method, const char *autoThreshold, const char *threshold,
                const char *samplesPerBit, const char *useBad, const char *invert) {
    const auto call = [](const char *name, const char *arg) {
        return QString::fromLatin1(name) + QLatin1Char('(') + QString::fromLatin1(arg) + QLatin1Char(')');
    };
    return {call("SetMark2DemodType", method),        call("SetMark2AutoThreshold", autoThreshold),
            call("SetMark2Threshold", threshold),     call("SetMark2SamplesPerBit", samplesPerBit),
            call("SetMark2UseBadCrcPackets", useBad), call("SetMark2InvertSignal", invert)};
}

QStringList repeated(const QString &line, int times) {
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << line;
    return out;
}

QStringList mark2ControlNames() {
    return {QStringLiteral("LabelDemodulator"),
            QStringLiteral("PopupMenuDecodeMethod"),
            QStringLiteral("LabelThreshold"),
            QStringLiteral("TextFieldThreshold"),
            QStringLiteral("CheckBoxAutoThreshold"),
            QStringLiteral("CheckBoxInvert"),
            QStringLiteral("CheckBoxUseBad"),
            QStringLiteral("LabelPatternSamples"),
            QStringLiteral("TextFieldMark2SamplesPerBit"),
            QStringLiteral("PushButtonResetStats"),
            QStringLiteral("LabelMark2Status")};
}

// Records the activity it begins; its token notes when it is let go.
class RecordingActivity final : public ActivityProvider {
public:
    explicit RecordingActivity(QStringList &log) : m_log(log) {}
    bool released = false;

    std::unique_ptr<ActivityToken> beginActivity(const QString &reason) override {
        m_log << QStringLiteral("activity: ") + reason;
        struct Token final : ActivityToken {
            bool *released;
            explicit Token(bool *r) : released(r) {}
            ~Token() override { *released = true; }
        };
        return std::make_unique<Token>(&released);
    }

private:
    QStringList &m_log;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openSendsSettingsInOrder_data();
    void openSendsSettingsInOrder();
    void missingEngineAbandonsOpen();
    void closeWritesPrefs_data();
    void closeWritesPrefs();
    void closeWithUnwritableFile_data();
    void closeWithUnwritableFile();
    void deviceNameThatIsNotUtf8KeptByARun_data();
    void deviceNameThatIsNotUtf8KeptByARun();
    void applicationOpen();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeEngine m_engine;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    QStringList m_failures;

    QString prefsPath() const { return m_dir->filePath(QStringLiteral("RarazIrara Prefs")); }
    std::unique_ptr<Window1> makeWindow() {
        auto w = std::make_unique<Window1>();
        w->setEngine(&m_engine);
        w->prefsPath = prefsPath();
        return w;
    }
};

void TestStartup::init() {
    resetAppPrefs();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_engine = FakeEngine();
    m_dialogs = std::make_unique<RecordingDialogs>(m_engine.log);
    setDialogs(m_dialogs.get());
    m_failures.clear();
    setHandlerFailureSink([this](const std::string &line) { m_failures << QString::fromStdString(line); });
}

void TestStartup::cleanup() {
    setDialogs(nullptr);
    setHandlerFailureSink({});
}

void TestStartup::openSendsSettingsInOrder_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QStringList>("expectedCalls");
    QTest::addColumn<QStringList>("fieldTexts"); // latitude, longitude, altitude, distance, altitude limit,
                                                 // threshold, samples per bit
    QTest::addColumn<bool>("mark2Shown");
    QTest::addColumn<QString>("device");

    const QStringList devicesAndThread = {QStringLiteral("ReadRadiosondeDecodeText(10000) -> 67"),
                                          QStringLiteral("BuildSoundDeviceList() -> 3"),
                                          QStringLiteral("GetSoundDeviceInfo(0)"),
                                          QStringLiteral("GetSoundDeviceInfo(1)"),
                                          QStringLiteral("GetSoundDeviceInfo(2)"),
                                          QStringLiteral("CreateRadiosondeBackgroundThread()")};

    // No file: the message first; the five fields and the location call each
    // send the home location; the threshold field changes from its design text
    // and sends the six; the type pop-up already shows row 0, so only the direct
    // call sends the type; the six once more; the drain, devices, thread.
    QTest::newRow("no file") << QByteArray()
                             << (QStringList{QStringLiteral("message: ") + kFirstRun} +
                                 repeated(QStringLiteral("SetLocation(40, -77, 100)"), 6) +
                                 QStringList{"SetRadiosondeType(0)"} + six("0", "0", "3000", "5", "0", "0") +
                                 six("0", "0", "3000", "5", "0", "0") + devicesAndThread)
                             << QStringList{"40", "-77", "100", "250", "40000", "3000", "5"} << false
                             << QStringLiteral("Built-in Microphone");

    // A stored file with type 1 ("Mark IIa"): no message; selecting row 1 runs
    // the type's handler before the direct call; method, threshold, samples per
    // bit and the ticked automatic threshold each resend the six; the use-bad
    // flag 2 leaves its box cleared and reaches the engine unchanged.
    PrefsValues stored = PrefsValues::noFileDefaults();
    stored.ourLat = 51.4779;
    stored.ourLon = -0.0015;
    stored.ourHeight = 46;
    stored.maximumDistance = 120.5;
    stored.maxAltitude = 38000;
    stored.radiosondeType = 1;
    stored.decodeMethod = 2;
    stored.mark2Threshold = 1234.5;
    stored.mark2SamplesPerBit = 4.75;
    stored.mark2AutoThreshold = 1;
    stored.mark2UseBad = 2;
    stored.defaultSoundInputDevice = QStringLiteral("USB Audio CODEC");
    const QStringList storedSix = six("2", "1", "1234.5", "4.75", "2", "0");
    QTest::newRow("stored type 1") << prefs_file::encode(stored)
                                   << (repeated(QStringLiteral("SetLocation(51.4779, -0.0015, 46)"), 6) +
                                       QStringList{"SetRadiosondeType(1)", "SetRadiosondeType(1)"} +
                                       storedSix + storedSix + storedSix + storedSix + storedSix +
                                       devicesAndThread)
                                   << QStringList{"51.4779", "-0.0015", "46",  "120.5",
                                                  "38000",   "1234.5",  "4.75"}
                                   << true << QStringLiteral("USB Audio CODEC");
}

void TestStartup::openSendsSettingsInOrder() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expectedCalls);
    QFETCH(QStringList, fieldTexts);
    QFETCH(bool, mark2Shown);
    QFETCH(QString, device);

    if (!file.isEmpty())
        QVERIFY(prefs_file::writeFile(prefsPath(), file));
    m_engine.devices = threeDevices();
    // A whole decode line waiting in the engine before its thread starts.
    m_engine.queueDecodeText("S1234567 100 Mon 12:00:00 40.1 -77.1 1000 5.0 90 4.5 12.0 45.0 3.0\n");

    auto w = makeWindow();
    w->Event_Open();

    QCOMPARE(m_engine.log, expectedCalls);
    QVERIFY(!m_engine.log.join('\n').contains(QStringLiteral("SetInputGain")));
    QVERIFY(m_failures.isEmpty());

    const QLineEdit *fields[] = {w->TextFieldLatitude,          w->TextFieldLongitude,
                                 w->TextFieldAltitude,          w->TextFieldMaxDistance,
                                 w->TextFieldMaxAltitude,       w->TextFieldThreshold,
                                 w->TextFieldMark2SamplesPerBit};
    QStringList texts;
    for (const QLineEdit *f : fields)
        texts << f->text();
    QCOMPARE(texts, fieldTexts);

    for (const QString &name : mark2ControlNames())
        QVERIFY2(w->findChild<QWidget *>(name)->isHidden() != mark2Shown, qPrintable(name));
    QCOMPARE(w->PopupMenuRadiosondeType->currentIndex(), mark2Shown ? 1 : 0);

    // The waiting decode text was taken once, and not listed.
    QVERIFY(m_engine.reads.empty());
    QVERIFY(w->decodes.empty());
    // A flag other than 0 or 1 leaves its box cleared and is kept as stored.
    QCOMPARE(app().prefsMark2UseBad, mark2Shown ? int64_t(2) : int64_t(0));
    QCOMPARE(w->textBuf->size(), 50000);
    QVERIFY(w->demodDisplayMB != nullptr);
    QCOMPARE(m_engine.displayBuffer, static_cast<void *>(w->demodDisplayMB));

    // The pop-up lists the two input devices and selects the chosen one.
    QCOMPARE(w->PopupMenuSource->count(), 2);
    QCOMPARE(w->PopupMenuSource->currentText(), device);
    QCOMPARE(w->defaultSoundInputDevice, device);
    QCOMPARE(w->soundInputDeviceIDs, (std::vector<int64_t>{0, 2}));
    QCOMPARE(w->soundOutputDeviceIDs, (std::vector<int64_t>{1, 2}));

    // The map centres on home at the start-up scale.
    QCOMPARE(w->centerLat, app().prefsOurLat);
    QCOMPARE(w->centerLon, app().prefsOurLon);
    QCOMPARE(w->mapScale, 50000.0);
}

void TestStartup::missingEngineAbandonsOpen() {
    // The home location is the first engine call. The field handlers report
    // their failure and end; the open handler's own call then stops start-up
    // before anything else is sent and before the engine's thread starts.
    m_engine.missing = {"SetLocation"};
    auto w = makeWindow();
    QVERIFY_THROWS_EXCEPTION(EngineMissing, w->Event_Open());
    QCOMPARE(m_engine.log, QStringList{QStringLiteral("message: ") + kFirstRun});
    // Each of the five field handlers reported its failure and ended.
    QCOMPARE(m_failures.size(), 5);
    for (const QString &line : m_failures)
        QVERIFY2(line.contains(QStringLiteral("SetLocation")), qPrintable(line));
}

void TestStartup::closeWritesPrefs_data() {
    QTest::addColumn<bool>("withDevices");
    QTest::addColumn<bool>("byQuit"); // File > Quit instead of the close control
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no device: the defaults fixture") << false << false << fixture::defaultFile();
    QByteArray withName = fixture::defaultFile();
    withName.replace(436, 1, QByteArray("\x13") + "Built-in Microphone");
    QTest::newRow("the device chosen at start-up") << true << false << withName;
    QTest::newRow("File > Quit, device chosen at start-up") << true << true << withName;
}

void TestStartup::closeWritesPrefs() {
    QFETCH(bool, withDevices);
    QFETCH(bool, byQuit);
    QFETCH(QByteArray, expected);

    if (withDevices)
        m_engine.devices = threeDevices();
    auto w = makeWindow();
    w->Event_Open();
    w->show();
    QVERIFY(!QFile::exists(prefsPath()));
    if (byQuit)
        w->FileQuit()->trigger();
    else
        QVERIFY(w->close());
    QVERIFY(!w->isVisible());

    QFile f(prefsPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(written.toHex(), expected.toHex());

    // A second start reads the file back without the first-run message.
    resetAppPrefs();
    m_engine = FakeEngine();
    auto again = makeWindow();
    again->Event_Open();
    QVERIFY(!m_engine.log.join('\n').contains(QStringLiteral("message:")));
    QCOMPARE(app().prefsMark2Threshold, 3000.0);
}

// The window closes all the same, and the user learns that the settings were
// not saved and where they should have gone.
void TestStartup::closeWithUnwritableFile_data() {
    QTest::addColumn<bool>("sizeLimit"); // false: a file stands where the folder should
    QTest::newRow("folder is a file") << false;
    QTest::newRow("file-size limit, as a full disk") << true;
}

void TestStartup::closeWithUnwritableFile() {
    QFETCH(bool, sizeLimit);
    QString path = prefsPath();
    if (!sizeLimit) {
        QFile blocker(m_dir->filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        path = m_dir->filePath(QStringLiteral("not-a-folder/RarazIrara Prefs"));
    }

    auto w = makeWindow();
    w->prefsPath = path;
    w->Event_Open();
    w->show();
    m_engine.log.clear();

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (sizeLimit) {
        rlimit small = saved;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const bool closed = w->close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(closed);
    QVERIFY(!w->isVisible());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_failures.size(), 1);
    QVERIFY(m_failures.constFirst().contains(path));
    QCOMPARE(m_engine.log, QStringList{QStringLiteral("message: Your settings could not be saved: the "
                                                      "preferences file \"") +
                                       path + QStringLiteral("\" cannot be written. (window shown)")});
}

// A saved device name whose bytes are not UTF-8 comes back byte for byte after
// a start and a close, whether no device is listed or its own device is.
void TestStartup::deviceNameThatIsNotUtf8KeptByARun_data() {
    QTest::addColumn<bool>("withItsDevice");
    QTest::newRow("no devices") << false;
    QTest::newRow("its device listed after another") << true;
}

void TestStartup::deviceNameThatIsNotUtf8KeptByARun() {
    QFETCH(bool, withItsDevice);
    const QByteArray name(86, char(0xE9));
    QByteArray file = fixture::defaultFile();
    file.replace(436, 1, char(name.size()) + name);
    QVERIFY(prefs_file::writeFile(prefsPath(), file));
    if (withItsDevice) {
        m_engine.devices = threeDevices();
        FakeEngine::Device its;
        its.inputChannels = 1;
        its.name = name.toStdString();
        m_engine.devices.push_back(its);
    }

    auto w = makeWindow();
    w->Event_Open();
    QCOMPARE(w->PopupMenuSource->currentIndex(), withItsDevice ? 2 : -1);
    QCOMPARE(w->defaultSoundInputDevice, QString(86, QChar::ReplacementCharacter));
    w->show();
    QVERIFY(w->close());

    QFile f(prefsPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().toHex(), file.toHex());
}

void TestStartup::applicationOpen() {
    // The application's open handler uses the one main window and the user's
    // configuration folder, which this test moves into its own folder.
    qputenv("XDG_CONFIG_HOME", m_dir->path().toUtf8());
    // A zone without daylight-saving time half an hour off the whole hours
    // (POSIX writes UTC+5:30 as "-5:30").
    qputenv("TZ", "IST-5:30");
    tzset();
    RecordingActivity activity(m_engine.log);
    app().activityProvider = &activity;
    app().engine = &m_engine;

    app().Event_Open();

    // The activity comes first and is held; the message shows before the window.
    QCOMPARE(m_engine.log.value(0), QStringLiteral("activity: Sync running"));
    QCOMPARE(m_engine.log.value(1), QStringLiteral("message: ") + kFirstRun);
    QCOMPARE(m_engine.log.constLast(), QStringLiteral("CreateRadiosondeBackgroundThread()"));
    QVERIFY(app().SleepDisableHandle != nullptr);
    QVERIFY(!activity.released);
    QVERIFY(mainWindow().isVisible());
    QCOMPARE(&mainWindow().engine(), static_cast<DecoderEngine *>(&m_engine));

    // UTC+5:30 gives 5: whole hours, truncated rather than rounded.
    QCOMPARE(app().utcOffset, int64_t(5));

    QVERIFY(mainWindow().close());
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("RarazIrara Prefs"))));

    releaseMainWindow();
    app().SleepDisableHandle.reset();
    QVERIFY(activity.released);
    app().activityProvider = nullptr;
    app().engine = nullptr;
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
