#pragma once
// The application's link to the decoder engine: an interface with one method per
// engine entry point, the implementation that reaches the engine library through
// the dynamic loader, and the failure raised when the library or an entry point
// cannot be found.

#include "engine/decoder_engine.h"

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

// Raised when the engine library cannot be loaded or lacks an entry point. The
// message names both the library's path and the entry point that was called.
class EngineMissing : public std::runtime_error {
public:
    EngineMissing(const std::string &libraryPath, const std::string &entryPoint, const std::string &reason);

    const std::string &libraryPath() const { return libraryPath_; }
    const std::string &entryPoint() const { return entryPoint_; }
    const std::string &reason() const { return reason_; }

private:
    std::string libraryPath_;
    std::string entryPoint_;
    std::string reason_;
};

// What the application calls on the decoder engine. The methods mirror the C
// entry points of engine/decoder_engine.h one for one, with the same names,
// arguments and results. All calls come from the main thread.
class DecoderEngine {
public:
    virtual ~DecoderEngine() = default;

    virtual int64_t BuildSoundDeviceList() = 0;
    virtual void GetSoundDeviceInfo(int64_t index, void *info, char *name) = 0;
    virtual void CreateRadiosondeBackgroundThread(void *displayBuffer) = 0;
    virtual void StartSoundInput48000(int64_t sourceRow) = 0;
    virtual void StopSoundInput() = 0;
    virtual void SetInputGain(int64_t sourceRow, double gain) = 0;
    virtual int64_t GetFreeSpaceInSoundInputBuffer() = 0;
    virtual void ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate) = 0;
    virtual int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit) = 0;
    virtual void SetRadiosondeType(int64_t type) = 0;
    virtual void SetMark2DemodType(int64_t method) = 0;
    virtual void SetMark2AutoThreshold(int64_t on) = 0;
    virtual void SetMark2UseBadCrcPackets(int64_t on) = 0;
    virtual void SetMark2InvertSignal(int64_t on) = 0;
    virtual void SetMark2Threshold(double threshold) = 0;
    virtual void SetMark2SamplesPerBit(double samplesPerBit) = 0;
    virtual double GetMark2Threshold() = 0;
    virtual int64_t GetMark2GoodPackets() = 0;
    virtual int64_t GetMark2BadPackets() = 0;
    virtual void Mark2ResetGoodBadPackets() = 0;
    virtual void SetLocation(double latitude, double longitude, double heightMetres) = 0;
    virtual void get_syslog_text(char *buffer) = 0;
};

// The names of the 22 entry points, in the order of engine/decoder_engine.h.
extern const char *const kEngineEntryPoints[22];

// The engine library reached through the dynamic loader. The library is loaded
// by its absolute path on the first call, and every call looks its entry point
// up by name anew, so a library or entry point that is missing fails at that
// call with EngineMissing. The library is never unloaded: the engine's thread
// runs until the process ends.
class LibraryEngine final : public DecoderEngine {
public:
    // The installed engine: "<folder of the executable>/../Frameworks/libdecodeengine.so".
    // Needs a QCoreApplication.
    static QString defaultLibraryPath();

    // The installed engine (defaultLibraryPath()).
    LibraryEngine();
    // The engine library at an absolute path (tests use their own builds).
    explicit LibraryEngine(QString libraryPath);

    LibraryEngine(const LibraryEngine &) = delete;
    LibraryEngine &operator=(const LibraryEngine &) = delete;

    const QString &libraryPath() const { return libraryPath_; }

    // Loads the library and looks up every entry point; throws EngineMissing for
    // the first one that is missing. Used at start-up so that a broken install is
    // reported before the window opens.
    void requireAllEntryPoints();

    int64_t BuildSoundDeviceList() override;
    void GetSoundDeviceInfo(int64_t index, void *info, char *name) override;
    void CreateRadiosondeBackgroundThread(void *displayBuffer) override;
    void StartSoundInput48000(int64_t sourceRow) override;
    void StopSoundInput() override;
    void SetInputGain(int64_t sourceRow, double gain) override;
    int64_t GetFreeSpaceInSoundInputBuffer() override;
    void ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate) override;
    int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit) override;
    void SetRadiosondeType(int64_t type) override;
    void SetMark2DemodType(int64_t method) override;
    void SetMark2AutoThreshold(int64_t on) override;
    void SetMark2UseBadCrcPackets(int64_t on) override;
    void SetMark2InvertSignal(int64_t on) override;
    void SetMark2Threshold(double threshold) override;
    void SetMark2SamplesPerBit(double samplesPerBit) override;
    double GetMark2Threshold() override;
    int64_t GetMark2GoodPackets() override;
    int64_t GetMark2BadPackets() override;
    void Mark2ResetGoodBadPackets() override;
    void SetLocation(double latitude, double longitude, double heightMetres) override;
    void get_syslog_text(char *buffer) override;

private:
    // The address of entry point `name`; throws EngineMissing when the library
    // cannot be loaded or does not export it.
    void *lookUp(const char *name);

    QString libraryPath_;
    std::string libraryPathBytes_;
    void *handle_ = nullptr;
};
