// Copy Image and About: the picture last painted on the selected page reaches
// the clipboard unchanged, nothing does from the History page or from a page
// not yet painted; the About box's texts and what each way of closing it does.

#include "app/app.h"
#include "app/desktop_services.h"
#include "app/dialogs.h"
#include "app/display_buffer.h"
#include "app/main_window.h"
#include "draw/qt_drawing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QtTest>

namespace {

// Replaces the window's clipboard, web browser and dialogs with recording fakes, so that Copy
// Image and About can be checked by what they hand over rather than by what the system shows.
// Before each test function, init installs fresh fakes through the setters, and cleanup sets each
// one back to null. The copy tests paint the canvases offscreen, pick a tab and run the copy
// action, then compare the single recorded image with the QtPicture the window kept for that page.
// The About tests script which button the box returns and compare the text it showed and the
// addresses sent to the browser.
struct RecordingClipboard final : Clipboard {
    QList<QImage> images;
    void setImage(const QImage &image) override { images << image; }
};

// Keeps each address it is asked to open, in order, without launching anything.
struct RecordingBrowser final : WebBrowser {
    QStringList opened;
    void openAddress(const QString &address) override { opened << address; }
};

// Answers the About box with a scripted button and notes what it showed.
struct ScriptedDialogs final : Dialogs {
    // Returned for every note with a choice; Default unless a test sets another.
    DialogChoice answer = DialogChoice::Default;
    QStringList shown;
    void showMessage(const QString &text) override { shown << text; }
    DialogChoice showNoteWithChoice(const QString &text, const QString &defaultCaption,
                                    const QString &alternateCaption) override {
        // The text and both captions are joined into one string, so aboutBox can check everything
        // the box showed, e.g. "Quillmark Tolvane <version> [OK] [Visit Website]".
        shown << text + " [" + defaultCaption + "] [" + alternateCaption + "]";
        return answer;
    }
};

// Tab indices of the main window's panel, as passed to setCurrentIndex.
enum Page { General = 0, History = 1, Map = 2, Altitude = 3, Ascent = 4 };

// Paints every canvas once, with the demodulator display running.
void paintAll(Window1 &w) {
    // grab() makes each canvas paint once without the window being shown, which is what leaves a
    // picture behind for the copy.
    w.demodDisplayMB = demodulatorDisplayBuffer();
    w.isRunning = true;
    for (CanvasWidget *c : {w.CanvasDemod, w.Canvas1, w.Canvas2, w.Canvas3})
        c->grab();
}

const std::shared_ptr<Picture> &pictureOf(Window1 &w, int page) {
    // A static null pointer, so that History and unknown pages can return a reference that stays
    // valid after the call.
    static const std::shared_ptr<Picture> none;
    switch (page) {
    case General:
        return w.demodPicture;
    case Map:
        return w.mapPicture;
    case Altitude:
        return w.altitudePicture;
    case Ascent:
        return w.ascentPicture;
    default:
        return none;
    }
}

CanvasWidget *canvasOf(Window1 &w, int page) {
    switch (page) {
    case General:
        return w.CanvasDemod;
    case Map:
        return w.Canvas1;
    case Altitude:
        return w.Canvas2;
    case Ascent:
        return w.Canvas3;
    default:
        return nullptr;
    }
}

// True at the first pixel that is not fully transparent; an empty image has no pixels and gives
// false.
bool hasInk(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

class TestCopyImageAbout : public QObject {
    Q_OBJECT
    RecordingClipboard clip;
    RecordingBrowser browser;
    ScriptedDialogs answers;

private slots:
    // Fresh fakes before every test function and every data row, so images, addresses and texts
    // recorded by one case never reach the next.
    void init() {
        clip = RecordingClipboard{};
        browser = RecordingBrowser{};
        answers = ScriptedDialogs{};
        setClipboard(&clip);
        setWebBrowser(&browser);
        setDialogs(&answers);
    }
    // Null brings back the application's own services, which systemClipboardHoldsTheImage relies
    // on.
    void cleanup() {
        setClipboard(nullptr);
        setWebBrowser(nullptr);
        setDialogs(nullptr);
    }

    // When painted is false, paintAll is skipped and the page has no picture yet, so nothing may
    // reach the clipboard.
    void copiesThePagesPicture_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("painted");
        QTest::addColumn<bool>("copies");
        QTest::newRow("General") << int(General) << true << true;
        QTest::newRow("Map") << int(Map) << true << true;
        QTest::newRow("Altitude") << int(Altitude) << true << true;
        QTest::newRow("Ascent") << int(Ascent) << true << true;
        QTest::newRow("History") << int(History) << true << false;
        QTest::newRow("General before decoding has drawn") << int(General) << false << false;
        QTest::newRow("Map never painted") << int(Map) << false << false;
        QTest::newRow("Altitude never painted") << int(Altitude) << false << false;
        QTest::newRow("Ascent never painted") << int(Ascent) << false << false;
    }
    void copiesThePagesPicture() {
        QFETCH(int, page);
        QFETCH(bool, painted);
        QFETCH(bool, copies);
        Window1 w;
        w.centerLat = 38.9;
        w.centerLon = -77.0;
        w.mapScale = 50000;
        if (painted)
            paintAll(w);
        w.TabPanel1->setCurrentIndex(page);

        // The action reports success even when it copies nothing; only the recorded images tell
        // the cases apart.
        QVERIFY(w._EditCopyImage_Action());
        if (!copies) {
            QVERIFY(clip.images.isEmpty());
            return;
        }
        QCOMPARE(clip.images.size(), 1);
        const QImage &copied = clip.images.first();
        const auto &drawn = static_cast<const QtPicture &>(*pictureOf(w, page)).image();
        // The picture at the canvas's size, pixel for pixel as painted.
        QCOMPARE(copied.size(), canvasOf(w, page)->size());
        QCOMPARE(copied.format(), drawn.format());
        QCOMPARE(copied, drawn);
        QVERIFY(hasInk(copied));
    }

    // The copy must come from the stored picture: after zooming and halving the canvas without
    // repainting, the clipboard gets the image at its first painted size.
    void copiesTheLastPaintNotTheCurrentView() {
        Window1 w;
        w.centerLat = 38.9;
        w.centerLon = -77.0;
        w.mapScale = 50000;
        w.Canvas1->grab();
        const QImage painted = static_cast<const QtPicture &>(*w.mapPicture).image().copy();
        const QSize paintedSize = w.Canvas1->size();
        // Zoomed and resized, but not painted again.
        w.mapScale *= 1.3;
        w.Canvas1->resize(paintedSize / 2);
        w.TabPanel1->setCurrentIndex(Map);
        // A disabled QAction ignores trigger(), so the menu items are updated for the Map page
        // before the menu action is used.
        w.Event_EnableMenuItems();
        w.EditCopyImage()->trigger();
        QCOMPARE(clip.images.size(), 1);
        QCOMPARE(clip.images.first().size(), paintedSize);
        QCOMPARE(clip.images.first(), painted);

        // After decoding stops the last waveform drawn is still there to copy.
        paintAll(w);
        w.isRunning = false;
        const std::shared_ptr<Picture> waveform = w.demodPicture;
        // With decoding stopped, a new paint keeps the same waveform picture object instead of
        // replacing it.
        w.CanvasDemod->grab();
        QCOMPARE(w.demodPicture, waveform);
        w.TabPanel1->setCurrentIndex(General);
        QVERIFY(w._EditCopyImage_Action());
        QCOMPARE(clip.images.size(), 2);
        QCOMPARE(clip.images.last(), static_cast<const QtPicture &>(*waveform).image());
    }

    void systemClipboardHoldsTheImage() {
        // With no fake installed, clipboard() goes to the system clipboard, and the image must
        // come back with its size and colour.
        setClipboard(nullptr);
        QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 200, 30));
        clipboard().setImage(image);
        const QImage back = QGuiApplication::clipboard()->image();
        QCOMPARE(back.size(), QSize(7, 5));
        QCOMPARE(back.pixelColor(3, 2), QColor(10, 200, 30));
    }

    void aboutBox_data() {
        QTest::addColumn<DialogChoice>("answer");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("OK") << DialogChoice::Default << QStringList();
        QTest::newRow("Visit Website") << DialogChoice::Alternate << QStringList{TOLVANE_PRODUCT_URL};
        // Closing the box any other way opens nothing, just like OK.
        QTest::newRow("closed otherwise") << DialogChoice::Dismissed << QStringList();
    }
    void aboutBox() {
        QFETCH(DialogChoice, answer);
        QFETCH(QStringList, opened);
        answers.answer = answer;
        QVERIFY(app()._EditAboutTolvane_Action(0));
        QCOMPARE(answers.shown, QStringList{"Quillmark Tolvane " TOLVANE_VERSION " [OK] [Visit Website]"});
        QCOMPARE(browser.opened, opened);
    }

    void aboutFromTheMenu() {
        Window1 w;
        answers.answer = DialogChoice::Alternate;
        w.EditAboutTolvane()->trigger();
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(browser.opened, QStringList{TOLVANE_PRODUCT_URL});
    }
};

QTEST_MAIN(TestCopyImageAbout)
#include "test_copy_image_about.moc"
