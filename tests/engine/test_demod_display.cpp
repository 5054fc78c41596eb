// The demodulator display: where a sample lands, the pixels of a silent and of a
// sine buffer (white ground, blue waveform, black border, red centre line), the
// input level, and that a surface wider than the buffer never reads past it.
#include "draw/qt_drawing.h"
#include "engine/demod_display.h"
#include "tests/support/recording_drawing.h"

#include <QtTest>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// The recorded waveform lines (blue), in drawing order.
std::vector<RecordedCall> waveLines(const RecordingSurface &g) {
    std::vector<RecordedCall> lines;
    for (const RecordedCall &c : g.calls())
        if (c.op == QLatin1String("line") && c.color == blue)
            lines.push_back(c);
    return lines;
}

} // namespace

class TestDemodDisplay : public QObject {
    Q_OBJECT

private slots:
    void sampleRowAndLevel_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<int>("row"); // row of the waveform on a 100-pixel-high surface
        QTest::addColumn<int>("level");
        QTest::newRow("zero on the middle row") << 0 << 50 << 0;
        QTest::newRow("full scale on the top row") << 32767 << 0 << 32767;
        QTest::newRow("least value just below the bottom") << -32768 << 100 << 0;
        QTest::newRow("half scale up") << 16384 << 25 << 16384;
        QTest::newRow("half scale down leaves the level at 0") << -16384 << 75 << 0;
        QTest::newRow("one step below zero") << -1 << 50 << 0;
    }
    void sampleRowAndLevel() {
        QFETCH(int, sample);
        QFETCH(int, row);
        QFETCH(int, level);
        const std::vector<int16_t> buffer(200, int16_t(sample));
        RecordingSurface g(120, 100);
        QCOMPARE(drawDemodDisplay(g, buffer.data(), buffer.size()), level);

        // W + 1 samples, the first line coming in from off the left edge.
        const std::vector<RecordedCall> lines = waveLines(g);
        QCOMPARE(lines.size(), std::size_t(121));
        QCOMPARE(lines.front().args, (std::vector<int>{-1, row, 0, row}));
        QCOMPARE(lines.back().args, (std::vector<int>{119, row, 120, row}));
        QCOMPARE(lines.front().penWidth, 1);
        QCOMPARE(lines.front().penHeight, 1);
    }

    void drawingOrder() {
        const std::vector<int16_t> buffer(10, 0);
        RecordingSurface g(4, 9);
        drawDemodDisplay(g, buffer.data(), buffer.size());
        const QStringList log = g.log();
        // Ground, five waveform lines, the border clockwise from the top-left
        // corner, then the centre line at half the height truncated.
        QCOMPARE(log.size(), 1 + 5 + 4 + 1);
        QVERIFY(log[0].startsWith(QLatin1String("fillrect 0 0 4 9 #ffffff")));
        QCOMPARE(log.mid(6, 5), (QStringList{
                                    QStringLiteral("line 0 0 3 0 #000000 1x1"),
                                    QStringLiteral("line 3 0 3 8 #000000 1x1"),
                                    QStringLiteral("line 3 8 0 8 #000000 1x1"),
                                    QStringLiteral("line 0 8 0 0 #000000 1x1"),
                                    QStringLiteral("line 0 4 4 4 #ff0000 1x1"),
                                }));
    }

    void silentBufferPixels() {
        const std::vector<int16_t> buffer(kDemodDisplaySamples, 0);
        QtPicture pic(60, 20, 32);
        QCOMPARE(drawDemodDisplay(*pic.surface(), buffer.data(), buffer.size()), 0);
        const QImage &img = pic.image();
        for (int x = 1; x < 59; ++x) {
            QCOMPARE(img.pixelColor(x, 0), black);
            QCOMPARE(img.pixelColor(x, 19), black);
            // The flat waveform lies under the red centre line.
            QCOMPARE(img.pixelColor(x, 10), red);
            QCOMPARE(img.pixelColor(x, 9), white);
            QCOMPARE(img.pixelColor(x, 11), white);
        }
        for (int y = 1; y < 19; ++y) {
            if (y == 10)
                continue;
            QCOMPARE(img.pixelColor(0, y), black);
            QCOMPARE(img.pixelColor(59, y), black);
        }
    }

    void sinePixels() {
        // Period 40 samples, amplitude 20000: the peak falls on samples 10, 50, ...
        constexpr int w = 160, h = 100, amplitude = 20000;
        std::vector<int16_t> buffer(kDemodDisplaySamples, 0);
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * double(i) / 40)));
        QtPicture pic(w, h, 32);
        QCOMPARE(drawDemodDisplay(*pic.surface(), buffer.data(), buffer.size()), amplitude);

        const QImage &img = pic.image();
        const auto rowOf = [&](int x) { return int(h - h * (32768.0 + buffer[std::size_t(x)]) / 65536.0); };
        QCOMPARE(rowOf(10), 19); // crest
        QCOMPARE(rowOf(30), 80); // trough
        for (int x = 1; x < w - 1; ++x) {
            const int y = rowOf(x);
            if (y == h / 2)
                continue; // under the centre line
            QCOMPARE(img.pixelColor(x, y), blue);
        }
        // Between the crest and the top border only the white ground.
        QCOMPARE(img.pixelColor(10, 18), white);
        QCOMPARE(img.pixelColor(10, 1), white);
        QCOMPARE(img.pixelColor(10, 0), black);
        QCOMPARE(img.pixelColor(10, 50), red);
    }

    void neverReadsPastTheBuffer_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("lines");
        QTest::newRow("narrower than the buffer") << 8 << 20 << 9;
        QTest::newRow("exactly the buffer") << 19 << 20 << 20;
        QTest::newRow("wider than the buffer") << 100 << 20 << 20;
        QTest::newRow("empty buffer") << 100 << 0 << 0;
    }
    void neverReadsPastTheBuffer() {
        QFETCH(int, width);
        QFETCH(int, samples);
        QFETCH(int, lines);
        // A buffer of exactly `samples` values: a read past it fails under the
        // address sanitizer.
        std::vector<int16_t> buffer(std::size_t(samples), 1000);
        RecordingSurface g(width, 50);
        QCOMPARE(drawDemodDisplay(g, buffer.data(), buffer.size()), samples > 0 ? 1000 : 0);
        QCOMPARE(waveLines(g).size(), std::size_t(lines));
        // The border and the centre line still span the whole surface.
        QVERIFY(g.log().contains(QStringLiteral("line 0 25 %1 25 #ff0000 1x1").arg(width)));
    }
};

QTEST_MAIN(TestDemodDisplay)
#include "test_demod_display.moc"
