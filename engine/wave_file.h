#pragma once
// Decoding of a recorded WAVE file: checks the sample rate and format in the file's
// header, then feeds the file to the decoder engine one second at a time, as
// fast as the engine's free input space allows, showing the progress. The
// engine is never told that a file starts or ends; it only receives samples.
//
// The state lives in the main window's own fields; WaveFileDecoder works on
// them through references so that tests can drive it without a window.

#include "engine/engine_link.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Bytes of the header block at the start of a WAVE file.
inline constexpr int64_t kWaveHeaderBytes = 44;
// Bytes read from the start of a file to check its sample format: the header
// block and the sub-format of a WAVE_FORMAT_EXTENSIBLE format chunk (bytes
// 44-59).
inline constexpr int64_t kWaveFormatCheckBytes = 60;
// Format codes of the format chunk.
inline constexpr int64_t kWaveFormatPcm = 1;
inline constexpr int64_t kWaveFormatExtensible = 0xFFFE;
// The sample rates a file may have, in Hz.
inline constexpr int64_t kMinWaveSampleRate = 8000;
inline constexpr int64_t kMaxWaveSampleRate = 48000;

// The header fields the application uses, at the places a canonical file
// (format chunk right after the RIFF header) has them.
struct WaveHeader {
    int64_t formatCode = 0;    // bytes 20-21
    int64_t numChannels = 0;   // bytes 22-23
    int64_t sampleRate = 0;    // bytes 24-27
    int64_t bitsPerSample = 0; // bytes 34-35
    // For WAVE_FORMAT_EXTENSIBLE: the format code its sub-format GUID (bytes
    // 44-59) stands for, or -1 when the GUID is not one of the family that
    // carries a format code.
    int64_t subFormatCode = -1;

    // The code of the samples' format: the sub-format's for the extensible
    // format, the format code otherwise.
    int64_t sampleFormat() const { return formatCode == kWaveFormatExtensible ? subFormatCode : formatCode; }
    // True for the one format the decoder takes: 16-bit PCM, one channel.
    bool isDecodable() const {
        return sampleFormat() == kWaveFormatPcm && bitsPerSample == 16 && numChannels == 1;
    }
};

// The fields of a header block, unsigned little-endian. Bytes missing from a
// short block read as 0. Chunk tags are not checked.
WaveHeader parseWaveHeader(const QByteArray &block);

// "Invalid sample rate in audio file: " and the rate.
QString invalidSampleRateMessage(int64_t rate);

// "Unsupported audio format in audio file: " and what the header holds, e.g.
// "IEEE float, 32 bits, 2 channels", then the format that can be decoded.
QString unsupportedFormatMessage(const WaveHeader &h);

// The progress text after a chunk: "File decoding status: <position> bytes of
// <length> <percent>%", the percentage with the pattern "###.00".
QString waveProgressText(int64_t position, int64_t length);

// The text shown when feeding ends: "File decoding status: Finished".
QString waveFinishedText();

class WaveFileDecoder {
public:
    // The window's WAVE-file fields.
    struct Fields {
        std::shared_ptr<QFileInfo> &decodingFile; // the file last chosen, or null
        std::shared_ptr<QFile> &ReadStream;       // the stream being fed, or null
        bool &decodingAFile;                      // true while a file is fed
        int64_t &audioSampleRate;
        int64_t &audioNumChannels;
        int64_t &audioBitSize;
    };

    // What the decoder shows. A hook left empty is skipped.
    struct Hooks {
        std::function<void(const QString &)> showMessage; // a modal message
        std::function<void(const QString &)> showStatus;  // the status label's text
        std::function<void(const QString &)> log;         // the engine log window
        std::function<void()> started;                    // a file began to be fed
    };

    WaveFileDecoder(Fields fields, Hooks hooks) : f(fields), hooks(std::move(hooks)) {}

    // Opens the file the user chose (an empty path: the dialog was cancelled).
    // The choice is kept in decodingFile before any check. A missing file, or
    // one that cannot be opened, ends the command silently; something other
    // than a regular file (a folder, a named pipe, a device) is refused with
    // "Can't Open File" without opening it, since opening a pipe waits for a
    // writer; a rate outside 8000..48000, then any format other than 16-bit
    // mono PCM, is refused with a message; otherwise the file is opened again
    // from byte 0 for feeding, which starts at the next tick.
    void open(const QString &path);

    // One feed step of the 25 ms tick: when a file is fed and the engine has
    // room for four seconds, feeds the next second (2 x rate bytes) of the
    // file. The chunk that reaches the end of the file is fed, then feeding
    // ends. A read error ends feeding with "Can't Open File".
    void feedStep(DecoderEngine &engine);

    // Stops feeding early. The engine keeps what it has already received.
    void stop();

private:
    // Closes the stream and returns to idle.
    void endFeeding();
    void message(const QString &text) const;
    void status(const QString &text) const;

    Fields f;
    Hooks hooks;
};
