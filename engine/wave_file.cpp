#include "engine/wave_file.h"

#include "graph/numbers.h"

#include <vector>

namespace {
// The unsigned little-endian number of `width` bytes at `offset`; bytes past the
// end of the block count as 0.
int64_t littleEndianAt(const QByteArray &block, int offset, int width) {
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) {
        const int at = offset + i;
        const uint8_t byte = at < block.size() ? static_cast<uint8_t>(block[at]) : 0;
        v = (v << 8) | byte;
    }
    return static_cast<int64_t>(v);
}

QString cantOpenFileText() {
    return QStringLiteral("Can't Open File");
}
} // namespace

WaveHeader parseWaveHeader(const QByteArray &block) {
    WaveHeader h;
    h.numChannels = littleEndianAt(block, 22, 2);
    h.sampleRate = littleEndianAt(block, 24, 4);
    h.bitsPerSample = littleEndianAt(block, 34, 2);
    return h;
}

QString invalidSampleRateMessage(int64_t rate) {
    return QStringLiteral("Invalid sample rate in audio file: ") + integerToText(rate);
}

QString waveProgressText(int64_t position, int64_t length) {
    const double percent =
        length > 0 ? 100.0 * static_cast<double>(position) / static_cast<double>(length) : 0.0;
    return QStringLiteral("File decoding status: ") + QString::number(static_cast<uint64_t>(position)) +
           QStringLiteral(" bytes of ") + QString::number(static_cast<uint64_t>(length)) +
           QStringLiteral(" ") + formatNumber(percent, u"###.00") + QStringLiteral("%");
}

QString waveFinishedText() {
    return QStringLiteral("File decoding status: Finished");
}

void WaveFileDecoder::open(const QString &path) {
    f.decodingFile = path.isEmpty() ? nullptr : std::make_shared<QFileInfo>(path);
    if (!f.decodingFile)
        return;

    QByteArray block;
    {
        QFile header(path);
        if (!header.open(QIODevice::ReadOnly))
            return;
        block = header.read(kWaveHeaderBytes);
        if (header.error() != QFileDevice::NoError)
            return; // as a file that cannot be opened
    }
    const WaveHeader h = parseWaveHeader(block);
    f.audioNumChannels = h.numChannels;
    f.audioSampleRate = h.sampleRate;
    f.audioBitSize = h.bitsPerSample;
    if (h.sampleRate < kMinWaveSampleRate || h.sampleRate > kMaxWaveSampleRate) {
        message(invalidSampleRateMessage(h.sampleRate));
        return;
    }

    auto stream = std::make_shared<QFile>(path);
    if (!stream->open(QIODevice::ReadOnly)) {
        message(cantOpenFileText());
        return;
    }
    f.ReadStream = std::move(stream);
    f.decodingAFile = true;
}

void WaveFileDecoder::feedStep(DecoderEngine &engine) {
    if (!f.decodingFile || !f.ReadStream)
        return;
    const int64_t rate = f.audioSampleRate;
    const int64_t free = engine.GetFreeSpaceInSoundInputBuffer();
    if (free < 4 * rate)
        return;

    // One second of 16-bit mono samples. The buffer is of 16-bit elements so
    // that the samples handed to the engine are properly aligned.
    const int64_t chunkBytes = 2 * rate;
    std::vector<int16_t> chunk(static_cast<size_t>(rate));
    QFile &stream = *f.ReadStream;
    const qint64 got = stream.read(reinterpret_cast<char *>(chunk.data()), chunkBytes);
    const bool atEnd = stream.atEnd();
    if (got < 0 || (got == 0 && !atEnd)) {
        // Feeding what could not be read would hand the engine garbage.
        endFeeding();
        message(cantOpenFileText());
        return;
    }
    engine.ProcessRadiosondeSamples(static_cast<int32_t>(got / 2), chunk.data(), static_cast<int32_t>(rate));

    if (atEnd) {
        endFeeding();
        status(waveFinishedText());
        if (hooks.log)
            hooks.log(QStringLiteral("EOF"));
        return;
    }
    status(waveProgressText(stream.pos(), stream.size()));
}

void WaveFileDecoder::stop() {
    if (!f.ReadStream) {
        f.decodingAFile = false;
        return;
    }
    endFeeding();
    status(waveFinishedText());
}

void WaveFileDecoder::endFeeding() {
    if (f.ReadStream)
        f.ReadStream->close();
    f.ReadStream.reset();
    f.decodingAFile = false;
}

void WaveFileDecoder::message(const QString &text) const {
    if (hooks.showMessage)
        hooks.showMessage(text);
}

void WaveFileDecoder::status(const QString &text) const {
    if (hooks.showStatus)
        hooks.showStatus(text);
}
