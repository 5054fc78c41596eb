// The decode-file reader: the input is a decode file on disk, loaded tick by
// tick into a flight as Open Decodes loads it, then finished; the decoded
// lines are saved and the saved file loads again.
#include "decode/decode_files.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <unistd.h>

namespace {
QString scratchPath(const char *name) {
    return QDir::tempPath() + QStringLiteral("/tolvane-fuzz-") + QString::number(getpid()) +
           QLatin1Char('-') + QLatin1String(name);
}

// Loads the file at `path` into a new flight; returns its lines.
QStringList load(const QString &path) {
    FuzzFlight f;
    DecodeFileStream stream(path);
    if (!stream.openForLoading())
        return {};
    // A file of at most the fuzzer's input length ends within this many ticks.
    for (int tick = 0; tick < 100000; ++tick)
        if (loadDecodeFileLines(stream, [&](const QString &line) { f.tracker.ProcessDecodeLine(line); }))
            break;
    finishDecodeLoad(f.tracker.altitudeSeries.get(), f.tracker.ascentSeries.get(), f.tracker.lastFrameNumber);
    return f.tracker.decodeLines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const QString input = scratchPath("decodes.txt");
    static const QString saved = scratchPath("saved.txt");
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QStringList lines = load(input);
    if (saveDecodeLines(saved, lines))
        load(saved);
    return 0;
}
