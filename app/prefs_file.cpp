#include "app/prefs_file.h"

#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

PrefsValues PrefsValues::noFileDefaults() {
    PrefsValues v;
    v.ourLat = 40;
    v.ourLon = -77;
    v.ourHeight = 100;
    v.mapScrollX = 0;
    v.mapScrollY = 0;
    v.zoomLevel = 1;
    v.maximumDistance = 250;
    v.maxAltitude = 40000;
    v.mark2Threshold = 3000;
    v.mark2SamplesPerBit = 5;
    return v;
}

namespace prefs_file {

namespace {

void putInt32(QByteArray &out, int64_t v) {
    char b[4];
    qToLittleEndian(static_cast<uint32_t>(static_cast<uint64_t>(v)), b);
    out.append(b, 4);
}

void putDouble(QByteArray &out, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

void putBool(QByteArray &out, bool v) {
    out.append(v ? '\1' : '\0');
}

// Reads fields one after another. A field that does not lie wholly inside the
// bytes leaves its target alone, so the target keeps its default.
class FieldReader {
public:
    explicit FieldReader(const QByteArray &bytes)
        : m_bytes(bytes.constData(), static_cast<size_t>(bytes.size())) {}

    void skip(qsizetype n) { m_pos += n; }

    void readUnsigned32(int64_t &target) {
        if (const char *p = take(4))
            target = static_cast<int64_t>(qFromLittleEndian<uint32_t>(p));
    }

    void readSigned32(int64_t &target) {
        if (const char *p = take(4))
            target = static_cast<int64_t>(qFromLittleEndian<int32_t>(p));
    }

    void readDouble(double &target) {
        if (const char *p = take(8)) {
            const uint64_t bits = qFromLittleEndian<uint64_t>(p);
            std::memcpy(&target, &bits, sizeof target);
        }
    }

    void readBool(bool &target) {
        if (const char *p = take(1))
            target = *p != 0;
    }

    // The text shown for the string and, when that text loses some of them,
    // its bytes as stored.
    void readPString(QString &target, QByteArray &targetBytes) {
        const char *lengthByte = take(1);
        if (!lengthByte)
            return;
        const int n = static_cast<unsigned char>(*lengthByte);
        if (const char *p = take(n)) {
            target = QString::fromUtf8(p, n);
            targetBytes = bytesLostInText(QByteArrayView(p, n));
        }
    }

private:
    // The next n bytes, or nullptr when they run past the end. The position
    // moves on either way, so every later field is past the end too.
    const char *take(qsizetype n) {
        const qsizetype at = m_pos;
        m_pos += n;
        if (m_pos > static_cast<qsizetype>(m_bytes.size()))
            return nullptr;
        return m_bytes.data() + at;
    }

    std::string_view m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray bytesLostInText(QByteArrayView bytes) {
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        return {};
    return bytes.toByteArray();
}

QByteArray nameBytesToStore(const QString &text, const QByteArray &original) {
    if (!original.isEmpty() && QString::fromUtf8(original) == text)
        return original;
    return text.toUtf8();
}

QByteArray deviceNameBytes(const QString &name, const QByteArray &original) {
    QByteArray bytes = nameBytesToStore(name, original);
    if (bytes.size() <= 255)
        return bytes;
    // Step back over continuation bytes (10xxxxxx) so that the cut falls in
    // front of the first byte of a character. A character has at most three of
    // them; bytes that are not UTF-8 may have a longer run, and are cut after
    // three steps back.
    qsizetype cut = 255;
    while (cut > 255 - 3 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

QByteArray encode(const PrefsValues &v) {
    const QByteArray name = deviceNameBytes(v.defaultSoundInputDevice, v.defaultSoundInputDeviceBytes);
    QByteArray out;
    out.reserve(kFixedBytes + name.size());
    out.append(kLeadingBlockBytes, '\0');
    putDouble(out, v.ourLat);
    putDouble(out, v.ourLon);
    putDouble(out, v.ourHeight);
    putInt32(out, v.mapScrollX);
    putInt32(out, v.mapScrollY);
    putInt32(out, v.zoomLevel);
    out.append(static_cast<char>(name.size()));
    out.append(name);
    putBool(out, v.invertScrollWheelPolarity);
    putBool(out, v.hideTooltips);
    putInt32(out, v.radiosondeType);
    putInt32(out, v.decodeMethod);
    putDouble(out, v.mark2Threshold);
    putDouble(out, v.mark2SamplesPerBit);
    putInt32(out, v.mark2AutoThreshold);
    putInt32(out, v.mark2Invert);
    putInt32(out, v.mark2UseBad);
    putDouble(out, v.maximumDistance);
    putDouble(out, v.maxAltitude);
    out.append(kTrailingBlockBytes, '\0');
    return out;
}

PrefsValues decode(const QByteArray &bytes) {
    PrefsValues v = PrefsValues::noFileDefaults();
    FieldReader r(bytes);
    r.skip(kLeadingBlockBytes);
    r.readDouble(v.ourLat);
    r.readDouble(v.ourLon);
    r.readDouble(v.ourHeight);
    r.readUnsigned32(v.mapScrollX);
    r.readUnsigned32(v.mapScrollY);
    r.readUnsigned32(v.zoomLevel);
    r.readPString(v.defaultSoundInputDevice, v.defaultSoundInputDeviceBytes);
    r.readBool(v.invertScrollWheelPolarity);
    r.readBool(v.hideTooltips);
    r.readUnsigned32(v.radiosondeType);
    r.readSigned32(v.decodeMethod);
    r.readDouble(v.mark2Threshold);
    r.readDouble(v.mark2SamplesPerBit);
    r.readSigned32(v.mark2AutoThreshold);
    r.readSigned32(v.mark2Invert);
    r.readSigned32(v.mark2UseBad);
    r.readDouble(v.maximumDistance);
    r.readDouble(v.maxAltitude);

    // Ordered comparisons only: a stored NaN is neither 0 nor below it.
    if (v.mark2Threshold == 0)
        v.mark2Threshold = 3000;
    if (v.mark2SamplesPerBit <= 0)
        v.mark2SamplesPerBit = 5;
    if (v.maximumDistance <= 0)
        v.maximumDistance = 250;
    if (v.maxAltitude <= 0)
        v.maxAltitude = 40000;
    // Only a damaged file holds a row its pop-up lacks; fall back to row 0.
    if (v.radiosondeType < 0 || v.radiosondeType >= kRadiosondeTypeRows)
        v.radiosondeType = 0;
    if (v.decodeMethod < 0 || v.decodeMethod >= kDecodeMethodRows)
        v.decodeMethod = 0;
    return v;
}

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/RarazIrara Prefs");
}

std::optional<QByteArray> readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the fields are read: the trailing block and anything after it
    // are never looked at.
    QByteArray bytes = file.read(kMaxFieldBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString notSavedMessage(const QString &path) {
    return QStringLiteral("Your settings could not be saved: the preferences file \"") +
           QDir::toNativeSeparators(path) + QStringLiteral("\" cannot be written.");
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace prefs_file
