// A minimal engine library for the loader tests: every entry point exists (or all
// but get_syslog_text), and a few keep state so that a test can see arguments
// and results cross the library boundary intact.
#include "engine/decoder_engine.h"

#include <cstring>

namespace {
// Set by SetMark2Threshold and returned unchanged by GetMark2Threshold, so a test can see a double
// cross the boundary both ways.
double threshold = 0;
// Sum of the sample values from the latest ProcessRadiosondeSamples call, not their count.
int64_t samplesQueued = 0;
int64_t lastRate = 0;
// Latitude, longitude and height from SetLocation, read back through the two packet counters.
double location[3] = {0, 0, 0};
} // namespace

extern "C" {
int64_t BuildSoundDeviceList(void) {
    return 2;
}
void GetSoundDeviceInfo(int64_t index, void *info, char *name) {
    // Writes 24 bytes into info, so the caller's buffer must hold at least that many. The name
    // buffer needs 11 bytes for "stub other" and its terminator.
    std::memset(info, 0, 24);
    std::strcpy(name, index == 0 ? "stub zero" : "stub other");
}
void CreateRadiosondeBackgroundThread(void *) {}
void StartSoundInput48000(int64_t) {}
void StopSoundInput(void) {}
void SetInputGain(int64_t, double) {}
int64_t GetFreeSpaceInSoundInputBuffer(void) {
    // Packs both recorded values into one result. For example, samples {1, 2, 3} at rate 48000
    // give 6 * 1000 + 48000 = 54000.
    return samplesQueued * 1000 + lastRate;
}
void ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate) {
    // Reset first so that each call reports only its own buffer.
    samplesQueued = 0;
    for (int32_t i = 0; i < count; ++i)
        samplesQueued += samples[i];
    lastRate = rate;
}
int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit) {
    static const char text[] = "stub,1,2,3\n";
    // Copies at most limit bytes and writes no terminator. With limit 4, the buffer gets "stub"
    // and the call returns 4.
    const int64_t n = limit < int64_t(sizeof text - 1) ? limit : int64_t(sizeof text - 1);
    std::memcpy(buffer, text, size_t(n));
    return n;
}
void SetRadiosondeType(int64_t) {}
void SetMark2DemodType(int64_t) {}
void SetMark2AutoThreshold(int64_t) {}
void SetMark2UseBadCrcPackets(int64_t) {}
void SetMark2InvertSignal(int64_t) {}
void SetMark2Threshold(double t) {
    threshold = t;
}
void SetMark2SamplesPerBit(double) {}
double GetMark2Threshold(void) {
    return threshold;
}
int64_t GetMark2GoodPackets(void) {
    // Truncates toward zero, so latitude 51.5 gives 51500.
    return int64_t(location[0] * 1000);
}
int64_t GetMark2BadPackets(void) {
    // Longitude -0.125 and height 20 give -125 + 20 = -105.
    return int64_t(location[1] * 1000 + location[2]);
}
void Mark2ResetGoodBadPackets(void) {}
void SetLocation(double latitude, double longitude, double heightMetres) {
    location[0] = latitude;
    location[1] = longitude;
    location[2] = heightMetres;
}
#ifndef STUB_WITHOUT_SYSLOG
// Left out when STUB_WITHOUT_SYSLOG is defined, so the same source builds a library that lacks
// this one entry point.
void get_syslog_text(char *buffer) {
    std::strcpy(buffer, "stub log");
}
#endif
}
