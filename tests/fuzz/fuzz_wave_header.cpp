// The WAVE header and feed: the input is a WAVE file on disk, opened as Open
// WAVE File opens it and fed to a recording engine to its end. A file that is
// accepted must be 16-bit mono PCM at an allowed rate.
#include "engine/wave_file.h"
#include "tests/support/fake_engine.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const QString path = QDir::tempPath() + QStringLiteral("/tolvane-fuzz-") +
                                QString::number(getpid()) + QStringLiteral(".wav");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const WaveHeader h = parseWaveHeader(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(std::min<size_t>(size, 60))));
    unsupportedFormatMessage(h);

    std::shared_ptr<QFileInfo> decodingFile;
    std::shared_ptr<QFile> readStream;
    bool decodingAFile = false;
    int64_t rate = 0, channels = 0, bits = 0;
    QStringList shown;
    WaveFileDecoder decoder(
        {decodingFile, readStream, decodingAFile, rate, channels, bits},
        {[&](const QString &t) { shown << t; }, [&](const QString &t) { shown << t; }, {}});
    decoder.open(path);
    const bool accepted = decodingAFile;
    if (accepted && (!h.isDecodable() || rate < kMinWaveSampleRate || rate > kMaxWaveSampleRate))
        std::abort();
    // Fed to its end, the engine has every whole sample of the file.
    FakeEngine engine;
    engine.freeSpace = 4 * kMaxWaveSampleRate;
    for (int tick = 0; decodingAFile && tick < 1000; ++tick)
        decoder.feedStep(engine);
    if (accepted && (decodingAFile || engine.samples.size() != size / 2))
        std::abort();
    return 0;
}
