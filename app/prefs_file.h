#pragma once
// The preferences file "RarazIrara Prefs": a fixed sequence of little-endian
// fields between a 400-byte leading block and a 40,000-byte trailing block.
// Encoding and decoding are pure functions over bytes; reading and writing the
// file on disk are kept apart so that tests can pin the layout byte by byte.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Every value the preferences file stores, in memory form.
struct PrefsValues {
    double ourLat = 0;
    double ourLon = 0;
    double ourHeight = 0;            // metres
    int64_t mapScrollX = 0;          // carried through only
    int64_t mapScrollY = 0;          // carried through only
    int64_t zoomLevel = 0;           // carried through only
    QString defaultSoundInputDevice; // stored as UTF-8 bytes
    // The stored bytes of a device name that is not valid UTF-8, which the
    // text above only shows; empty for a valid name. See nameBytesToStore().
    QByteArray defaultSoundInputDeviceBytes;
    bool invertScrollWheelPolarity = false;
    bool hideTooltips = false;
    int64_t radiosondeType = 0; // row of the radiosonde type pop-up, 0..3
    int64_t decodeMethod = 0;   // row of the Mark IIa method pop-up, 0..2
    double mark2Threshold = 0;
    double mark2SamplesPerBit = 0;
    int64_t mark2AutoThreshold = 0; // flags: 0 or 1, other values kept as stored
    int64_t mark2Invert = 0;
    int64_t mark2UseBad = 0;
    double maximumDistance = 0; // km
    double maxAltitude = 0;     // m

    // The values a first start uses when there is no file. Values the first
    // start leaves alone keep their initial 0, False or empty.
    static PrefsValues noFileDefaults();

    bool operator==(const PrefsValues &) const = default;
};

namespace prefs_file {

// Byte sizes and offsets of the layout that do not depend on the device name.
inline constexpr int kLeadingBlockBytes = 400;
inline constexpr int kTrailingBlockBytes = 40000;
inline constexpr int kDeviceNameOffset = 436;
// File length without the device name's bytes: 40,491 + n in all.
inline constexpr int kFixedBytes = 40491;
// The most bytes the fields can span: up to the trailing block with a
// 255-byte device name.
inline constexpr int kMaxFieldBytes = 491 + 255;
inline constexpr int kRadiosondeTypeRows = 4;
inline constexpr int kDecodeMethodRows = 3;

// The bytes of a whole file holding `values`. Integers are written as their low
// 32 bits; the device name is written as nameBytesToStore() gives it, and one
// longer than 255 bytes is cut at the last character boundary that fits its
// length byte. No correction is applied.
QByteArray encode(const PrefsValues &values);

// The values a file's bytes give back. The leading block is skipped, the
// trailing block and anything after it are not looked at. A field that lies
// wholly or partly past the end of `bytes` takes its no-file default. Then the
// corrections apply: a threshold of exactly 0 becomes 3000, samples per bit,
// maximum distance and maximum altitude of 0 or less become 5, 250 and 40000
// (NaN passes unchanged); a radiosonde type or decode method that is not a row
// of its pop-up becomes 0, so no out-of-range value reaches the engine.
PrefsValues decode(const QByteArray &bytes);

// The bytes a name came from when reading them as UTF-8 loses something (they
// are not valid UTF-8); empty when the text gives them back unchanged.
QByteArray bytesLostInText(QByteArrayView bytes);

// The bytes that stand for a name shown as `text`: `original` when it holds
// the bytes `text` was read from (so a name that is not valid UTF-8 goes back
// byte for byte), the UTF-8 of `text` otherwise. Original bytes that no longer
// read as `text` belong to an older name and are ignored.
QByteArray nameBytesToStore(const QString &text, const QByteArray &original);

// The bytes of a device name as field 8 stores them (nameBytesToStore()), cut
// at a character boundary to at most 255 bytes.
QByteArray deviceNameBytes(const QString &name, const QByteArray &original = {});

// Where the file lives: the user's configuration folder + "/RarazIrara Prefs".
QString defaultPath();

// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<QByteArray> readFile(const QString &path);

// The message shown when the file cannot be written at close: the settings
// were not saved, and the path where they should have gone.
QString notSavedMessage(const QString &path);

// Replaces the file atomically with `bytes`, creating its folder if needed.
// Returns false, leaving any old file whole, when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace prefs_file
