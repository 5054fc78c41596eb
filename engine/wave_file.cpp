#include "engine/wave_file.h"

#include "text/numbers.h"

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
    h.formatCode = littleEndianAt(block, 20, 2);
    h.numChannels = littleEndianAt(block, 22, 2);
    h.sampleRate = littleEndianAt(block, 24, 4);
    h.bitsPerSample = littleEndianAt(block, 34, 2);
    // The sub-format GUIDs that carry a format code share their last 12 bytes
    // (xxxxxxxx-0000-0010-8000-00AA00389B71); the code is the first four.
    static const QByteArray guidTail = QByteArray::fromHex("000010008000"
                                                           "00aa00389b71");
    if (block.size() >= 60 && block.mid(48, 12) == guidTail)
        h.subFormatCode = littleEndianAt(block, 44, 4);
    return h;
}

QString invalidSampleRateMessage(int64_t rate) {
    return QStringLiteral("Invalid sample rate in audio file: ") + integerToText(rate);
}

QString unsupportedFormatMessage(const WaveHeader &h) {
    QString format;
    switch (h.sampleFormat()) {
    case -1:
        format = QStringLiteral("unknown sub-format");
        break;
    case kWaveFormatPcm:
        format = QStringLiteral("PCM");
        break;
    case 2:
    case 0x11:
        format = QStringLiteral("ADPCM");
        break;
    case 3:
        format = QStringLiteral("IEEE float");
        break;
    case 6:
        format = QStringLiteral("A-law");
        break;
    case 7:
        format = QStringLiteral("mu-law");
        break;
    case 0x50:
    case 0x55:
        format = QStringLiteral("MPEG");
        break;
    default:
        format = QStringLiteral("format code ") + integerToText(h.sampleFormat());
        break;
    }
    if (h.formatCode == kWaveFormatExtensible)
        format += QStringLiteral(" (extensible)");
    return QStringLiteral("Unsupported audio format in audio file: ") + format + QStringLiteral(", ") +
           integerToText(h.bitsPerSample) + QStringLiteral(" bits, ") + integerToText(h.numChannels) +
           (h.numChannels == 1 ? QStringLiteral(" channel") : QStringLiteral(" channels")) +
           QStringLiteral(". Only 16-bit mono PCM can be decoded.");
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

    // Opening a named pipe would wait for a writer, and a device may never
    // end: only regular files are read.
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!info.isFile()) {
        message(cantOpenFileText());
        return;
    }

    QByteArray block;
    {
        QFile header(path);
        if (!header.open(QIODevice::ReadOnly))
            return;
        block = header.read(kWaveFormatCheckBytes);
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
    // Every sample is fed as 16-bit mono: any other format would decode to
    // nothing and still run to "Finished".
    if (!h.isDecodable()) {
        message(unsupportedFormatMessage(h));
        return;
    }

    auto stream = std::make_shared<QFile>(path);
    if (!stream->open(QIODevice::ReadOnly)) {
        message(cantOpenFileText());
        return;
    }
    f.ReadStream = std::move(stream);
    f.decodingAFile = true;
    if (hooks.started)
        hooks.started();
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
