#pragma once
// A stand-in for the decoder engine in tests: it records every call with its
// arguments, in order, and answers with values the test scripts beforehand.

#include "engine/engine_link.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Records each call as one line of `log`, e.g. "SetLocation(40, -77.5, 100)" or
// "ReadRadiosondeDecodeText(10000) -> 12". Numbers are written in their shortest
// round-trip C-locale form; buffers are not written, only the values passed with
// them. Tests may append their own markers to `log` to check how engine calls
// interleave with other steps.
class FakeEngine final : public DecoderEngine {
public:
    // One device of the scripted device list.
    struct Device {
        uint32_t id = 0;
        uint32_t inputChannels = 0;
        uint32_t outputChannels = 0;
        uint32_t inputId = 0;
        uint32_t outputId = 0;
        uint32_t variableGain = 0;
        std::string name;
    };

    // One scripted answer of ReadRadiosondeDecodeText: the bytes written at the
    // start of the buffer (at most the limit) and the count returned. By default
    // the count is the number of bytes written; a test may script another one
    // to play an engine that misreports it.
    struct Read {
        std::string text;
        int64_t result = 0;
    };

    // Everything the fake was told, in order.
    QStringList log;

    // Scripted answers. BuildSoundDeviceList reports devices.size(), or
    // deviceCount when set; a device beyond the list leaves the buffers as they
    // are. A name of DECODEENGINE_DEVICE_NAME_BYTES bytes or more fills the name
    // buffer without an ending zero byte, as a faulty engine would.
    std::vector<Device> devices;
    std::optional<int64_t> deviceCount;
    std::deque<Read> reads;         // one per ReadRadiosondeDecodeText; none left reads 0
    std::deque<std::string> syslog; // one per get_syslog_text; none left gives ""
    int64_t freeSpace = 0;
    double threshold = 0;
    int64_t goodPackets = 0;
    int64_t badPackets = 0;
    // Entry points that fail as if missing from the library "fake-engine".
    std::set<std::string> missing;

    // State the calls leave behind.
    void *displayBuffer = nullptr;
    std::vector<int16_t> samples; // every sample queued, in order

    // Queues decode text for the next ReadRadiosondeDecodeText.
    void queueDecodeText(std::string text);
    // Queues a read that writes `text` but returns `result`.
    void queueRead(std::string text, int64_t result);

    // Only the names of the logged calls, without arguments or results, and
    // without lines the test appended itself (those without "(").
    QStringList callNames() const;

    int64_t BuildSoundDeviceList() override;
    void GetSoundDeviceInfo(int64_t index, void *info, char *name) override;
    void CreateRadiosondeBackgroundThread(void *buffer) override;
    void StartSoundInput48000(int64_t sourceRow) override;
    void StopSoundInput() override;
    void SetInputGain(int64_t sourceRow, double gain) override;
    int64_t GetFreeSpaceInSoundInputBuffer() override;
    void ProcessRadiosondeSamples(int32_t count, const int16_t *data, int32_t rate) override;
    int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit) override;
    void SetRadiosondeType(int64_t type) override;
    void SetMark2DemodType(int64_t method) override;
    void SetMark2AutoThreshold(int64_t on) override;
    void SetMark2UseBadCrcPackets(int64_t on) override;
    void SetMark2InvertSignal(int64_t on) override;
    void SetMark2Threshold(double value) override;
    void SetMark2SamplesPerBit(double samplesPerBit) override;
    double GetMark2Threshold() override;
    int64_t GetMark2GoodPackets() override;
    int64_t GetMark2BadPackets() override;
    void Mark2ResetGoodBadPackets() override;
    void SetLocation(double latitude, double longitude, double heightMetres) override;
    void get_syslog_text(char *buffer) override;

private:
    void enter(const char *name);
};
